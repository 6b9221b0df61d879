// The program by keyboard alone, through the real window: the focus ring, the arrows through a
// list, Space, typing, Return and Escape on its rows, and every shortcut.

#include "lists_fixture.h"

#include "app/info_dialog.h"
#include "app/top_bar.h"
#include "kit/button.h"
#include "kit/choice_group.h"
#include "kit/gentle_scrollable_frame.h"
#include "kit/focus_ring.h"
#include "kit/label.h"
#include "kit/list_table.h"
#include "settings/settings_dialog.h"
#include "views/chip_row.h"
#include "views/new_food_dialog.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QPointer>

using namespace proviantor;
using test_support::ListsTest;
using test_support::ListRow;
using Kind = kit::ScriptedDialogs::Kind;

namespace {

// One adult and one custom food, Kekse, measured in g. The keyboard tests look for its row id
// custom_1 in the shopping and stock lists.
const char* const KEKSE_STATE = R"({"household": {"erw_m2650": 1},
    "customItems": [{"id": "custom_1", "name": "Kekse", "category": "Süßes & Brotaufstriche",
                     "unit": "g", "kcal100": 450.0, "weekQty": 100.0, "isCustom": true}]})";

QWidget* focused() { return QApplication::focusWidget(); }

// Keys go to whichever widget holds the focus at that moment. Processing events afterwards lets
// the focus moves and ring updates settle before the checks run.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused(), Qt::Key(key), modifiers);
    QApplication::processEvents();
}

}  // namespace

class KeyboardTest : public ListsTest {
protected:
    // Shortcuts that open dialogs need the root window active. An earlier dialog may have taken
    // activation, so the test asserts it came back.
    void activate_root() {
        root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    }
    // FocusRing::of may give nullptr, so ring_around checks for null before asking about
    // visibility and target.
    kit::FocusRing* ring() const { return kit::FocusRing::of(root.get()); }
    bool ring_around(QWidget* control) const { return ring() && ring()->isVisible() && ring()->target() == control; }
};

TEST_F(KeyboardTest, NoRingAtStartTheKeyboardShowsItAndTheMouseHidesIt) {
    start_with(KEKSE_STATE);
    EXPECT_NE(focused(), app->top_bar->save_button()) << "Space at start must not save";
    EXPECT_EQ(focused(), app->outer_tabs->tab_bar());
    EXPECT_FALSE(ring() && ring()->isVisible());

    press(Qt::Key_Tab);
    QWidget* first = focused();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ring_around(first));
    // The ring is drawn outside the control, in a colour that stands out from the window.
    const QRect control(first->mapTo(root.get(), QPoint(0, 0)), first->size());
    // The ring is the control's rectangle in root coordinates grown by 3 px on each side. A
    // control at (10,20) sized 100x30, for example, gives a ring at (7,17) sized 106x36.
    EXPECT_EQ(ring()->geometry(), control.adjusted(-3, -3, 3, 3));

    QTest::mouseClick(app->stock_tab->search_entry, Qt::LeftButton);
    EXPECT_FALSE(ring()->isVisible());

    // No scroll area is a Tab stop of its own but the lists, one stop each; every hand-made
    // control is one.
    for (auto* area : root->findChildren<QAbstractScrollArea*>()) {
        // Only scroll areas inside the main window are checked. Each one must be a Tab stop
        // exactly when it is a ListTable.
        if (area->window() == root.get()) {
            EXPECT_EQ(bool(area->focusPolicy() & Qt::TabFocus), qobject_cast<kit::ListTable*>(area) != nullptr)
                << area->metaObject()->className();
        }
    }
    // Of an exclusive group (the tab buttons) Qt makes the checked one the Tab stop; the arrow
    // keys move between them.
    for (auto* button : root->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QAbstractItemView*>(button->parentWidget())) continue;  // a list's own hidden parts
        // Every button must take Tab focus unless it is an unchecked member of an exclusive group.
        if (!button->group() || !button->group()->exclusive() || button->isChecked()) {
            EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus)
                << button->metaObject()->className() << " " << button->accessibleName().toStdString() << " "
                << button->text().toStdString();
        }
    }
}

