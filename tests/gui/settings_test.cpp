// The settings dialog through the real program: opening at the baseline scale, the presets and
// sliders, the rounding switch, the appearance buttons and every way of closing it.

#include "app_fixture.h"

#include "app/top_bar.h"
#include "kit/button.h"
#include "kit/check_box.h"
#include "kit/constants.h"
#include "kit/gentle_scrollable_frame.h"
#include "kit/label.h"
#include "kit/list_table.h"
#include "kit/row_palette.h"
#include "kit/slider.h"
#include "kit/theme.h"
#include "list_access.h"
#include "settings/kcal_list.h"
#include "settings/settings_dialog.h"
#include "views/shopping_tab.h"
#include "views/stock_tab.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include <functional>

using namespace proviantor;
namespace fs = std::filesystem;

namespace {

// Drives the real program's settings dialog; each test starts the program and reads what was
// written to the state file.
class SettingsDialogTest : public test_support::AppTest {
protected:
    static kit::Button* button(QWidget* dialog, const QString& text) {
        for (auto* b : dialog->findChildren<kit::Button*>())
            if (b->text() == text) return b;
        // A missing button is recorded as a failure, and nullptr is returned so that the caller
        // can assert on it.
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }

    // The state file is read anew on each call, so it shows what the program has written up to
    // that moment.
    static Json stored() { return *parse_json_text(test_support::read_text(STATE_FILE())); }

