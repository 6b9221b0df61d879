// The stock tab through the real program: typing amounts, the unit button, the calorie texts,
// search and chips, and recolouring the rows.

#include "lists_fixture.h"

#include "kit/button.h"
#include "kit/constants.h"
#include "kit/label.h"
#include "views/chip_row.h"

#include <QLabel>
#include <QSignalSpy>

#include <algorithm>

using namespace proviantor;
using test_support::ListsTest;
using test_support::fill_of;
using test_support::ONE_MAN;

namespace {

// Reads each row's Name cell in the order `ids()` gives, finding the row through `row_of` and the
// column through `column_of`. Callers sort the result, so this order does not matter.
QStringList shown_names(const FoodListModel& rows) {
    QStringList names;
    for (const std::string& id : rows.ids())
        names << rows.index(rows.row_of(id), rows.column_of(kit::CellKind::Name)).data().toString();
    return names;
}

// The fill of a kit button, away from its centred text.

}  // namespace

// A typed comma is the decimal mark, and kilograms are stored as grams: "2,5" becomes 2500.0 and "
// 0,75 " becomes 750.0 once trimmed. Empty, negative, unreadable and overflowing text ("1e400")
// all store "0".
TEST_F(ListsTest, StockEntryStoresWhatWasTypedAndKeepsTheText) {
    start_with(ONE_MAN);
    show_tab(ProviantorApp::TAB_STOCK);
    test_support::ListRow* nudeln = stock_row("nudeln");
    ASSERT_NE(nudeln, nullptr);
    EXPECT_EQ(nudeln->entry->text(), "") << "nothing stored shows an empty field";
    EXPECT_EQ(nudeln->entry->accessibleName(), "Vorrat von Nudeln");

    // The two ways an edit can end. Each case checks that both give the same stored value.
    enum Finish { RETURN, FOCUS_LOSS };
    const struct {
        const char* typed;
        Finish finish;
        const char* stored;
    } cases[] = {
        {"2,5", RETURN, "2500.0"}, {"", RETURN, "0"},      {"-3", FOCUS_LOSS, "0"},
        {"abc", RETURN, "0"},      {"1e400", RETURN, "0"}, {" 0,75 ", FOCUS_LOSS, "750.0"},
    };
    // Each case is committed twice: first as listed, then again by leaving the field. The second
    // commit must not change what the first one stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type_into(nudeln->entry, c.typed);
        if (c.finish == RETURN)
            press_return(nudeln->entry);
        else
            click_elsewhere();
        EXPECT_EQ(in_file("stock", "nudeln"), c.stored);
        // The field is not reformatted on commit, so "-3" or "abc" still show as typed.
        EXPECT_EQ(nudeln->entry->text(), c.typed) << "the typed text stays until the row is drawn again";
        click_elsewhere();  // leaving the field commits the same text again
        EXPECT_EQ(in_file("stock", "nudeln"), c.stored);
    }

    // The shopping row of the food follows the stored amount.
    type_into(nudeln->entry, "2,5");
    press_return(nudeln->entry);
    // With 2.5 kg in stock against a 2 kg need, the shopping row suggests buying "0".
    EXPECT_EQ(shop_row("nudeln")->hint_lbl->text(), "Vorrat: 2.5kg · Bedarf: 2kg");
    EXPECT_EQ(shop_row("nudeln")->entry->text(), "0");
}

// 366 g is shown as 0.37 kg, because 0.366 is rounded to two places. Reading that text back would
// store 370 g, so a field that was only opened and closed must keep the stored 366.
TEST_F(ListsTest, ARoundedAmountStaysWhenTheFieldIsPassedThrough) {
    start_with(R"({"household": {"erw_m2650": 1}, "stock": {"reis": 366}})");
    show_tab(ProviantorApp::TAB_STOCK);
    test_support::ListCell* entry = stock_row("reis")->entry;
    EXPECT_EQ(entry->text(), "0.37");
    EXPECT_EQ(in_file("stock", "reis"), "366");

    // Clicked into and left without typing: the shown 0.37 kg is not read back as 370 g.
    ASSERT_NE(entry->open(), nullptr);
    click_elsewhere();
    EXPECT_EQ(in_file("stock", "reis"), "366");
    ASSERT_NE(entry->open(), nullptr);
    press_return(entry);
    EXPECT_EQ(in_file("stock", "reis"), "366");
}

