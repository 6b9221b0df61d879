// The shopping tab through the real program: the household line, hints and amounts, the period,
// select all, and the life of one food through ticks, typed amounts and household steps.

#include "lists_fixture.h"

#include "kit/button.h"
#include "kit/check_box.h"
#include "kit/constants.h"
#include "kit/label.h"
#include "model/catalogue.h"
#include "kit/combo_box.h"
#include "views/chip_row.h"
#include "views/summary_fold.h"

#include <QLabel>

using namespace proviantor;
using test_support::ListsTest;
using test_support::fill_of;
using test_support::ONE_MAN;
using test_support::WriteCounter;

// Starts with one adult for 4 weeks and checks three things: the household line, each food's hint
// and prefilled amount, and that no row and not the select-all box starts ticked.
TEST_F(ListsTest, OneManOverFourWeeksShowsHisLineTheHintsAndTheAmounts) {
    start_with(ONE_MAN);
    // The household line joins persons, weeks and the total daily kcal with spaced middle dots.
    EXPECT_EQ(app->shopping_tab->household_line_label->text(),
              "1 Personen   ·   4 Wochen   ·   2.300 kcal Tagesbedarf gesamt");
    // Each case pairs a food with its hint and amount; the amount field holds the need figure from
    // the hint, without the unit.
    const struct {
        const char* id;
        const char* hint;
        const char* amount;
    } cases[] = {
        {"nudeln", "Vorrat: 0kg · Bedarf: 2kg", "2"},
        {"olivenoel", "Vorrat: 0l · Bedarf: 0.5l", "0.5"},
        {"trinkwasser", "Vorrat: 0l · Bedarf: 97.5l", "97.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        test_support::ListRow* row = shop_row(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->hint_lbl->text(), c.hint);
        EXPECT_EQ(row->entry->text(), c.amount);
        EXPECT_FALSE(row->checked());
        // The accessible name ends with the row's shown name, so each amount field is announced
        // with its food.
        EXPECT_EQ(row->entry->accessibleName(), "Einkaufsmenge von " + row->name_lbl->text());
    }
    EXPECT_FALSE(app->shopping_tab->select_all_cb->isChecked());
}

// Typed periods are read as whole weeks and written back to both the file and the field.
TEST_F(ListsTest, PeriodFieldAndButtonsSetWholeWeeks) {
    start_with(ONE_MAN);
    show_tab(ProviantorApp::TAB_SHOPPING);
    kit::Entry* field = app->shopping_tab->weeks_entry;
    EXPECT_EQ(field->text(), "4");
    // The cases pin the parse. "3,7" drops its fraction to 3, and spaces around " 8 " are trimmed.
    // Zero, negatives, text and empty input give 1, and 5201 stops at 5200. A button is lit only
    // for 8 and 12, which have period buttons.
    const struct {
        const char* typed;
        const char* weeks;  // in the file, and in the field afterwards
        int active_button;  // 0: none
    } cases[] = {
        {"3,7", "3", 0}, {"0", "1", 0},  {" 8 ", "8", 8},    {"-2", "1", 0},   {"abc", "1", 0},
        {"12", "12", 12}, {"", "1", 0},  {"6000", "1", 0}, {"5200", "5200", 0}, {"5201", "5200", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type_into(field, c.typed);
        press_return(field);
        // The stored weeks are compared as JSON text, so 3 must be a plain number and not a
        // string.
        EXPECT_EQ(to_json_text(file()["weeks"]), c.weeks);
        EXPECT_EQ(field->text(), c.weeks);
        // Every period button is checked: the one whose weeks equal the expected period is filled
        // with the accent colour, all others gray75; with active_button 0 none is lit.
        for (const auto& [weeks, button] : app->shopping_tab->_week_buttons) {
            EXPECT_EQ(fill_of(button), weeks == c.active_button ? kit::to_qcolor(palette::ACCENT) : kit::named_color("gray75"))
                << weeks;
        }
    }
    // The last case left 5200 weeks, and the household line follows it.
    EXPECT_TRUE(app->shopping_tab->household_line_label->text().contains("   5200 Wochen   "));

    // A period button updates the rows in place.
    test_support::ListRow* nudeln = shop_row("nudeln");
    QTest::mouseClick(app->shopping_tab->_week_buttons.at(12), Qt::LeftButton);
    // Pointer equality shows the row widget survived the period change instead of being rebuilt.
    EXPECT_EQ(shop_row("nudeln"), nudeln) << "no rebuild";
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(to_json_text(file()["weeks"]), "12");
    // At 12 weeks the need is 5kg, not 3 × 2kg. The need is computed for the new period and
    // rounded again, not scaled from the rounded 4-week figure.
    EXPECT_EQ(nudeln->hint_lbl->text(), "Vorrat: 0kg · Bedarf: 5kg");
    EXPECT_EQ(nudeln->entry->text(), "5");
    EXPECT_EQ(fill_of(app->shopping_tab->_week_buttons.at(12)), kit::to_qcolor(palette::ACCENT));
    EXPECT_EQ(fill_of(app->shopping_tab->_week_buttons.at(4)), kit::named_color("gray75"));
}

// Select-all acts only on the filtered rows and saves them in one file write.
TEST_F(ListsTest, SelectAllTicksOnlyTheShownFoodsAndWritesOnce) {
    start_with(ONE_MAN);
    show_tab(ProviantorApp::TAB_SHOPPING);
    // The "Getränke" chip narrows the list to four drinks.
    QTest::mouseClick(app->shopping_tab->chip_row->chip("Getränke"), Qt::LeftButton);
    ASSERT_EQ(app->shopping_tab->rows().ids().size(), 4u);

    WriteCounter counter;
    QTest::mouseClick(app->shopping_tab->select_all_cb, Qt::LeftButton);
    EXPECT_TRUE(app->shopping_tab->select_all_cb->isChecked());
    // The write count is asserted only when the counter reports it can count; otherwise the test
    // relies on the file contents alone.
    if (counter.available()) {
        EXPECT_EQ(counter.writes(), 1);
    }

    // "selected" holds exactly the four shown ids, so no hidden food was ticked.
    const Json selected = file()["selected"];
    EXPECT_EQ(selected.size(), 4u);
    for (const std::string& id : app->shopping_tab->rows().ids()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(shop_row(id)->checked());
        EXPECT_TRUE(shop_row(id)->cb->accessible()->state().checked);
        EXPECT_EQ(to_json_text(selected[id]), "true");
        // Ticking also stores an amount for each food.
        EXPECT_NE(in_file("shopQty", id), "absent");
    }
    // Amounts are kept in g or ml: 97.5 l from the first test is stored as 97500.0.
    EXPECT_EQ(in_file("shopQty", "trinkwasser"), "97500.0");

    // With every food shown again, the box is off because unticked foods are now in view, while
    // the drink tee keeps its tick.
    QTest::mouseClick(app->shopping_tab->chip_row->chip("Alle"), Qt::LeftButton);
    EXPECT_FALSE(app->shopping_tab->select_all_cb->isChecked()) << "other foods are not ticked";
    EXPECT_TRUE(shop_row("tee")->checked());
    EXPECT_FALSE(shop_row("nudeln")->checked());
}

// With no rows shown, clicking select-all still ticks the box and writes once, but selects
// nothing.
TEST_F(ListsTest, SearchWithoutResultShowsKeineTrefferAndSelectAllChangesNothing) {
    start_with(ONE_MAN);
    show_tab(ProviantorApp::TAB_SHOPPING);
    app->shopping_tab->search_entry->setText("xyz");
    EXPECT_TRUE(app->shopping_tab->rows().empty());
    EXPECT_TRUE(shows_no_results(app->shopping_tab->rows()));
    EXPECT_FALSE(app->shopping_tab->select_all_cb->isChecked());

    WriteCounter counter;
    QTest::mouseClick(app->shopping_tab->select_all_cb, Qt::LeftButton);
    EXPECT_TRUE(app->shopping_tab->select_all_cb->isChecked());
    if (counter.available()) {
        EXPECT_EQ(counter.writes(), 1);
    }
    EXPECT_TRUE(file()["selected"].empty());
}

// Household of one adult equivalent, 4 weeks, nothing stored, rounding on: "Nudeln" in kg.
TEST_F(ListsTest, LifeOfNudelnFollowsTheStateMachine) {
    // The steps below run in order, and each one builds on the state the previous step left.
    start_with(ONE_MAN);
    show_tab(ProviantorApp::TAB_SHOPPING);
    // The group name at index 3 of GROUPS, converted to a QString so step_group can take it.
    const QString adults = QString::fromUtf8(GROUPS[3].data(), qsizetype(GROUPS[3].size()));
    auto row = [&] { return shop_row("nudeln"); };
    // The "absent" marker matches what in_file gives, so memory and file compare with the same
    // strings.
    auto memory_qty = [&] {
        auto qty = app->state().shop_qty("nudeln");
        return qty ? to_json_text(to_json(*qty)) : std::string("absent");
    };

    // Trace: a tick stores the 2kg suggestion as 2000.0. A second adult raises it to 3500.0 in
    // memory only, so the file keeps 2000.0. Typing 5 fixes it as manual, so removing the adult
    // changes the hint but not the amount. Grams show the unrounded need, 1600g. Unticking keeps
    // the amount and its manual flag.
    const struct {
        const char* action;
        std::function<void()> act;
        const char* selected;  // in the file
        const char* qty;       // in memory
        const char* qty_file;
        const char* manual;
        bool ticked;
        const char* hint;
        const char* amount;
        const char* unit;
    } steps[] = {
        {"start", [] {}, "absent", "absent", "absent", "absent", false, "Vorrat: 0kg · Bedarf: 2kg", "2", "kg"},
        {"click the box", [&] { test_support::click(row()->cb); }, "true", "2000.0", "2000.0",
         "absent", true, "Vorrat: 0kg · Bedarf: 2kg", "2", "kg"},
        {"second adult", [&] { app->household().step_group(adults, +1); }, "true", "3500.0", "2000.0", "absent", true,
         "Vorrat: 0kg · Bedarf: 3.5kg", "3.5", "kg"},
        {"type 5 and Return",
         [&] {
             // Return confirms the typed value; that is what marks it manual and writes 5000.0.
             type_into(row()->entry, "5");
             press_return(row()->entry);
         },
         "true", "5000.0", "5000.0", "true", true, "Vorrat: 0kg · Bedarf: 3.5kg", "5", "kg"},
        {"adult removed", [&] { app->household().step_group(adults, -1); }, "true", "5000.0", "5000.0", "true", true,
         "Vorrat: 0kg · Bedarf: 2kg", "5", "kg"},
        {"unit to g", [&] { test_support::click(row()->unit_btn); }, "true", "5000.0", "5000.0",
         "true", true, "Vorrat: 0g · Bedarf: 1600g", "5000", "g"},
        {"untick", [&] { test_support::click(row()->cb); }, "false", "5000.0", "5000.0", "true", false,
         "Vorrat: 0g · Bedarf: 1600g", "5000", "g"},
        {"tick again", [&] { test_support::click(row()->cb); }, "true", "5000.0", "5000.0", "true",
         true, "Vorrat: 0g · Bedarf: 1600g", "5000", "g"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.action);
        s.act();
        ASSERT_NE(row(), nullptr);
        // Each step is checked in the file, in memory, and in the row's tick, hint, amount and
        // unit.
        EXPECT_EQ(in_file("selected", "nudeln"), s.selected);
        EXPECT_EQ(memory_qty(), s.qty);
        EXPECT_EQ(in_file("shopQty", "nudeln"), s.qty_file);
        EXPECT_EQ(in_file("shopQtyManual", "nudeln"), s.manual);
        EXPECT_EQ(row()->checked(), s.ticked);
        // Both the row's view of the tick and the check box's own state must agree.
        EXPECT_EQ(row()->cb->ticked(), s.ticked);
        EXPECT_EQ(row()->hint_lbl->text(), s.hint);
        EXPECT_EQ(row()->entry->text(), s.amount);
        EXPECT_EQ(row()->unit_btn->text(), s.unit);
    }
}

// Entering and leaving an amount field without typing changes nothing, but a typed amount is
// stored as manual and ticks its row.
TEST_F(ListsTest, AChangedAmountIsFixedAndTicksTheRowWhilePassingThroughChangesNothing) {
    start_with(R"({"household": {"erw_m2650": 1}, "selected": {"olivenoel": true, "trinkwasser": true}})");
    show_tab(ProviantorApp::TAB_SHOPPING);
    // "Fette & Öle" leaves two rows: olivenoel, already selected, and sonnenblumenoel, not yet, so
    // select-all is off.
    QTest::mouseClick(app->shopping_tab->chip_row->chip("Fette & Öle"), Qt::LeftButton);
    ASSERT_EQ(app->shopping_tab->rows().ids().size(), 2u);
    EXPECT_FALSE(app->shopping_tab->select_all_cb->isChecked());

    test_support::ListRow* oil = shop_row("sonnenblumenoel");
    ASSERT_NE(oil, nullptr);
    // In and out again without typing: nothing changes.
    ASSERT_NE(oil->entry->open(), nullptr);
    click_elsewhere();
    EXPECT_FALSE(oil->checked());
    EXPECT_EQ(in_file("shopQty", "sonnenblumenoel"), "absent");
    EXPECT_EQ(in_file("selected", "sonnenblumenoel"), "absent");

    // A decimal comma is accepted: "0,75" l becomes 750.0.
    type_into(oil->entry, "0,75");
    click_elsewhere();
    EXPECT_TRUE(oil->checked());
    EXPECT_TRUE(oil->cb->accessible()->state().checked);
    // Now both shown rows are ticked, so the select-all box turns on by itself.
    EXPECT_TRUE(app->shopping_tab->select_all_cb->isChecked()) << "the box follows the rows";
    EXPECT_EQ(in_file("shopQty", "sonnenblumenoel"), "750.0");
    EXPECT_EQ(in_file("shopQtyManual", "sonnenblumenoel"), "true");
    EXPECT_EQ(in_file("selected", "sonnenblumenoel"), "true");

    // Over the bound: refused, the field shows the fixed amount again.
    type_into(oil->entry, "2000000000");
    press_return(oil->entry);
    EXPECT_EQ(in_file("shopQty", "sonnenblumenoel"), "750.0");
    EXPECT_EQ(oil->entry->text(), "0.75");
}

TEST_F(ListsTest, TickStoresTheSuggestionOfTheDisplayUnitAndAUnitSwitchRecomputesIt) {
    // Stock of 5000.0 for reis and 366 for nudeln, with one adult.
    start_with(R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 366, "reis": 5000.0}})");
    show_tab(ProviantorApp::TAB_SHOPPING);
    // Reis stock covers its need, so the stored amount is the whole number 0, not 0.0.
    test_support::click(shop_row("reis")->cb);
    EXPECT_EQ(in_file("shopQty", "reis"), "0") << "nothing missing is the whole 0";
    EXPECT_EQ(shop_row("reis")->entry->text(), "0");

    // Nudeln stores 1.5 kg, the rounded kg suggestion after stock, as 1500.0.
    test_support::click(shop_row("nudeln")->cb);
    EXPECT_EQ(in_file("shopQty", "nudeln"), "1500.0");
    // Switching to g recomputes the suggestion in grams as 1250 instead of converting the stored
    // 1500. The stock row still shows 366.
    test_support::click(shop_row("nudeln")->unit_btn);
    EXPECT_EQ(app->state().shop_qty("nudeln"), Num::whole(1250));
    EXPECT_EQ(shop_row("nudeln")->entry->text(), "1250");
    EXPECT_EQ(stock_row("nudeln")->entry->text(), "366");
}