    // The title's font follows the global scaling, so it tells which scale the main window is
    // drawn at (the buttons of the top bar change their form with the height of the header).
    int title_px() const { return app->top_bar->title()->font().pixelSize(); }
};

// The colour that a kit button is filled with, read from its pixels above the text.
QColor top_fill_of(QWidget* button) { return button->grab().toImage().pixelColor(button->width() / 2, 3); }

// Sends one wheel notch downward (an angle delta of -120) at (5, 5), delivered directly to the
// target.
void wheel_down(QWidget* target) {
    const QPointF pos(5, 5);
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

}  // namespace

// The font percentage is taken against the 1.5 baseline and rounded: 1.25 / 1.5 gives 83.3, so 83;
// 1.0 / 1.5 gives 66.7, so 67. The scroll speed is its value times 100: 0.0075 gives 1 for
// scrolling and 0 for the font.
TEST(SettingsPercentages, FontScaleIsShownAgainstTheBaselineAndScrollSpeedAsIs) {
    const struct {
        double value;
        int font, scroll;
    } cases[] = {{0.75, 50, 75}, {1.25, 83, 125}, {1.5, 100, 150}, {3.0, 200, 300}, {0.3, 20, 30},
                 {0.5, 33, 50},  {1.0, 67, 100},  {2.0, 133, 200}, {0.0075, 0, 1},   {0.005, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(font_pct(c.value), c.font) << c.value;
        EXPECT_EQ(scroll_pct(c.value), c.scroll) << c.value;
    }
}

TEST_F(SettingsDialogTest, OpensAtTheBaselineAndEveryWayOfClosingRestoresTheStoredScale) {
    const struct {
        const char* how;
        std::function<void(SettingsDialog*)> close;
    } ways[] = {
        {"Fertig", [](SettingsDialog* d) { QTest::mouseClick(d->done_button(), Qt::LeftButton); }},
        {"close control", [](SettingsDialog* d) { d->close(); }},
        {"Escape", [](SettingsDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // Each way starts again from a stored scale of 3.0 and a scroll speed of 0.5.
        test_support::write_state_file(R"({"household": {}, "fontScale": 3.0, "scrollSpeed": 0.5})");
        start();
        ASSERT_DOUBLE_EQ(kit::Theme::instance().scaling(), 3.0);
        const QPoint tabs_before = app->outer_tabs->tab_bar()->mapTo(root.get(), QPoint(0, 0));
        const QSize window_before = root->size();

        SettingsDialog* dialog = open_settings();
        ASSERT_NE(dialog, nullptr);
        // The window behind keeps its scale and its layout.
        EXPECT_DOUBLE_EQ(kit::Theme::instance().scaling(), 3.0);
        // The title is 21 px at a scaling of 1, so it is 63 px at 3.0.
        EXPECT_EQ(title_px(), qRound(21 * 3.0));
        // Pending layout work is run before the tab strip's position and the window's size are
        // compared with their earlier values.
        QApplication::processEvents();
        EXPECT_EQ(app->outer_tabs->tab_bar()->mapTo(root.get(), QPoint(0, 0)), tabs_before);
        EXPECT_EQ(root->size(), window_before);
        EXPECT_EQ(root->maximumSize(), root->screen()->size().expandedTo(root->minimumSize()));
        EXPECT_EQ(dialog->windowTitle(), "Einstellungen");
        // The dialog itself is at the user's scale, within the screen.
        EXPECT_EQ(dialog->done_button()->font().pixelSize(), kit::Theme::instance().font().pixelSize());
        const QSize available = dialog->screen()->availableGeometry().size();
        // 936 px is the width at the baseline; the factor 2 is 3.0 over the 1.5 baseline, capped
        // by the screen's available width.
        EXPECT_EQ(dialog->width(), std::min(936 * 2, available.width()));
        EXPECT_LE(dialog->height(), available.height());
        // The height may fall up to 8 px short of 880 × 2, or of the screen's height when that is
        // smaller.
        EXPECT_GE(dialog->height(), std::min(880 * 2, available.height()) - 8);
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(dialog->parentWidget(), root.get());
        // The stored values, whatever the dialog's own scale.
        EXPECT_EQ(dialog->font_pct_label()->text(), "200%");
        EXPECT_NEAR(dialog->font_slider()->value_f(), 3.0, 1e-3);
        EXPECT_EQ(dialog->scroll_pct_label()->text(), "50%");
        EXPECT_NEAR(dialog->scroll_slider()->value_f(), 0.5, 1e-3);
        // "Fertig" lies below the scrolling content, inside the window, and the content scrolls.
        const QRect done(dialog->done_button()->mapTo(dialog, QPoint(0, 0)), dialog->done_button()->size());
        EXPECT_TRUE(dialog->rect().contains(done));
        EXPECT_GE(done.top(), dialog->scroll_frame()->geometry().bottom());
        // The visible part ends before the end of the content, so the content is taller than the
        // frame.
        EXPECT_LT(dialog->scroll_frame()->yview().second, 1.0);

        QPointer<SettingsDialog> guard(dialog);
        way.close(dialog);
        // The settings object lets go of the dialog as soon as it closes; the dialog's deletion
        // follows later, which the QPointer waits for.
        EXPECT_EQ(app->settings().settings_dialog(), nullptr);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
        EXPECT_DOUBLE_EQ(kit::Theme::instance().scaling(), 3.0);
        EXPECT_EQ(title_px(), qRound(21 * 3.0));
        // The window is destroyed so that the next way starts a fresh program from its state file.
        root.reset();
    }
}

TEST_F(SettingsDialogTest, FontPresetsAreStoredAtOnceAndShownOnlyAfterClosing) {
    start();
    // The program starts without any stored scale, so the first dialog opens at the baseline.
    double scale_before = kit::FONT_SCALE_BASELINE;
    const struct {
        const char* text;
        double scale;
        const char* label;
    } presets[] = {{"Groß", 3.0, "200%"}, {"Klein", 1.25, "83%"}, {"Normal (Standard)", 1.5, "100%"}};
    for (const auto& preset : presets) {
        SCOPED_TRACE(preset.text);
        SettingsDialog* dialog = open_settings();
        ASSERT_NE(dialog, nullptr);
        kit::Button* b = button(dialog, preset.text);
        ASSERT_NE(b, nullptr);
        // All presets have the same height, 36 px times the scale that is currently applied.
        EXPECT_EQ(b->height(), qRound(36 * scale_before)) << "no preset stands out by its size";
        QTest::mouseClick(b, Qt::LeftButton);

        EXPECT_EQ(dialog->font_pct_label()->text(), preset.label);
        EXPECT_NEAR(dialog->font_slider()->value_f(), preset.scale, 1e-3);
        // The scale is stored as a floating-point number, even for a value such as 3.0.
        EXPECT_TRUE(stored()["fontScale"].is_number_float());
        EXPECT_EQ(stored()["fontScale"].get<double>(), preset.scale);
        // The theme keeps its scaling until the dialog is closed with Fertig, as the checks after
        // the click show.
        EXPECT_DOUBLE_EQ(kit::Theme::instance().scaling(), scale_before);
        EXPECT_EQ(title_px(), qRound(21 * scale_before));

        QTest::mouseClick(dialog->done_button(), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(kit::Theme::instance().scaling(), preset.scale);
        EXPECT_EQ(title_px(), qRound(21 * preset.scale));
        scale_before = preset.scale;
    }
}

TEST_F(SettingsDialogTest, DraggingASliderChangesOnlyItsLabelAndReleasingAppliesTheValue) {
    const struct {
        const char* name;
        // Member pointers to the getters let one loop cover both sliders.
        kit::Slider* (SettingsDialog::*slider)() const;
        kit::Label* (SettingsDialog::*label)() const;
        const char* member;
        double lowest;
        const char* lowest_label;
    } sliders[] = {
        {"font", &SettingsDialog::font_slider, &SettingsDialog::font_pct_label, "fontScale", 0.75, "50%"},
        {"scroll", &SettingsDialog::scroll_slider, &SettingsDialog::scroll_pct_label, "scrollSpeed", 0.3, "30%"},
    };
    start();
    for (const auto& s : sliders) {
        SCOPED_TRACE(s.name);
        const double scale_before = kit::Theme::instance().scaling();
        SettingsDialog* dialog = open_settings();
        ASSERT_NE(dialog, nullptr);
        kit::Slider* slider = (dialog->*s.slider)();
        kit::Label* label = (dialog->*s.label)();
        const QString label_before = label->text();
        const QPoint left(0, slider->height() / 2), middle(slider->width() / 2, slider->height() / 2);

        // A press beside the handle moves it there, as a drag does: only the label follows.
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, middle);
        // A press in the middle already moves the value, and with it the label.
        EXPECT_NE(label->text(), label_before);
        QTest::mouseMove(slider, left);
        EXPECT_EQ(label->text(), s.lowest_label);
        // The fixture starts without a state file, so its absence shows that nothing was written
        // during the press and the drag.
        EXPECT_FALSE(fs::exists(STATE_FILE())) << "nothing is stored while the button is held";

        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, left);
        EXPECT_DOUBLE_EQ(slider->value_f(), s.lowest);
        EXPECT_EQ(label->text(), s.lowest_label);
        ASSERT_TRUE(fs::exists(STATE_FILE()));
        EXPECT_EQ(stored()[s.member].get<double>(), s.lowest);
        // The slider's new value does not change the theme's scaling while the dialog is open.
        EXPECT_DOUBLE_EQ(kit::Theme::instance().scaling(), scale_before);
        QTest::mouseClick(dialog->done_button(), Qt::LeftButton);
        // The state file is removed so that the next slider's "nothing stored" check starts from
        // nothing again.
        fs::remove(STATE_FILE());
    }
    // After both dialogs have closed, the lowest font scale of 0.75 and the lowest scroll speed of
    // 0.3 are in effect.
    EXPECT_DOUBLE_EQ(kit::Theme::instance().scaling(), 0.75);
    EXPECT_DOUBLE_EQ(kit::GentleScrollableFrame::scroll_multiplier, 0.3);
}

TEST_F(SettingsDialogTest, ScrollPresetsChangeTheWheelStepOfEveryFrameAtOnce) {
    start();
    SettingsDialog* dialog = open_settings();
    ASSERT_NE(dialog, nullptr);
    kit::GentleScrollableFrame* frame = dialog->scroll_frame();
    QScrollBar* bar = frame->area()->verticalScrollBar();
    // Wheel events sent to the calorie list's viewport scroll the dialog's outer frame, whose bar
    // is checked.
    QWidget* inside = dialog->kcal_list()->table()->viewport();
    // Low enough that the largest step fits in what the content scrolls.
    dialog->resize(dialog->width(), 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() >= 12 * kit::ScrollableFrame::unit_px(); }));
    const struct {
        const char* text;
        double speed;
        const char* label;
        int step;
    } presets[] = {{"Schnell", 2.0, "200%", 8}, {"Langsam", 0.5, "50%", 2}, {"Sehr schnell", 3.0, "300%", 12},
                   {"Normal", 1.0, "100%", 4}};
    for (const auto& preset : presets) {
        SCOPED_TRACE(preset.text);
        QTest::mouseClick(button(dialog, preset.text), Qt::LeftButton);
        EXPECT_EQ(dialog->scroll_pct_label()->text(), preset.label);
        EXPECT_NEAR(dialog->scroll_slider()->value_f(), preset.speed, 1e-3);
        EXPECT_EQ(stored()["scrollSpeed"].get<double>(), preset.speed);
        EXPECT_DOUBLE_EQ(kit::GentleScrollableFrame::scroll_multiplier, preset.speed);
        // The dialog's own frame moves by the new step with the next wheel event.
        bar->setValue(0);
        wheel_down(inside);
        EXPECT_EQ(bar->value(), preset.step * kit::ScrollableFrame::unit_px());
    }
}

// The font scale is clamped to 0.7–3.0 and the scroll speed to 0.3–3.0, both stored and applied
// without the dialog: 0.1 becomes 0.7 and 0.3, 3.5 becomes 3.0 for both, and 0.3 stays 0.3 only
// for scrolling.
TEST_F(SettingsDialogTest, FontScaleAndScrollSpeedAreClampedAndApplyAtOnceWithoutTheDialog) {
    start();
    const struct {
        double given, font, scroll;
    } cases[] = {{0.1, 0.7, 0.3}, {0.7, 0.7, 0.7}, {2.2, 2.2, 2.2}, {3.5, 3.0, 3.0}, {0.3, 0.7, 0.3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        app->settings().apply_font_scale(c.given);
        app->settings().apply_scroll_speed(c.given);
        EXPECT_EQ(stored()["fontScale"].get<double>(), c.font);
        EXPECT_EQ(stored()["scrollSpeed"].get<double>(), c.scroll);
        EXPECT_DOUBLE_EQ(kit::Theme::instance().scaling(), c.font);
        EXPECT_DOUBLE_EQ(kit::GentleScrollableFrame::scroll_multiplier, c.scroll);
    }
}

TEST_F(SettingsDialogTest, RoundingSwitchStoresTheChoiceAndRedrawsTheShoppingList) {
    for (bool stored_on : {true, false}) {
        SCOPED_TRACE(stored_on);
        // The household of two members gives the shopping list amounts that change with rounding;
        // the stored switch is taken from the loop.
        test_support::write_state_file(std::string(R"({"household": {"erw_m1925": 1, "kind46": 1}, "roundQty": )") +
                                       (stored_on ? "true" : "false") + "}");
        start();
        // Collects the amount shown in each shopping row, in list order.
        const auto amounts = [this] {
            std::vector<QString> texts;
            for (const auto& row : test_support::rows_of(app->shopping_tab->list, app->shopping_tab->rows()))
                texts.push_back(row.entry->text());
            return texts;
        };
        const std::vector<QString> amounts_before = amounts();
        SettingsDialog* dialog = open_settings();
        ASSERT_NE(dialog, nullptr);
        kit::Switch* toggle = dialog->round_switch();
        EXPECT_EQ(toggle->text(), "Einkaufsmengen auf glatte Werte aufrunden (z. B. 7,8 kg → 8 kg)");
        EXPECT_EQ(toggle->isChecked(), stored_on);

        // Each click stores the switch and redraws the amounts at once; the second click brings
        // back both the stored value and the first amounts.
        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_EQ(stored()["roundQty"], !stored_on);
        EXPECT_NE(amounts(), amounts_before) << "the suggestions follow at once";
        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_EQ(stored()["roundQty"], stored_on);
        EXPECT_EQ(amounts(), amounts_before);
        // The window is destroyed before the next loop starts the program again.
        root.reset();
    }
}

TEST_F(SettingsDialogTest, AppearanceButtonsStoreTheModeUnderTheBusyCursorAndRebuildTheCalorieList) {
    start();  // "System": light offscreen
    SettingsDialog* dialog = open_settings();
    ASSERT_NE(dialog, nullptr);
    const QColor accent = kit::to_qcolor(palette::ACCENT);
    // In light mode the chosen button is filled with the accent colour and the others with gray75.
    EXPECT_EQ(top_fill_of(dialog->appearance_buttons().at(AppearanceMode::System)), accent);
    EXPECT_EQ(top_fill_of(dialog->appearance_buttons().at(AppearanceMode::Light)), kit::named_color("gray75"));

    const struct {
        const char* mode;
        bool dark;
        const char* inactive_fill;
    } modes[] = {{"Dark", true, "gray30"}, {"Light", false, "gray75"}, {"Dark", true, "gray30"},
                 {"System", false, "gray75"}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        // Counts the model resets of the calorie list, that is, how often it is rebuilt.
        QSignalSpy rebuilds(&dialog->kcal_list()->rows(), &QAbstractItemModel::modelReset);
        std::optional<Qt::CursorShape> cursor_while_applying;
        // Records the window's cursor the first time the theme reports a change; the connection is
        // removed right after the click because the lambda refers to this iteration's local
        // variables.
        auto probe = QObject::connect(&kit::Theme::instance(), &kit::Theme::changed, [&] {
            if (!cursor_while_applying) cursor_while_applying = root->cursor().shape();
        });
        QTest::mouseClick(dialog->appearance_buttons().at(appearance_mode_of(m.mode)), Qt::LeftButton);
        QObject::disconnect(probe);

        EXPECT_EQ(stored()["appearanceMode"], m.mode);
        EXPECT_EQ(kit::Theme::instance().dark(), m.dark);
        ASSERT_TRUE(cursor_while_applying.has_value());
        EXPECT_EQ(*cursor_while_applying, Qt::WaitCursor);
        EXPECT_EQ(root->cursor().shape(), Qt::ArrowCursor) << "the busy cursor is removed afterwards";
        for (const auto& [mode, b] : dialog->appearance_buttons())
            EXPECT_EQ(top_fill_of(b), appearance_mode_text(mode) == m.mode ? kit::to_qcolor(m.dark ? palette::CHOSEN.dark : palette::CHOSEN.light)
                                                                          : kit::named_color(m.inactive_fill))
                << appearance_mode_text(mode);

        // The calorie list is built anew in the palette of the new mode.
        EXPECT_EQ(rebuilds.count(), 1);
        const kit::RowPalette palette = m.dark ? kit::dark_row_palette() : kit::light_row_palette();
        EXPECT_EQ(dialog->kcal_list()->row_palette(), palette);
        KcalList* list = dialog->kcal_list();
        test_support::ListRow row(list->table(), &list->rows(), list->rows().ids().front());
        const QImage drawn = list->table()->viewport()->grab().toImage();
        // 16 px right of the name label's top left, and just below the row padding, the row
        // background shows; the middle of the entry near its top edge shows the entry background.
        EXPECT_EQ(drawn.pixelColor(row.name_lbl->rect().topLeft() + QPoint(16, kit::RowDelegate::ROW_PAD_Y + 1)), palette.bg);
        EXPECT_EQ(drawn.pixelColor(row.entry->rect().topLeft() + QPoint(row.entry->rect().width() / 2, 2)),
                  palette.entry_bg);
        // Both lists of the main window show the new palette.
        EXPECT_EQ(app->stock_tab->list->row_palette(), palette);
        EXPECT_EQ(app->shopping_tab->list->row_palette(), palette);
    }
}

// The keyboard moves a slider by fixed steps, 0.05 per arrow key and 0.25 per page key, and the
// step is stored as typed; a screen reader hears the value as the percentage that the label shows.
TEST_F(SettingsDialogTest, SliderKeysStepByFixedAmountsAndTheValueReadsAsAPercentage) {
    start();
    SettingsDialog* dialog = open_settings();
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* name;
        kit::Slider* (SettingsDialog::*slider)() const;
        kit::Label* (SettingsDialog::*label)() const;
        const char* member;
        double start, after_arrows, after_page;
        const char* percent;  // after the page key
        double lowest, highest;
    } sliders[] = {
        {"font", &SettingsDialog::font_slider, &SettingsDialog::font_pct_label, "fontScale", 1.5, 1.65, 1.9, "127%", 50, 200},
        {"scroll", &SettingsDialog::scroll_slider, &SettingsDialog::scroll_pct_label, "scrollSpeed", 1.0, 1.15, 1.4, "140%", 30, 300},
    };
    for (const auto& s : sliders) {
        SCOPED_TRACE(s.name);
        kit::Slider* slider = (dialog->*s.slider)();
        slider->setFocus(Qt::TabFocusReason);
        EXPECT_DOUBLE_EQ(slider->value_f(), s.start);
        // Three arrow steps from 1.5 give 1.65, and the page step then gives 1.9; 1.9 / 1.5 =
        // 126.7, shown as 127%. For scrolling, 1.0 becomes 1.15, then 1.4, or 140%.
        for (int i = 0; i < 3; ++i) QTest::keyClick(slider, Qt::Key_Right);
        EXPECT_EQ(stored()[s.member].get<double>(), s.after_arrows) << "three steps of 0.05, stored as such";
        QTest::keyClick(slider, Qt::Key_PageUp);
        EXPECT_EQ(stored()[s.member].get<double>(), s.after_page);
        EXPECT_EQ((dialog->*s.label)()->text(), s.percent);

        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(slider);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(QAccessible::Value), s.percent);
        QAccessibleValueInterface* value = node->valueInterface();
        ASSERT_NE(value, nullptr);
        // The current value is the percentage without its "%" sign: 127 or 140.
        EXPECT_EQ(value->currentValue().toDouble(), QString(s.percent).chopped(1).toDouble());
        // The range is the slider's ends in percent: 0.75 to 3.0 over the baseline gives 50 to
        // 200, and scrolling gives 30 to 300.
        EXPECT_EQ(value->minimumValue().toDouble(), s.lowest);
        EXPECT_EQ(value->maximumValue().toDouble(), s.highest);
    }
}