// Entered with nothing current, the list goes to its first food, past the heading above it; the
// arrows go on from there.
TEST_F(KeyboardTest, ANewlyEnteredListStartsAtItsFirstFood) {
    start_with(KEKSE_STATE);
    show_tab(ProviantorApp::TAB_STOCK);
    kit::ListTable* list = app->stock_tab->list;
    // This reads the row key from column 0 of the current row, whichever column is current.
    const auto current_key = [list] { return list->currentIndex().siblingAtColumn(0).data(kit::RowKeyRole).toString(); };
    ASSERT_FALSE(list->currentIndex().isValid());
    list->setFocus(Qt::TabFocusReason);
    // Gaining focus with no current index lands on nudeln, the first food row, and not on the
    // heading.
    EXPECT_EQ(current_key(), "nudeln");
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(current_key(), "reis");
}

TEST_F(KeyboardTest, ArrowsWalkTheListAndSpaceTicksSwitchesAndDeletes) {
    start_with(KEKSE_STATE);
    show_tab(ProviantorApp::TAB_SHOPPING);
    kit::ListTable* list = app->shopping_tab->list;
    const FoodListModel& model = app->shopping_tab->rows();
    const std::vector<std::string> ids = model.ids();
    auto at = std::find(ids.begin(), ids.end(), "custom_1");
    // custom_1 must have a row before it, so that Down from that row lands on it.
    ASSERT_TRUE(at != ids.end() && at != ids.begin());
    ListRow* row = shop_row("custom_1");
    ListRow* before = shop_row(*std::prev(at));

    // Tab reaches the list as one stop; the arrows move from row to row and cell to cell.
    list->setFocus(Qt::TabFocusReason);
    // The test starts in the previous row's checkbox column, so Down reaches custom_1's checkbox.
    list->setCurrentIndex(before->cb->index());
    press(Qt::Key_Down);
    ASSERT_EQ(list->currentIndex(), row->cb->index());
    EXPECT_TRUE(ring_around(list));
    press(Qt::Key_Space);
    // Space ticks the box, and the file, the widget and its accessible state all agree.
    EXPECT_EQ(in_file("selected", "custom_1"), "true");
    EXPECT_TRUE(row->cb->ticked());
    EXPECT_TRUE(row->cb->accessible()->state().checked);

    // Right is pressed at most four times, so a unit cell that is never reached ends in the ASSERT
    // instead of a loop.
    for (int i = 0; i < 4 && list->currentIndex() != row->unit_btn->index(); ++i) press(Qt::Key_Right);
    ASSERT_EQ(list->currentIndex(), row->unit_btn->index());
    const QString unit_before = row->unit_btn->text();
    press(Qt::Key_Space);
    // The unit toggles between g and kg.
    const QString unit_after = unit_before == "g" ? "kg" : "g";
    EXPECT_EQ(in_file("itemUnitPref", "custom_1"), "\"" + unit_after.toStdString() + "\"");
    EXPECT_EQ(row->unit_btn->text(), unit_after);
    EXPECT_EQ(row->unit_btn->accessibleName(), "Einheit von Kekse: " + unit_after);
    EXPECT_EQ(list->currentIndex(), row->unit_btn->index()) << "the unit changes in place";

    // The queued Yes answers the delete confirmation, which removes the custom food from the file
    // and from the list.
    dialogs.yes_no_answers = {true};
    press(Qt::Key_Delete);
    EXPECT_EQ(dialogs.count(Kind::YesNo, "Löschen"), 1);
    EXPECT_TRUE(file()["customItems"].empty());
    EXPECT_EQ(shop_row("custom_1"), nullptr);
}

