#include "constants.h"
#include "pseudo_controls.h"
#include "row_palette.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QEnterEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace proviantor::kit;

TEST(RowFont, BaseTimesFontScaleRoundedHalfToEvenAtLeastNine) {
    const struct {
        double scale;
        int base13, base12;
    } cases[] = {{0.7, 9, 9}, {0.75, 10, 9}, {1.0, 13, 12}, {1.25, 16, 15}, {1.5, 20, 18}, {2.0, 26, 24}, {3.0, 39, 36}};
    for (const auto& c : cases) {
        EXPECT_EQ(row_font_points(c.scale, 13), c.base13) << c.scale;
        EXPECT_EQ(row_font_points(c.scale, 12), c.base12) << c.scale;
    }
    EXPECT_EQ(row_font_points(std::numeric_limits<double>::quiet_NaN()), 9);
    const QFont font = _tk_font(1.5, 13, true);
    EXPECT_EQ(font.family(), "Helvetica");
    EXPECT_EQ(font.pointSize(), 20);
    EXPECT_TRUE(font.bold());
}

namespace {

void enter(QWidget* widget) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(widget, &event);
}

}  // namespace

TEST(PseudoButton, ActsOnThePressAndHoversWithTheRememberedPalette) {
    QWidget parent;
    int runs = 0;
    const RowPalette light = light_row_palette();
    PseudoButton* button = _pseudo_button(&parent, "kg", [&] { ++runs; }, light, 1.5);
    parent.show();

    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(runs, 1) << "runs on the press, not on the release";
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(button->text_color(), light.fg);
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);

    enter(button);
    EXPECT_EQ(button->background(), light.muted);
    _recolor_pseudo_button(button, dark_row_palette());
    EXPECT_EQ(button->background(), dark_row_palette().entry_bg) << "until the mouse enters again";
    EXPECT_EQ(button->text_color(), dark_row_palette().fg);

    // To a screen reader it is a push button whose Press action runs it.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::Button);
    EXPECT_EQ(access->text(QAccessible::Name), "kg");
    ASSERT_NE(access->actionInterface(), nullptr);
    access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(runs, 2);
}

TEST(PseudoButton, DisabledReactsToNothing) {
    QWidget parent;
    int runs = 0;
    const RowPalette light = light_row_palette();
    PseudoButton* own = _pseudo_button(&parent, "✕", [] {}, light, 1.5, 3, QColor("#123456"));
    PseudoButton* warning = _pseudo_button(&parent, "✕", [] {}, light, 1.5, 3, light.bad);
    PseudoButton* button = _pseudo_button(&parent, "Stk", [&] { ++runs; }, light, 1.5, 4, std::nullopt, false);
    parent.show();

    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    enter(button);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(button->text_color(), light.muted);
    EXPECT_EQ(button->background(), light.entry_bg);
    EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);

    EXPECT_EQ(own->text_color(), QColor("#123456"));
    EXPECT_EQ(warning->text_color(), QColor(BAD));
    _recolor_pseudo_button(own, dark_row_palette());
    _recolor_pseudo_button(warning, dark_row_palette());
    EXPECT_EQ(own->text_color(), QColor("#123456")) << "an own colour stays in both appearances";
    EXPECT_EQ(warning->text_color(), dark_row_palette().bad) << "the warning colour follows the palette";
    _recolor_pseudo_button(warning, light);
    EXPECT_EQ(warning->text_color(), QColor(BAD));
}

TEST(PseudoCheckBox, ChangesOnlyWhenDrawnAndIsACheckBoxToScreenReaders) {
    QWidget parent;
    auto* box = new PseudoCheckBox(&parent, light_row_palette(), 1.5);
    int clicks = 0;
    QObject::connect(box, &PseudoCheckBox::activated, [&] { ++clicks; });
    parent.show();

    QTest::mousePress(box, Qt::LeftButton);
    QTest::mouseRelease(box, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(box->ticked()) << "the handler draws the new state";
    _set_checkbox_state(box, dark_row_palette(), true);
    EXPECT_TRUE(box->ticked());
    EXPECT_EQ(box->row_palette(), dark_row_palette());

    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::CheckBox);
    EXPECT_TRUE(access->state().checked);
    access->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(box->ticked());
}