// At large type the card and the tools above the shopping list fold into one line: the period is a
// drop-down there, "Mehr" shows the rest again, and the search shortcut brings the search back.
TEST_F(ListsTest, AtLargeTypeTheCardFoldsToOneLineAndUnfoldsOnDemand) {
    // fontScale 3.0 is large enough to fold the summary card.
    start_with(R"({"household": {"erw_m2650": 1}, "fontScale": 3.0})");
    show_tab(ProviantorApp::TAB_SHOPPING);
    ShoppingTab* tab = app->shopping_tab;
    // Folding follows layout, so the test waits for it instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab->summary_fold->folded(); }));
    EXPECT_TRUE(tab->folded_summary->isVisible());
    EXPECT_FALSE(tab->search_entry->isVisible());
    EXPECT_FALSE(tab->weeks_entry->isVisible());
    EXPECT_EQ(tab->folded_persons_lbl->text(), "1 Personen ·");
    EXPECT_EQ(tab->period_box->currentText(), "4 Wochen");

    tab->period_box->setFocus(Qt::TabFocusReason);
    // Down in the drop-down picks the next period, 8 weeks, and stores it.
    QTest::keyClick(tab->period_box, Qt::Key_Down);
    EXPECT_EQ(file()["weeks"], 8) << "the period chosen in the drop-down is stored";
    EXPECT_EQ(tab->period_box->currentText(), "8 Wochen");

    // The checkable "Mehr" button shows the search and weeks field while it is checked and hides
    // them when clicked again.
    QTest::mouseClick(tab->more_button, Qt::LeftButton);
    EXPECT_TRUE(tab->more_button->isChecked());
    EXPECT_TRUE(tab->search_entry->isVisible());
    EXPECT_TRUE(tab->weeks_entry->isVisible());
    // The unfolded field shows the period that was chosen in the drop-down.
    EXPECT_EQ(tab->weeks_entry->text(), "8");
    QTest::mouseClick(tab->more_button, Qt::LeftButton);
    EXPECT_FALSE(tab->search_entry->isVisible());

    // Ctrl+F works even with focus on the drop-down; it reveals the search field, and the focus
    // arriving there is waited for.
    QTest::keyClick(tab->period_box, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(tab->search_entry->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return tab->search_entry->hasFocus(); }));
}