TEST_F(KeyboardTest, TypingOpensTheFieldReturnAppliesAndMovesOnEscapeAbandons) {
    start_with(KEKSE_STATE);
    show_tab(ProviantorApp::TAB_STOCK);
    kit::ListTable* list = app->stock_tab->list;
    ListRow* nudeln = stock_row("nudeln");
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(nudeln->name_lbl->index());

    // A digit opens the row's field with that digit; Return applies it and goes to the next row.
    press(Qt::Key_3);
    QLineEdit* editor = nudeln->entry->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "3");
    press(Qt::Key_Comma);
    press(Qt::Key_5);
    press(Qt::Key_Return);
    // The typed 3,5 uses a decimal comma and is stored as 3500.0.
    EXPECT_EQ(in_file("stock", "nudeln"), "3500.0");
    EXPECT_EQ(nudeln->entry->text(), "3,5") << "the typed text stays";
    EXPECT_EQ(list->currentIndex(), stock_row("reis")->entry->index()) << "the next row's field";
    EXPECT_EQ(focused(), list);

    // F2 opens the field with its text; Escape leaves it unchanged.
    press(Qt::Key_F2);
    editor = stock_row("reis")->entry->editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "99");
    press(Qt::Key_Escape);
    EXPECT_EQ(stock_row("reis")->entry->editor(), nullptr);
    // Escape closes the field without committing, so reis never appears in the file and the focus
    // returns to the list.
    EXPECT_EQ(in_file("stock", "reis"), "absent");
    EXPECT_EQ(stock_row("reis")->entry->text(), "");
    EXPECT_EQ(focused(), list);

    // Tab out of an open field applies a changed text and leaves the list.
    press(Qt::Key_F2);
    QTest::keyClicks(stock_row("reis")->entry->editor(), "2");
    // Tab commits the changed 2, stored as 2000.0, and moves the focus out of the list altogether.
    press(Qt::Key_Tab);
    EXPECT_EQ(in_file("stock", "reis"), "2000.0");
    EXPECT_NE(focused(), list);
    EXPECT_FALSE(list->isAncestorOf(focused()));
}

