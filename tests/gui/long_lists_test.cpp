// Long lists of the user's own foods through the real program: every row is there, for the eye
// once scrolled to and for a screen reader at once, and shows what is stored; rows keep what they
// showed while out of view until the next rebuild; the keyboard walks and Tab leaves the list
// without changing anything; and a plan of 10,000 foods opens, filters and commits.

#include "lists_fixture.h"

#include "kit/combo_box.h"

#include "kit/button.h"
#include "kit/check_box.h"
#include "kit/gentle_scrollable_frame.h"
#include "kit/list_table.h"
#include "model/catalogue.h"
#include "settings/kcal_list.h"
#include "settings/settings_dialog.h"
#include "views/chip_row.h"
#include "views/household_tab.h"
#include "views/stock_tab.h"

#include <QApplication>
#include <QScrollBar>

#include <algorithm>
#include <climits>

using namespace proviantor;
using test_support::ListsTest;

namespace {

std::string own_id(int i) { return "custom_1700000" + std::to_string(100000 + i); }

// A household of one man and `count` foods of the user's own spread over the categories, each
// with a stock of 1000 + 10 i grams shown in kg; every third one ticked. Written as text: the
// test builds it in time that grows with the plan.
void save_plan_with_own_foods(int count, const std::string& more_members = "") {
    std::string items, stock, units, selected;
    for (int i = 0; i < count; ++i) {
        const std::string id = "\"" + own_id(i) + "\"";
        const char* comma = i ? "," : "";
        items += std::string(comma) + "{\"id\": " + id + ", \"name\": \"Eigenes Lebensmittel " + std::to_string(i) +
                 "\", \"category\": \"" + std::string(CATEGORIES[static_cast<std::size_t>(i) % CATEGORIES.size()]) +
                 "\", \"unit\": \"g\", \"kcal100\": 120.5, \"weekQty\": 250.0, \"isCustom\": true}";
        stock += std::string(comma) + id + ": " + std::to_string(1000 + 10 * i);
        units += std::string(comma) + id + ": \"kg\"";
        if (i % 3 == 0) selected += std::string(selected.empty() ? "" : ",") + id + ": true";
    }
    test_support::write_state_file("{\"household\": {\"erw_m2650\": 1}, \"customItems\": [" + items +
                                   "], \"stock\": {" + stock + "}, \"itemUnitPref\": {" + units +
                                   "}, \"selected\": {" + selected + "}" + more_members + "}");
}

// Scrolls the list so that the food's row is in view, as a reader of the list would.
void scroll_to_row(kit::ListTable* list, const test_support::ListCell* cell) {
    list->scrollTo(cell->index());
    QApplication::processEvents();
}

// Whether the cell lies wholly inside the visible part of the list.
bool on_screen(kit::ListTable* list, const test_support::ListCell* cell) {
    const QRect rect = list->visualRect(cell->index());
    return rect.top() >= 0 && rect.bottom() < list->viewport()->height();
}

// Scrolls the list from top to bottom a page at a time, as a reader of the whole list would.
void scroll_through(kit::ListTable* list) {
    QScrollBar* bar = list->verticalScrollBar();
    for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
        bar->setValue(value);
        QApplication::processEvents();
    }
}

}  // namespace

TEST_F(ListsTest, EveryFoodOfALongListShowsItsStoredValues) {
    save_plan_with_own_foods(300);
    start();
    // The last food of the last category: the bottom row of both lists.
    const std::string last = own_id(296);

    show_tab(ProviantorApp::TAB_STOCK);
    kit::ListTable* stock_list = app->stock_tab->list;
    ASSERT_EQ(app->stock_tab->rows().ids().size(), DEFAULT_ITEMS().size() + 300);
    test_support::ListRow* row = stock_row(last);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(on_screen(stock_list, row->entry));
    // A screen reader finds the row below the view as it is.
    ASSERT_NE(row->entry->accessible(), nullptr);
    EXPECT_EQ(row->entry->accessible()->text(QAccessible::Value), "3.96");
    EXPECT_TRUE(row->entry->accessible()->state().offscreen);
    scroll_to_row(stock_list, row->entry);
    EXPECT_TRUE(on_screen(stock_list, row->entry));
    EXPECT_EQ(row->name_lbl->text(), "Eigenes Lebensmittel 296  (eigen)");
    EXPECT_EQ(row->kcal_lbl->text(), "120.5 kcal/100g");
    EXPECT_EQ(row->entry->text(), "3.96");
    EXPECT_EQ(row->unit_btn->text(), "kg");

    show_tab(ProviantorApp::TAB_SHOPPING);
    const std::string ticked = own_id(285);  // ticked, in the last category just above the last
    test_support::ListRow* tick_row = shop_row(ticked);
    ASSERT_NE(tick_row, nullptr);
    EXPECT_TRUE(tick_row->cb->ticked());
    EXPECT_TRUE(tick_row->cb->accessible()->state().checked) << "the tick is there before it is on screen";
    EXPECT_FALSE(app->shopping_tab->select_all_cb->isChecked());
    scroll_to_row(app->shopping_tab->list, tick_row->entry);
    // 250 g a week for four weeks is 1 kg; 3.85 kg are stored, so nothing is missing.
    EXPECT_EQ(tick_row->hint_lbl->text(), "Vorrat: 3.85kg · Bedarf: 1kg");
    EXPECT_EQ(tick_row->entry->text(), "0");
    EXPECT_EQ(tick_row->unit_btn->text(), "kg");
}