TEST_F(ListsTest, AmountOverTheBoundIsRefusedAndTheStoredOneShown) {
    start_with(R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 2500.0}})");
    show_tab(ProviantorApp::TAB_STOCK);
    test_support::ListCell* entry = stock_row("nudeln")->entry;
    for (const char* typed : {"2000000000", "1000000001"}) {  // kg: 2e12 g and just over 1e12 g
        type_into(entry, typed);
        press_return(entry);
        EXPECT_EQ(in_file("stock", "nudeln"), "2500.0") << typed;
        EXPECT_EQ(entry->text(), "2.5") << typed;
    }
    // A value exactly at the bound is accepted: 1e9 kg is stored as 1000000000000.0 g.
    type_into(entry, "1000000000");  // exactly the bound
    press_return(entry);
    EXPECT_EQ(in_file("stock", "nudeln"), "1000000000000.0");
}

// The unit choice is stored per food under "itemUnitPref" as a JSON string. The unit button in
// either tab sets the unit of both rows.
TEST_F(ListsTest, UnitButtonInEitherTabSwitchesBothRowsAndTheChoiceSurvivesARestart) {
    start_with(R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 2500.0}})");
    show_tab(ProviantorApp::TAB_STOCK);
    test_support::click(stock_row("nudeln")->unit_btn);
    EXPECT_EQ(stock_row("nudeln")->entry->text(), "2500");
    EXPECT_EQ(stock_row("nudeln")->unit_btn->text(), "g");
    EXPECT_EQ(shop_row("nudeln")->unit_btn->text(), "g");
    // The same need reads "1600g" in grams and "2kg" in kilograms.
    EXPECT_EQ(shop_row("nudeln")->hint_lbl->text(), "Vorrat: 2500g · Bedarf: 1600g");
    EXPECT_EQ(in_file("itemUnitPref", "nudeln"), "\"g\"");

    // The window is destroyed and built again from the saved file, so the "g" shown afterwards can
    // only come from the file.
    root.reset();
    start();
    // The stock row is checked while the shopping tab is showing, so the unit must reach a tab
    // that is not on screen.
    show_tab(ProviantorApp::TAB_SHOPPING);
    EXPECT_EQ(stock_row("nudeln")->entry->text(), "2500");
    EXPECT_EQ(stock_row("nudeln")->unit_btn->text(), "g");

    test_support::click(shop_row("nudeln")->unit_btn);
    EXPECT_EQ(stock_row("nudeln")->entry->text(), "2.5");
    EXPECT_EQ(stock_row("nudeln")->unit_btn->text(), "kg");
    EXPECT_EQ(shop_row("nudeln")->hint_lbl->text(), "Vorrat: 2.5kg · Bedarf: 2kg");
    EXPECT_EQ(in_file("itemUnitPref", "nudeln"), "\"kg\"");
}

// The calorie text keeps the written form of the stored number: 350.0 stays "350.0", 350 stays
// "350" and 1e-05 stays "1e-05". A stored 0.0 and a food without a value both show "keine
// Kalorienangabe".
TEST_F(ListsTest, CalorieTextsKeepTheKindOfTheStoredValue) {
    start_with(R"({"household": {}, "kcalOverride": {"nudeln": 350.0, "reis": 12.5, "mehl": 350,
                  "haferflocken": 0.0, "gries": 1e-05}})");
    const struct {
        const char* id;
        const char* text;
        const char* unit;
    } cases[] = {
        {"trinkwasser", "keine Kalorienangabe", "l"}, {"olivenoel", "880 kcal/100ml", "l"},
        {"nudeln", "350.0 kcal/100g", "kg"},          {"reis", "12.5 kcal/100g", "kg"},
        {"mehl", "350 kcal/100g", "kg"},              {"haferflocken", "keine Kalorienangabe", "kg"},
        {"salz", "keine Kalorienangabe", "kg"},       {"gries", "1e-05 kcal/100g", "kg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        test_support::ListRow* row = stock_row(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->kcal_lbl->text(), c.text);
        EXPECT_EQ(row->unit_btn->text(), c.unit);
        EXPECT_TRUE(row->unit_btn->isEnabled());
        // Every built-in food in these cases has a delete button that is disabled and has no text.
        EXPECT_FALSE(row->delete_btn->isEnabled()) << "no delete button on a built-in food";
        EXPECT_EQ(row->delete_btn->text(), "");
    }
}