TEST_F(KeyboardTest, EveryShortcutDoesItsJob) {
    start_with(KEKSE_STATE);
    kit::TabView* bar = app->outer_tabs;
    const int tabs = bar->count();
    ASSERT_GE(tabs, 4);

    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(app->save_status_lbl->text().startsWith("Gespeichert ✓ "));

    // Next and previous tab, round the ends; a tab by its number.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int step;
    } steps[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                 {Qt::Key_PageDown, Qt::ControlModifier, 1},
                 {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
                 {Qt::Key_PageUp, Qt::ControlModifier, -1}};
    for (const auto& s : steps) {
        for (int start : {0, tabs - 1}) {
            bar->set_current_index(start);
            press(s.key, s.modifiers);
            // Switching wraps around both ends: (start + step + tabs) % tabs. With 5 tabs, from 4
            // with +1 gives 0, and from 0 with −1 gives 4.
            EXPECT_EQ(bar->current_index(), (start + s.step + tabs) % tabs) << s.key << " from " << start;
        }
    }
    // Counting down means every press changes the tab; Alt+1 ends at index 0.
    for (int number = tabs; number >= 1; --number) {
        press(Qt::Key_0 + number, Qt::AltModifier);
        EXPECT_EQ(bar->current_index(), number - 1);
    }
    // An Alt+digit beyond the last tab exists only when there are fewer than 9 tabs. The index is
    // already 0 from the loop and must stay there.
    if (tabs < 9) {
        press(Qt::Key_0 + tabs + 1, Qt::AltModifier);
        EXPECT_EQ(bar->current_index(), 0) << "no such tab: nothing changes";
    }

    // Search field and print of the list tab that is shown.
    const struct {
        QString tab;
        QLineEdit* search;
        QString print_title;
    } lists[] = {{ProviantorApp::TAB_STOCK, app->stock_tab->search_entry, "Vorhandene Vorräte"},
                 {ProviantorApp::TAB_SHOPPING, app->shopping_tab->search_entry, "Einkaufsliste"},
                 {ProviantorApp::TAB_BEST_BEFORE, nullptr, "Verbrauchsplan"}};  // no search there
    // For each list tab, Ctrl+F moves to its search field where one exists. With no rows to print,
    // Ctrl+P shows an information box titled after the list.
    for (const auto& list : lists) {
        show_tab(list.tab);
        if (list.search) {
            press(Qt::Key_F, Qt::ControlModifier);
            EXPECT_EQ(focused(), list.search);
        }
        press(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(dialogs.count(Kind::Information, list.print_title), 1) << "nothing to print yet";
    }
    // A tab without a list says which tabs print.
    for (const QString& tab : {ProviantorApp::TAB_OVERVIEW, ProviantorApp::TAB_HOUSEHOLD}) {
        show_tab(tab);
        // Clearing the record makes back() this tab's box and lets the count be checked per tab.
        dialogs.shown.clear();
        press(Qt::Key_P, Qt::ControlModifier);
        ASSERT_EQ(dialogs.count(Kind::Information, "Drucken"), 1) << tab.toStdString();
        // The message names every printable tab in German quotes.
        for (const QString& list : {ProviantorApp::TAB_STOCK, ProviantorApp::TAB_SHOPPING, ProviantorApp::TAB_BEST_BEFORE})
            EXPECT_TRUE(dialogs.shown.back().text.contains("„" + list + "“")) << dialogs.shown.back().text.toStdString();
    }

    activate_root();
    press(Qt::Key_N, Qt::ControlModifier);
    QPointer<NewFoodDialog> food = root->findChild<NewFoodDialog*>();
    ASSERT_TRUE(food);
    food->close();
    // Closing may only hide the dialog or delete it later, so the wait accepts either.
    EXPECT_TRUE(QTest::qWaitFor([&] { return food.isNull() || !food->isVisible(); }));

    activate_root();
    press(Qt::Key_F1);
    QPointer<InfoDialog> info = root->findChild<InfoDialog*>();
    ASSERT_TRUE(info);
    info->close();

    activate_root();
    press(Qt::Key_Comma, Qt::ControlModifier);
    ASSERT_NE(app->settings().settings_dialog(), nullptr);
    app->settings().close_settings();

    // The tooltips name the keys as a German keyboard labels them.
    EXPECT_EQ(app->top_bar->save_button()->toolTip(), "Speichern (Strg+S)");
    EXPECT_EQ(app->top_bar->info_button()->toolTip(), "Über den Proviantor (F1)");
    EXPECT_EQ(app->top_bar->settings_button()->toolTip(), "Einstellungen (Strg+,)");
    EXPECT_EQ(app->stock_tab->print_button->toolTip(), "Liste drucken (Strg+P)");
    EXPECT_EQ(app->shopping_tab->add_button->toolTip(), "Neues Lebensmittel (Strg+N)");
    EXPECT_EQ(app->shopping_tab->search_entry->toolTip(), "Suchen (Strg+F)");
}

TEST_F(KeyboardTest, CtrlQAndCtrlWCloseAsTheCloseButtonDoes) {
    // Each round starts from no state file and types 3 without pressing Return. Closing by
    // shortcut must commit the field, giving 3000.0 in the file, as the close button does.
    // root.reset() ends the round.
    for (const int key : {Qt::Key_Q, Qt::Key_W}) {
        std::filesystem::remove(STATE_FILE());
        start();
        show_tab(ProviantorApp::TAB_STOCK);
        type_into(stock_row("nudeln")->entry, "3");
        press(key, Qt::ControlModifier);
        EXPECT_FALSE(root->isVisible()) << key;
        EXPECT_EQ(in_file("stock", "nudeln"), "3000.0") << "the field committed, then the state was written";
        root.reset();
    }
}

// Tab enters a group of choices at the chosen one, though the program chose it: the arrows then
// move from there, and entering changes nothing.
TEST_F(KeyboardTest, TabLandsOnTheChosenOptionOfAGroup) {
    // With weeks at 8, the chosen option is not the group's first, so landing on the first option
    // would be caught.
    start_with(R"({"household": {"erw_m2650": 1}, "weeks": 8})");
    show_tab(ProviantorApp::TAB_SHOPPING);
    activate_root();
    auto* group = app->shopping_tab->findChild<kit::ChoiceGroup*>();
    ASSERT_NE(group, nullptr);
    kit::Button* chosen = group->button(group->chosen_id());
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(chosen, group->buttons().front()) << "the first option is not the chosen one";
    // From the control before the group, forward; and from the one after it, back.
    QWidget* before_group = group->buttons().front()->previousInFocusChain();
    while (before_group && !((before_group->focusPolicy() & Qt::TabFocus) && before_group->isVisible() && before_group->isEnabled()))
        before_group = before_group->previousInFocusChain();
    ASSERT_NE(before_group, nullptr);
    before_group->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), chosen) << (focused() ? focused()->objectName().toStdString() : "");
    press(Qt::Key_Tab);
    EXPECT_FALSE(group->buttons().contains(qobject_cast<kit::Button*>(focused()))) << "one Tab stop for the group";
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), chosen);
    // Weeks stays 8 in the file, so entering and leaving the group picked nothing.
    EXPECT_EQ(file()["weeks"], 8) << "entering and leaving the group chose nothing";
}

