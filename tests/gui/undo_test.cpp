// Undo and redo of the plan's changes through the real program: each kind of change made as a user
// makes it, taken back with Ctrl+Z and made again with Ctrl+Shift+Z or Ctrl+Y, the file compared
// with its text before and after.

#include "app/plan_changes.h"
#include "app/state_file_controller.h"
#include "app/state_file_watch.h"
#include "app/undo_notice.h"
#include "kit/button.h"
#include "kit/check_box.h"
#include "kit/entry.h"
#include "kit/label.h"
#include "lists_fixture.h"
#include "settings/kcal_list.h"
#include "settings/settings_dialog.h"
#include "views/best_before_tab.h"
#include "views/household_tab.h"
#include "views/shopping_tab.h"
#include "views/stock_tab.h"

#include <QAccessible>
#include <QSignalBlocker>
#include <QTimer>

#include <functional>
#include <sstream>

using namespace proviantor;
using test_support::ListRow;
using test_support::read_text;

namespace {

// The first line in which two texts differ, for a short failure message.
std::string first_difference(const std::string& actual, const std::string& expected) {
    std::istringstream a(actual), e(expected);
    std::string line_a, line_e;
    for (int line = 1;; ++line) {
        const bool more_a = bool(std::getline(a, line_a)), more_e = bool(std::getline(e, line_e));
        if (!more_a && !more_e) return "same";
        if (line_a != line_e || more_a != more_e)
            return "line " + std::to_string(line) + ": " + line_a + " | expected: " + line_e;
    }
}

#define EXPECT_FILE_EQ(actual, expected) EXPECT_TRUE((actual) == (expected)) << first_difference(actual, expected)

constexpr const char* PLAN =
    R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 5000}, "weeks": 4,
    "customItems": [{"id": "custom_1", "name": "Kekse", "category": "Süßes & Brotaufstriche",
                     "unit": "g", "kcal100": 450.0, "weekQty": 100.0, "isCustom": true}],
    "unknownMember": {"kept": [1.50, 2]}})";

struct UserChange {
    const char* name;
    QString step;  // the start of what the status line names
    std::function<void()> change;
};

class UndoTest : public test_support::ListsTest {
protected:
    // Starts with the plan and saves it once (Ctrl+S), so that the file is in the program's form:
    // an undo writes the plan as the program writes it, not as a hand wrote it.
    void start_saved(const char* plan) {
        start_with(plan);
        press(Qt::CTRL | Qt::Key_S);
    }
    // The keys as the user presses them, to whatever has the focus.
    void press(QKeyCombination keys) {
        QWidget* target = QApplication::focusWidget();
        if (!target) target = QApplication::activeWindow();
        QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
        QApplication::processEvents();
    }
    void undo() { press(Qt::CTRL | Qt::Key_Z); }
    void redo_with_shift() { press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z); }
    void redo_with_y() { press(Qt::CTRL | Qt::Key_Y); }
    QString status() const { return app->save_status_lbl->text(); }
    std::string file_text() const { return read_text(STATE_FILE()); }

    std::vector<UserChange> user_changes() {
        return {
            {"stock amount", "Vorrat Nudeln",
             [&] {
                 show_tab(ProviantorApp::TAB_STOCK);
                 type_into(stock_row("nudeln")->entry, "3");
                 press_return(stock_row("nudeln")->entry);
             }},
            {"unit", "Einheit Nudeln", [&] { click(stock_row("nudeln")->unit_btn); }},
            {"tick", "Reis ausgewählt",
             [&] {
                 show_tab(ProviantorApp::TAB_SHOPPING);
                 click(shop_row("reis")->cb);
             }},
            {"select all", "Alles auswählen",
             [&] { QTest::mouseClick(app->shopping_tab->select_all_cb, Qt::LeftButton); }},
            {"shopping amount", "Einkaufsmenge Mehl",
             [&] {
                 type_into(shop_row("mehl")->entry, "7");
                 press_return(shop_row("mehl")->entry);
             }},
            {"period", "Zeitraum 4 → 9 Wochen",
             [&] {
                 type_into(app->shopping_tab->weeks_entry, "9");
                 press_return(app->shopping_tab->weeks_entry);
             }},
            {"household", "Haushalt: Erwachsene",
             [&] {
                 show_tab(ProviantorApp::TAB_HOUSEHOLD);
                 QTest::mouseClick(adults().plus_btn, Qt::LeftButton);
             }},
            {"best-before date", "Haltbarkeit Nudeln: 31.12.2027",
             [&] {
                 show_tab(ProviantorApp::TAB_BEST_BEFORE);
                 ListRow row(app->best_before_tab->list, &app->best_before_tab->rows(), "nudeln");
                 type_into(row.entry, "31.12.2027");
                 press_return(row.entry);
             }},
        };
    }

    HouseholdTab::GroupRow& adults() {
        for (auto& row : app->household_tab->group_widgets)
            if (row.group.startsWith("Erwachsene")) return row;
        throw std::runtime_error("no adults' row");
    }
};

}  // namespace