// Search ignores case ("NÜSSE") and surrounding spaces. It matches food names, not category names:
// "getränke" with "Alle" finds nothing. A chip narrows the list to its category.
TEST_F(ListsTest, SearchAndChipsNarrowTheStockListIndependentlyOfTheShoppingList) {
    start_with(ONE_MAN);
    show_tab(ProviantorApp::TAB_STOCK);
    // The shopping rows are counted before any stock filter is set. The final check then shows
    // that the stock filters never reached the shopping list.
    const std::size_t all_shopping_rows = app->shopping_tab->rows().ids().size();
    const struct {
        const char* search;
        const char* chip;
        QStringList names;
    } cases[] = {
        {"NÜSSE", "Alle", {"Erdnüsse", "Haselnüsse", "Walnüsse"}},
        {"  reis ", "Alle", {"Reis"}},
        {"tee", "Getränke", {"Tee"}},
        {"getränke", "Alle", {}},
        {"", "Getränke", {"Fruchtsaft (haltbar)", "Kaffee", "Tee", "Trinkwasser"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        // Every case sets both the chip and the search, so no filter from an earlier case carries
        // over.
        QTest::mouseClick(app->stock_tab->chip_row->chip(c.chip), Qt::LeftButton);
        app->stock_tab->search_entry->setText(c.search);
        QStringList names = shown_names(app->stock_tab->rows());
        // Both lists are sorted, because only which rows show is checked, not their order.
        std::sort(names.begin(), names.end());
        QStringList expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        // An empty result must switch the model to its no-results state.
        EXPECT_EQ(shows_no_results(app->stock_tab->rows()), c.names.isEmpty());
    }
    EXPECT_EQ(app->shopping_tab->rows().ids().size(), all_shopping_rows);
    EXPECT_EQ(fill_of(app->shopping_tab->chip_row->chip("Alle")), kit::to_qcolor(palette::ACCENT));
}

// An index kept from before a rebuild that shortened the list (as a view or a screen reader may
// still hold one) reads as no cell: no flags and no data, and nothing read beyond the rows.
TEST_F(ListsTest, AnIndexFromBeforeARebuildThatShortenedTheListReadsAsNoCell) {
    start_with(ONE_MAN);
    show_tab(ProviantorApp::TAB_STOCK);
    StockListModel& rows = app->stock_tab->rows();
    // The index is taken while the full list shows, so it points at the last food row.
    const QModelIndex last = rows.index(rows.rowCount() - 1, 0);
    ASSERT_NE(rows.flags(last), Qt::NoItemFlags) << "the last row is a food's";
    app->stock_tab->search_entry->setText("reis");
    // Filtering to "reis" must leave that index beyond the new row count. Otherwise the checks
    // below would test a valid cell.
    ASSERT_LE(rows.rowCount(), last.row());
    EXPECT_EQ(rows.flags(last), Qt::NoItemFlags);
    EXPECT_FALSE(rows.data(last, Qt::DisplayRole).isValid());
}

// Twelve chips sit in four columns and three rows. For example, chip 6 takes its x from chip 2 (6
// % 4) and its y from chip 4 (6 − 2).
TEST_F(ListsTest, ChipsStandInFourEqualColumnsAndTheActiveOneIsGreen) {
    start_with(ONE_MAN);
    show_tab(ProviantorApp::TAB_STOCK);
    ChipRow* chips = app->stock_tab->chip_row;
    ASSERT_EQ(chips->chips().size(), 12u);
    EXPECT_EQ(chips->chips()[0].first, "Alle");
    EXPECT_EQ(chips->chips()[11].first, "Notvorrat & Sonstiges");
    const int width = chips->chips()[0].second->width();
    for (std::size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        kit::Button* chip = chips->chips()[i].second;
        kit::Button* column_head = chips->chips()[i % 4].second;
        kit::Button* row_head = chips->chips()[i - i % 4].second;
        EXPECT_NEAR(chip->width(), width, 1);
        EXPECT_EQ(chip->x(), column_head->x());
        EXPECT_EQ(chip->y(), row_head->y());
        if (i % 4 > 0) {
            EXPECT_GT(chip->x(), chips->chips()[i - 1].second->x());
        }
        // Qt button text treats a single "&" as a mnemonic marker, so a literal ampersand is
        // written "&&".
        EXPECT_EQ(chip->text().replace("&&", "&"), chips->chips()[i].first);
    }

    kit::Button* drinks = chips->chip("Getränke");
    QTest::mouseClick(drinks, Qt::LeftButton);
    EXPECT_EQ(fill_of(drinks), kit::to_qcolor(palette::ACCENT));
    // Only the active chip is filled with the accent colour; the others are "gray85".
    EXPECT_EQ(fill_of(chips->chip("Alle")), kit::named_color("gray85"));

    // The active chip again: the list is built anew, the colours stay.
    QSignalSpy rebuilds(&app->stock_tab->rows(), &QAbstractItemModel::modelReset);
    QTest::mouseClick(drinks, Qt::LeftButton);
    EXPECT_EQ(rebuilds.count(), 1);
    EXPECT_EQ(fill_of(drinks), kit::to_qcolor(palette::ACCENT));
}

TEST_F(ListsTest, RecolouringKeepsTheRowsAndGivesThemTheNewPalette) {
    start_with(R"({"household": {"erw_m2650": 1}, "selected": {"tee": true}})");
    const kit::RowPalette dark = kit::dark_row_palette();
    show_tab(ProviantorApp::TAB_STOCK);
    // A model reset here would mean the rows were rebuilt. The test requires none, so the rows are
    // recoloured in place.
    QSignalSpy rebuilds(&app->stock_tab->rows(), &QAbstractItemModel::modelReset);
    app->lists().recolor_all_rows(dark);
    EXPECT_EQ(rebuilds.count(), 0) << "recoloured in place";
    test_support::ListRow* nudeln = stock_row("nudeln");
    EXPECT_EQ(nudeln->name_lbl->drawn_fill(), dark.bg);
    EXPECT_EQ(nudeln->name_lbl->drawn_text_color(), dark.fg);
    EXPECT_EQ(nudeln->kcal_lbl->drawn_text_color(), dark.muted);
    EXPECT_EQ(nudeln->entry->drawn_fill(), dark.entry_bg);
    EXPECT_EQ(nudeln->unit_btn->drawn_fill(), dark.entry_bg);
    show_tab(ProviantorApp::TAB_SHOPPING);
    // The shopping tab is shown only after recolouring, yet its list must already hold the dark
    // palette.
    EXPECT_EQ(app->shopping_tab->list->row_palette(), dark);
    // The tick on "tee" comes from "selected" in the file and must survive the recolouring.
    EXPECT_TRUE(shop_row("tee")->cb->ticked());
    EXPECT_FALSE(shop_row("nudeln")->cb->ticked());
    EXPECT_EQ(shop_row("nudeln")->cb->drawn_fill(), dark.entry_bg);
    EXPECT_EQ(shop_row("nudeln")->hint_lbl->drawn_text_color(), dark.muted);
}

// At large type on a small screen the stock rows take several lines; every cell keeps its place,
// the arrows reach the best-before field and what is typed there is stored.
TEST_F(ListsTest, AtLargeTypeTheArrowsReachTheDateFieldAndTypingStoresIt) {
    // A font scale of 3.0 makes each stock row wrap onto two or more lines.
    start_with(R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 2500.0}, "fontScale": 3.0})");
    show_tab(ProviantorApp::TAB_STOCK);
    kit::ListTable* list = app->stock_tab->list;
    // Reflowing does not happen at once, so the test polls until the list reports that it has
    // reflowed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->reflowed(); }));
    EXPECT_GE(list->row_lines(), 2);
    const int row = app->stock_tab->rows().row_of("nudeln");
    ASSERT_GE(row, 0);
    // In every column the cell must be visible and non-empty, lie inside the viewport's width, and
    // map back to its own index from its centre.
    for (int c = 0; c < list->model()->columnCount(); ++c) {
        SCOPED_TRACE(c);
        const QRect cell = list->visualRect(list->model()->index(row, c));
        EXPECT_FALSE(list->isColumnHidden(c));
        EXPECT_FALSE(cell.isEmpty());
        EXPECT_GE(cell.left(), 0);
        EXPECT_LE(cell.right(), list->viewport()->width());
        // Each cell is found where it is drawn.
        EXPECT_EQ(list->indexAt(cell.center()), list->model()->index(row, c));
    }

    list->setFocus(Qt::TabFocusReason);
    // Two Right presses from the Amount column pass the unit and reach the Date column, even when
    // that column wraps to the next line.
    list->setCurrentIndex(list->model()->index(row, list->column_of(kit::CellKind::Amount)));
    QTest::keyClick(list, Qt::Key_Right);  // the unit
    QTest::keyClick(list, Qt::Key_Right);  // the date, on the same line or the next
    ASSERT_EQ(list->currentIndex().column(), list->column_of(kit::CellKind::Date));
    // F2 opens the editor of the current cell, which must then hold the focus as a line edit.
    QTest::keyClick(list, Qt::Key_F2);
    QWidget* field = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(field), nullptr);
    // The field opens over its cell, on the cell's line.
    EXPECT_EQ(field->geometry().intersected(list->visualRect(list->currentIndex())), field->geometry());
    QTest::keyClicks(field, "31.12.2030");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(file().contains("bestBefore"));
    // The date typed as "31.12.2030" is stored in the form "2030-12-31".
    EXPECT_NE(to_json_text(file()["bestBefore"]).find("2030-12-31"), std::string::npos) << to_json_text(file());
}
