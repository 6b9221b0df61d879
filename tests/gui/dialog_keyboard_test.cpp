// The dialogs with the keyboard alone: Tab walks every control once, each named and scrolled into
// sight; Escape cancels and Return confirms.

#include "app_fixture.h"

#include "app/top_bar.h"
#include "kit/button.h"
#include "kit/check_box.h"
#include "kit/combo_box.h"
#include "kit/entry.h"
#include "kit/slider.h"
#include "settings/settings_dialog.h"
#include "views/new_food_dialog.h"
#include "views/stock_tab.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>

using namespace proviantor;

namespace {

// The controls that Tab visits from the focus of now until it comes back, in order; each is
// named for screen readers and in sight when it has the focus.
QList<QWidget*> tab_walk(QWidget* dialog) {
    QList<QWidget*> visited;
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != dialog) {
        ADD_FAILURE() << "the dialog has no focus of its own";
        return visited;
    }
    for (QWidget* w = first; visited.size() < 200;) {
        visited << w;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
        EXPECT_FALSE(node && node->text(QAccessible::Name).isEmpty())
            << "unnamed stop: " << w->metaObject()->className();
        EXPECT_FALSE(w->visibleRegion().isEmpty()) << "out of sight: " << node->text(QAccessible::Name).toStdString();
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
        if (!w || w == first) break;
    }
    return visited;
}

// A window manager makes a dialog that opens the active window; offscreen, the test does.
bool activate(QWidget* dialog) {
    dialog->activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; });
}

}  // namespace

class DialogKeyboardTest : public test_support::AppTest {};

TEST_F(DialogKeyboardTest, TheSettingsAreWalkedByTabAndLeftByEscapeOrReturn) {
    // The largest font scale on a small screen: the dialog's content scrolls.
    test_support::write_state_file(R"({"household": {"erw_m2650": 1}, "fontScale": 3.0})");
    start();
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Return");
        app->settings().open_settings();
        QPointer<SettingsDialog> dialog = app->settings().settings_dialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(activate(dialog));
        // The first focus is the chosen appearance, named.
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(first)->text(QAccessible::Name), "System");
        const QList<QWidget*> walk = tab_walk(dialog);
        EXPECT_TRUE(walk.contains(dialog->font_slider()));
        EXPECT_TRUE(walk.contains(dialog->scroll_slider()));
        EXPECT_TRUE(walk.contains(dialog->done_button()));
        // One stop per choice group: the chosen preset, not its neighbours.
        int font_presets = 0;
        for (const auto& [value, button] : dialog->font_presets()) font_presets += walk.contains(button);
        EXPECT_EQ(font_presets, 1);
        // The buttons of the dialog lie inside it on the screen.
        EXPECT_TRUE(dialog->rect().contains(QRect(dialog->done_button()->mapTo(dialog, QPoint()), dialog->done_button()->size())));

        QWidget* somewhere = dialog->font_slider();
        somewhere->setFocus(Qt::TabFocusReason);
        QTest::keyClick(somewhere, Qt::Key(key));
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull() || !dialog->isVisible(); }));
        EXPECT_EQ(app->settings().settings_dialog(), nullptr);
    }
}

TEST_F(DialogKeyboardTest, TheNewFoodDialogIsWalkedByTabInTheOrderOfItsFields) {
    test_support::write_state_file(R"({"household": {"erw_m2650": 1}, "fontScale": 3.0})");
    start();
    QTest::mouseClick(app->stock_tab->add_button, Qt::LeftButton);
    QPointer<NewFoodDialog> dialog = root->findChild<NewFoodDialog*>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(activate(dialog));
    dialog->name_entry->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> walk = tab_walk(dialog);
    const QList<QWidget*> expected = {dialog->name_entry, dialog->category_box, dialog->unit_box, dialog->kcal_entry,
                                      dialog->week_entry, dialog->cooking_box, dialog->add_button, dialog->cancel_button};
    ASSERT_EQ(walk, expected);
    QStringList names;
    for (QWidget* w : walk) names << QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    EXPECT_EQ(names, QStringList({"Name", "Kategorie", "Basis-Einheit", names[3], names[4], "Muss gekocht werden",
                                  "Hinzufügen", "Abbrechen"}));
    // Escape on any field cancels.
    QTest::keyClick(dialog->week_entry, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
}