// Every kind of change a user makes on the tabs: undone, the file as before; redone, as after.
TEST_F(UndoTest, EachChangeIsUndoneAndRedoneByTheKeys) {
    start_saved(PLAN);
    const std::string saved = file_text();
    const std::vector<UserChange> changes = user_changes();
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        const std::string before = file_text();
        c.change();
        QApplication::processEvents();
        const std::string after = file_text();
        ASSERT_NE(after, before) << "the change was saved";

        undo();
        EXPECT_FILE_EQ(file_text(), before);
        EXPECT_TRUE(status().startsWith(PlanChanges::UNDONE + c.step)) << status().toStdString();
        redo_with_shift();
        EXPECT_FILE_EQ(file_text(), after);
        EXPECT_TRUE(status().startsWith(PlanChanges::REDONE + c.step)) << status().toStdString();
        undo();
        redo_with_y();
        EXPECT_FILE_EQ(file_text(), after);
    }
    // All of it back, step by step, to the file as it was read.
    for (std::size_t i = 0; i < changes.size(); ++i) undo();
    EXPECT_FILE_EQ(file_text(), saved);
    undo();
    EXPECT_EQ(status(), PlanChanges::NOTHING_TO_UNDO);
}

// The undone value shows at once where it was made: the row, its page, the overview.
TEST_F(UndoTest, TheUndoneValueShowsOnItsPage) {
    start_saved(PLAN);
    show_tab(ProviantorApp::TAB_STOCK);
    type_into(stock_row("nudeln")->entry, "3");
    press_return(stock_row("nudeln")->entry);
    show_tab(ProviantorApp::TAB_OVERVIEW);
    undo();
    EXPECT_EQ(app->outer_tabs->current(), ProviantorApp::TAB_STOCK);
    EXPECT_EQ(stock_row("nudeln")->entry->text(), "5");
    EXPECT_EQ(app->state().stock("nudeln"), Num::whole(5000));
}

// In a field being edited Ctrl+Z takes back the typing first; then the plan's last step.
TEST_F(UndoTest, AFieldsOwnTypingIsUndoneFirst) {
    start_saved(PLAN);
    show_tab(ProviantorApp::TAB_SHOPPING);
    type_into(app->shopping_tab->weeks_entry, "9");
    press_return(app->shopping_tab->weeks_entry);
    const std::string after_weeks = file_text();

    QLineEdit* field = app->shopping_tab->weeks_entry;
    QTest::keyClicks(field, "2");
    ASSERT_EQ(field->text(), "92");
    undo();
    EXPECT_EQ(field->text(), "9") << "the typing went first";
    EXPECT_EQ(file_text(), after_weeks);
    undo();
    EXPECT_EQ(app->state().weeks(), 4) << "then the period";
    EXPECT_EQ(field->text(), "4");
}

// Walking the lists and the tabs with the keys makes no step.
TEST_F(UndoTest, WalkingMakesNoStep) {
    start_saved(PLAN);
    for (const QString& tab : {ProviantorApp::TAB_STOCK, ProviantorApp::TAB_SHOPPING}) {
        show_tab(tab);
        QWidget* list = tab == ProviantorApp::TAB_STOCK ? static_cast<QWidget*>(app->stock_tab->list)
                                                        : static_cast<QWidget*>(app->shopping_tab->list);
        list->setFocus();
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_End})
            QTest::keyClick(list, key);
    }
    press(Qt::CTRL | Qt::Key_Tab);
    EXPECT_EQ(app->changes().history().count(), 0);
    undo();
    EXPECT_EQ(status(), PlanChanges::NOTHING_TO_UNDO);
}

// Deleting an own food, a reset and an import offer "Rückgängig" in the notice; undone, the file is
// its text before, byte for byte.
TEST_F(UndoTest, TheNoticeTakesBackADeleteAResetAndAnImport) {
    start_saved(PLAN);
    const std::string imported = (home.path() / "import.json").string();
    std::ofstream(imported) << R"({"stock": {"reis": 2.0}, "weeks": 2})";
    const struct {
        const char* name;
        QString offered;
        std::function<void()> change;
    } changes[] = {
        {"delete", "„Kekse“ gelöscht",
         [&] {
             show_tab(ProviantorApp::TAB_STOCK);
             dialogs.yes_no_answers = {true};
             click(stock_row("custom_1")->delete_btn);
         }},
        {"reset", "Zurückgesetzt",
         [&] {
             dialogs.yes_no_answers = {true};
             app->settings().reset_to_default();
         }},
        {"import", "Importiert",
         [&] {
             dialogs.yes_no_answers = {true};
             dialogs.path_answers = {QString::fromStdString(imported)};
             app->settings().import_data();
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        const std::string before = file_text();
        c.change();
        QApplication::processEvents();
        ASSERT_NE(file_text(), before);
        ASSERT_TRUE(app->undo_notice->isVisible());
        EXPECT_EQ(app->undo_notice->text_label()->text(), c.offered);
        QTest::mouseClick(app->undo_notice->undo_button(), Qt::LeftButton);
        EXPECT_FILE_EQ(file_text(), before);
        EXPECT_FALSE(app->undo_notice->isVisible());
    }
}

// The notice closes by its button, by Escape and by itself.
TEST_F(UndoTest, TheNoticeCanBeClosedAndGoesByItself) {
    start_saved(PLAN);
    dialogs.yes_no_answers = {true, true, true};
    app->settings().reset_to_default();
    ASSERT_TRUE(app->undo_notice->isVisible());
    QTest::mouseClick(app->undo_notice->close_button(), Qt::LeftButton);
    EXPECT_FALSE(app->undo_notice->isVisible());

    app->settings().reset_to_default();
    app->undo_notice->undo_button()->setFocus();
    QTest::keyClick(app->undo_notice->undo_button(), Qt::Key_Escape);
    EXPECT_FALSE(app->undo_notice->isVisible());

    app->undo_notice->hide_timer()->setInterval(50);
    app->settings().reset_to_default();
    EXPECT_TRUE(app->undo_notice->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app->undo_notice->isVisible(); }, 2000));
}