TEST_F(ListsTest, AScreenReaderFindsTheWaterWithoutScrollingAndReadsItsRow) {
    start_with(R"({"household": {"erw_m2650": 1}})");
    show_tab(ProviantorApp::TAB_SHOPPING);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(app->shopping_tab->list);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    // Walk the table's children as a screen reader does, to the water's box.
    QAccessibleInterface* water = nullptr;
    for (int i = 0; i < table->childCount() && !water; ++i)
        if (QAccessibleInterface* cell = table->child(i);
            cell && cell->role() == QAccessible::CheckBox && cell->text(QAccessible::Name) == "Trinkwasser")
            water = cell;
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->state().offscreen) << "the water is the last row, below the view";
    const int row = water->tableCellInterface()->rowIndex();
    // The hint is named by its column and food before its text.
    EXPECT_EQ(table->tableInterface()->cellAt(row, 2)->text(QAccessible::Name),
              "Hinweis von Trinkwasser: Vorrat: 0l · Bedarf: 97.5l");
    EXPECT_EQ(table->tableInterface()->rowDescription(row),
              "Trinkwasser: nicht auf der Liste, 97.5 l, Vorrat: 0l · Bedarf: 97.5l");
    // Its action ticks it, as a click does.
    ASSERT_TRUE(water->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    water->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(in_file("selected", "trinkwasser"), "true");
    EXPECT_EQ(in_file("shopQty", "trinkwasser"), "97500.0");
    EXPECT_TRUE(water->state().checked);
}

TEST_F(ListsTest, RowsShownAfterAChangeElsewhereShowTheirFood) {
    save_plan_with_own_foods(300);
    start();
    const std::string last = own_id(296);
    show_tab(ProviantorApp::TAB_STOCK);
    show_tab(ProviantorApp::TAB_SHOPPING);

    // A change of the household rewrites the state's household map and drops what the state had
    // decoded of the user's foods; neither list is rebuilt for it.
    show_tab(ProviantorApp::TAB_HOUSEHOLD);
    QTest::mouseClick(app->household_tab->group_widgets[0].plus_btn, Qt::LeftButton);

    show_tab(ProviantorApp::TAB_STOCK);
    scroll_to_row(app->stock_tab->list, stock_row(last)->name_lbl);
    EXPECT_EQ(stock_row(last)->name_lbl->text(), "Eigenes Lebensmittel 296  (eigen)");
    EXPECT_FALSE(app->stock_tab->list->grab().isNull());  // painted from the kept foods
    show_tab(ProviantorApp::TAB_SHOPPING);
    scroll_to_row(app->shopping_tab->list, shop_row(last)->name_lbl);
    EXPECT_EQ(shop_row(last)->name_lbl->text(), "Eigenes Lebensmittel 296  (eigen)");
    EXPECT_FALSE(app->shopping_tab->list->grab().isNull());
}

TEST_F(ListsTest, RowsOutOfViewKeepWhatTheyShowedUntilTheNextRebuild) {
    save_plan_with_own_foods(400);
    start();
    show_tab(ProviantorApp::TAB_STOCK);
    kit::ListTable* list = app->stock_tab->list;

    // Typed and committed: the field keeps the text as typed.
    type_into(stock_row("nudeln")->entry, "2,5");
    press_return(stock_row("nudeln")->entry);
    click_elsewhere();

    scroll_through(list);
    app->lists().toggle_unit("reis");  // a unit switch while the row is out of view
    EXPECT_EQ(in_file("stock", "nudeln"), "2500.0");

    list->scrollToTop();
    EXPECT_EQ(stock_row("nudeln")->entry->text(), "2,5") << "the row shows what it showed before";
    EXPECT_EQ(stock_row("reis")->unit_btn->text(), "g");

    // A rebuild draws every row afresh from the state, the ones out of view too.
    scroll_through(list);
    app->lists().render_stock_list();
    EXPECT_EQ(stock_row("nudeln")->entry->text(), "2.5");

    // The shopping list keeps ticks and typed amounts the same way.
    show_tab(ProviantorApp::TAB_SHOPPING);
    test_support::click(shop_row("reis")->cb);
    type_into(shop_row("nudeln")->entry, "5,0");
    press_return(shop_row("nudeln")->entry);
    click_elsewhere();
    scroll_through(app->shopping_tab->list);
    app->shopping_tab->list->scrollToTop();
    EXPECT_TRUE(shop_row("reis")->cb->ticked());
    EXPECT_EQ(shop_row("nudeln")->entry->text(), "5,0");
    app->lists().render_shopping_list();
    EXPECT_EQ(shop_row("nudeln")->entry->text(), "5");
}