TEST_F(KeyboardTest, HomeAndEndInTheTabStripAndChipsAfterTheSearchField) {
    start_with(KEKSE_STATE);
    activate_root();
    QTabBar* tabs = app->outer_tabs->tab_bar();
    tabs->setFocus(Qt::TabFocusReason);
    // End and Home jump to the last and first tab.
    press(Qt::Key_End);
    EXPECT_EQ(tabs->currentIndex(), tabs->count() - 1);
    press(Qt::Key_Home);
    EXPECT_EQ(tabs->currentIndex(), 0);

    for (const QString& tab : {ProviantorApp::TAB_STOCK, ProviantorApp::TAB_SHOPPING}) {
        show_tab(tab);
        QLineEdit* search = tab == ProviantorApp::TAB_STOCK ? app->stock_tab->search_entry : app->shopping_tab->search_entry;
        const ChipRow* chips = tab == ProviantorApp::TAB_STOCK ? app->stock_tab->chip_row : app->shopping_tab->chip_row;
        tabs->setFocus(Qt::TabFocusReason);
        bool search_seen = false;
        // At most 40 Tabs are pressed, so a search field that is never reached fails instead of
        // looping forever. Each step checks that no chip took the focus before the search field.
        for (int step = 0; step < 40 && focused() != search; ++step) {
            press(Qt::Key_Tab);
            EXPECT_FALSE(chips->isAncestorOf(focused())) << tab.toStdString() << ": a chip before the search field";
        }
        search_seen = focused() == search;
        EXPECT_TRUE(search_seen) << tab.toStdString();
    }
}

TEST_F(KeyboardTest, ReturnOnASettingsChoiceClosesAndTheScrollAreaIsNoTabStop) {
    start_with(KEKSE_STATE);
    activate_root();
    app->settings().open_settings();
    QPointer<SettingsDialog> dialog = app->settings().settings_dialog();
    ASSERT_TRUE(dialog);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QWidget* area = dialog->scroll_frame()->area();
    // Sixty Tabs go round the dialog's controls, and the scroll area must never hold the focus.
    for (int step = 0; step < 60; ++step) {
        press(Qt::Key_Tab);
        EXPECT_NE(focused(), area) << "step " << step;
    }
    kit::Button* chosen = nullptr;
    // The checked appearance button is the one whose Return should close the dialog.
    for (const auto& [mode, button] : dialog->appearance_buttons())
        if (button->isChecked()) chosen = button;
    ASSERT_NE(chosen, nullptr);
    chosen->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull() || !dialog->isVisible(); })) << "Return pressed “Fertig”";
}