// A screen reader's press on the notice's "Rückgängig" takes the reset back, as a click does.
TEST_F(UndoTest, TheNoticesUndoIsAnAccessiblePress) {
    start_saved(PLAN);
    const std::string before = file_text();
    dialogs.yes_no_answers = {true};
    app->settings().reset_to_default();
    ASSERT_TRUE(app->undo_notice->isVisible());
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(app->undo_notice->undo_button());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(QAccessible::Name), "Rückgängig");
    ASSERT_NE(button->actionInterface(), nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Qt presses a button for a screen reader as an animated click, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app->undo_notice->isVisible(); }, 2000));
    EXPECT_FILE_EQ(file_text(), before);
}

// A calorie value changed in the settings dialog is undone while the dialog is the active window.
TEST_F(UndoTest, ACalorieValueIsUndoneInTheSettings) {
    start_saved(PLAN);
    const std::string before = file_text();
    SettingsDialog* dialog = open_settings();
    ASSERT_NE(dialog, nullptr);
    ListRow row(dialog->kcal_list()->table(), &dialog->kcal_list()->rows(), "nudeln");
    type_into(row.entry, "360");
    press_return(row.entry);
    ASSERT_NE(file_text(), before);
    undo();
    EXPECT_FILE_EQ(file_text(), before);
    EXPECT_TRUE(status().startsWith(PlanChanges::UNDONE + "Kalorien Nudeln")) << status().toStdString();

    QTest::mouseClick(dialog->round_switch(), Qt::LeftButton);
    ASSERT_NE(file_text(), before);
    undo();
    EXPECT_FILE_EQ(file_text(), before);
}

// Another program's change of the file ends the history: undo would write over it.
TEST_F(UndoTest, AnOutsideChangeEndsTheHistory) {
    start_saved(PLAN);
    show_tab(ProviantorApp::TAB_HOUSEHOLD);
    QTest::mouseClick(adults().plus_btn, Qt::LeftButton);
    ASSERT_EQ(app->changes().history().count(), 1);

    const std::string outside = R"({"household": {"erw_w2650": 4}})";
    test_support::write_state_file(outside);
    QTest::mouseClick(adults().plus_btn,
                      Qt::LeftButton);  // gives way to the file read anew
    EXPECT_EQ(app->changes().history().count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return status() == PlanChanges::HISTORY_ENDED_OUTSIDE; }));
    undo();
    EXPECT_EQ(app->state().household_count("erw_w2650"), 4);
    EXPECT_EQ(status(), PlanChanges::NOTHING_TO_UNDO);
}

// A change made while another program has written the file gives way to it: nothing of this
// window's is written over the other program's plan, which the window shows now.
TEST_F(UndoTest, EachChangeGivesWayToAnOutsideChange) {
    start_saved(PLAN);
    const std::string saved = file_text();  // in the program's form: a write of the same plan is the same text
    // The file is looked at by the save itself, not by the watch a moment after it was written.
    const QSignalBlocker quiet(app->findChild<StateFileWatch*>());
    const std::vector<UserChange> changes = user_changes();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].name);
        std::string outside = saved;
        const std::string one_man = "\"erw_m2650\": 1,";
        outside.replace(outside.find(one_man), one_man.size(), "\"erw_m2650\": " + std::to_string(i + 2) + ",");
        // A field that still has the focus commits when the change moves it: that save would take
        // the other program's plan in before the change is made.
        app->outer_tabs->tab_bar()->setFocus();
        QApplication::processEvents();
        test_support::write_state_file(outside);
        changes[i].change();
        QApplication::processEvents();
        EXPECT_FILE_EQ(file_text(), outside);
        EXPECT_EQ(app->state().household_count("erw_m2650"), double(i + 2));
        EXPECT_EQ(dialogs.count(kit::ScriptedDialogs::Kind::Warning, StateFileController::GAVE_WAY_TITLE), int(i + 1));
        EXPECT_EQ(app->changes().history().count(), 0);
    }
}