TEST_F(ListsTest, TabThroughTheShoppingListChangesNothing) {
    save_plan_with_own_foods(30);
    start();
    show_tab(ProviantorApp::TAB_SHOPPING);
    app->files().save();
    const std::string before = test_support::read_text(STATE_FILE());
    // From the search field, Tab through every control of the window once round; in the list,
    // the arrows down its whole length and through the cells of the last row.
    QWidget* start = app->shopping_tab->search_entry;
    start->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> stops;
    for (int i = 0; i < 200 && (stops.empty() || stops.back() != start); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops.push_back(QApplication::focusWidget());
    }
    ASSERT_EQ(stops.back(), start) << "Tab goes round the window";
    kit::ListTable* list = app->shopping_tab->list;
    EXPECT_EQ(std::count(stops.begin(), stops.end(), list), 1) << "the list is one Tab stop";
    list->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < app->shopping_tab->rows().rowCount(); ++i) QTest::keyClick(list, Qt::Key_Down);
    for (int i = 0; i < 8; ++i) QTest::keyClick(list, Qt::Key_Right);
    QTest::keyClick(list, Qt::Key_PageUp);
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(test_support::read_text(STATE_FILE()), before) << "moving through the list changes nothing";
    EXPECT_NE(QApplication::focusWidget(), list);
}

TEST_F(ListsTest, TheArrowsReachRowsBelowTheViewAndScrollThemIn) {
    save_plan_with_own_foods(300);
    start();
    show_tab(ProviantorApp::TAB_STOCK);
    kit::ListTable* list = app->stock_tab->list;
    const std::vector<std::string> ids = app->stock_tab->rows().ids();
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(stock_row(ids[0])->name_lbl->index());
    QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(list->currentIndex().row(), app->stock_tab->rows().row_of(ids.back()));
    EXPECT_TRUE(on_screen(list, stock_row(ids.back())->name_lbl)) << "the current row is scrolled into view";
    QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(list->currentIndex().row(), app->stock_tab->rows().row_of(ids[0]));
    for (int i = 0; i < 40; ++i) QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(on_screen(list, stock_row(ids[40])->name_lbl));
    EXPECT_EQ(list->currentIndex().row(), app->stock_tab->rows().row_of(ids[40])) << "headings are passed over";
}

// At the largest font scale on a small screen the list lies below the view: Tab from the control
// above it goes into the list (scrolled into view), and Shift+Tab from there back out.
TEST_F(ListsTest, TabFromAboveEntersAListBelowTheView) {
    save_plan_with_own_foods(300, R"(, "fontScale": 3.0)");
    start();
    root->setWindowState(Qt::WindowNoState);
    root->resize(1366, 768);
    show_tab(ProviantorApp::TAB_STOCK);
    type_into(app->stock_tab->search_entry, "Lebensmittel 1");  // a rebuild makes a new list
    // At this scale the chips fold into a drop-down, the toolbar's last control, above the list.
    ASSERT_TRUE(app->stock_tab->chip_row->folded());
    QWidget* above = app->stock_tab->chip_row->drop_down();
    above->setFocus(Qt::TabFocusReason);
    QTest::keyClick(above, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), app->stock_tab->list)
        << "focus went to " << QApplication::focusWidget()->metaObject()->className();
    QApplication::processEvents();
    EXPECT_GT(app->stock_tab->list->visibleRegion().boundingRect().height(), 0) << "the page scrolls the list into view";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), above);
}

TEST_F(ListsTest, PlanOfTenThousandFoodsOpensFiltersAndCommits) {
    save_plan_with_own_foods(10000);
    start();
    show_tab(ProviantorApp::TAB_STOCK);
    auto& rows = app->stock_tab->rows();
    EXPECT_EQ(rows.ids().size(), DEFAULT_ITEMS().size() + 10000);

    app->stock_tab->search_entry->setText("lebensmittel 9876");
    ASSERT_EQ(rows.ids().size(), 1u);
    test_support::ListRow* row = stock_row(own_id(9876));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->entry->text(), "99.76");
    type_into(row->entry, "3");
    press_return(row->entry);
    EXPECT_EQ(in_file("stock", own_id(9876)), "3000.0");
    EXPECT_EQ(file()["customItems"].size(), 10000u);

    // The shopping row of the food, hidden by nothing there, follows the new stock.
    test_support::ListRow* shop = shop_row(own_id(9876));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->hint_lbl->text(), "Vorrat: 3kg · Bedarf: 1kg");

    app->stock_tab->search_entry->setText("");
    EXPECT_EQ(rows.ids().size(), DEFAULT_ITEMS().size() + 10000);
    EXPECT_EQ(stock_row(own_id(9876))->entry->text(), "3");

    // The calorie list of the settings lists them all as well.
    app->settings().open_settings();
    const FoodListModel& kcal_rows = app->settings().settings_dialog()->kcal_list()->rows();
    EXPECT_EQ(kcal_rows.rowCount(), int(CATEGORIES.size() + DEFAULT_ITEMS().size() + 10000));
}
