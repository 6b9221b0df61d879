// Long lists of the user's own foods through the real program: rows come into being as they are
// scrolled into view and show what is stored, keep what they showed while out of view until the
// next rebuild, Tab walks on into rows not yet on screen, and a plan of 10,000 foods opens,
// filters and commits with only the rows on screen built.

#include "lists_fixture.h"

#include "button.h"
#include "catalogue.h"
#include "check_box.h"
#include "chip_row.h"
#include "gentle_scrollable_frame.h"
#include "household_tab.h"
#include "kcal_list.h"
#include "lazy_list.h"
#include "pseudo_controls.h"
#include "settings_dialog.h"
#include "stock_tab.h"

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

QScrollBar* bar_of(kit::GentleScrollableFrame* frame) { return frame->area()->verticalScrollBar(); }

// Scrolls the frame from top to bottom a page at a time, as a reader of the whole list would.
void scroll_through(kit::GentleScrollableFrame* frame) {
    QScrollBar* bar = bar_of(frame);
    for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
        bar->setValue(value);
        QApplication::processEvents();
    }
    bar->setValue(bar->maximum());
    QApplication::processEvents();
}

// Scrolls to `value` (the end for INT_MAX) once the layouts above the list have taken its height
// and the rows built there have been measured, which can take a few rounds of events.
void scroll_to(kit::GentleScrollableFrame* frame, int value) {
    QScrollBar* bar = bar_of(frame);
    for (int round = 0, settled = 0; round < 50 && settled < 5; ++round) {
        const int maximum = bar->maximum();
        bar->setValue(std::min(value, maximum));
        QApplication::processEvents();
        settled = bar->maximum() == maximum ? settled + 1 : 0;
    }
}

// Whether the widget lies wholly inside the visible height of the frame (a narrow window shows
// the rows' right end only when scrolled sideways).
bool on_screen(kit::GentleScrollableFrame* frame, QWidget* widget) {
    QWidget* viewport = frame->area()->viewport();
    const int top = widget->mapTo(viewport, QPoint(0, 0)).y();
    return top >= 0 && top + widget->height() <= viewport->height();
}

// The shown ids of a registry whose rows have their widgets at the moment.
template <class Row>
std::vector<std::string> made_ids(RowRegistry<Row>& rows) {
    std::vector<std::string> made;
    for (const std::string& id : rows.ids())
        if (rows.record(id)->row) made.push_back(id);
    return made;
}

}  // namespace

TEST_F(ListsTest, FoodScrolledIntoViewShowsItsStoredValues) {
    save_plan_with_own_foods(300);
    start();
    // The last food of the last category: the bottom row of both lists.
    const std::string last = own_id(296);

    show_tab(ProviantorApp::TAB_STOCK);
    auto& stock = app->stock_tab->rows();
    ASSERT_EQ(stock.size(), DEFAULT_ITEMS().size() + 300);
    ASSERT_NE(stock.record(last), nullptr);
    EXPECT_EQ(stock.record(last)->row, nullptr) << "a row far from the view is not built";
    EXPECT_LT(made_ids(stock).size(), 60u) << "only the rows on screen are built";

    scroll_to(app->stock_tab->vorraete_scroll, INT_MAX);
    StockRow* row = stock.record(last);
    ASSERT_NE(row->row, nullptr) << "scrolling the row into view builds it";
    EXPECT_TRUE(on_screen(app->stock_tab->vorraete_scroll, row->entry));
    EXPECT_EQ(row->name_lbl->text(), "Eigenes Lebensmittel 296  (eigen)");
    EXPECT_EQ(row->kcal_lbl->text(), "120.5 kcal/100g");
    EXPECT_EQ(row->entry->text(), "3.96");
    EXPECT_EQ(row->unit_btn->text(), "kg");

    show_tab(ProviantorApp::TAB_SHOPPING);
    auto& shopping = app->shopping_tab->rows();
    const std::string ticked = own_id(285);  // ticked, in the last category just above the last
    EXPECT_EQ(shopping.record(ticked)->row, nullptr);
    EXPECT_TRUE(shopping.record(ticked)->checked) << "the tick is known before the row is built";
    EXPECT_FALSE(app->shopping_tab->select_all_cb->isChecked());
    scroll_to(app->shopping_tab->einkauf_scroll, INT_MAX);
    ShoppingRow* tick_row = shopping.record(ticked);
    ASSERT_NE(tick_row->row, nullptr);
    EXPECT_TRUE(tick_row->cb->ticked());
    // 250 g a week for four weeks is 1 kg; 3.85 kg are stored, so nothing is missing.
    EXPECT_EQ(tick_row->hint_lbl->text(), "Vorrat: 3.85kg · Bedarf: 1kg");
    EXPECT_EQ(tick_row->entry->text(), "0");
    EXPECT_EQ(tick_row->unit_btn->text(), "kg");
}

TEST_F(ListsTest, RowsMadeAfterAChangeElsewhereShowTheirFood) {
    save_plan_with_own_foods(300);
    start();
    const std::string last = own_id(296);
    show_tab(ProviantorApp::TAB_STOCK);
    show_tab(ProviantorApp::TAB_SHOPPING);
    ASSERT_EQ(app->stock_tab->rows().record(last)->row, nullptr);
    ASSERT_EQ(app->shopping_tab->rows().record(last)->row, nullptr);

    // A change of the household rewrites the state's household map and drops what the state had
    // decoded of the user's foods; neither list is rebuilt for it.
    show_tab(ProviantorApp::TAB_HOUSEHOLD);
    QTest::mouseClick(app->household_tab->group_widgets[0].plus_btn, Qt::LeftButton);

    show_tab(ProviantorApp::TAB_STOCK);
    scroll_to(app->stock_tab->vorraete_scroll, INT_MAX);
    ASSERT_NE(app->stock_tab->rows().record(last)->row, nullptr);
    EXPECT_EQ(app->stock_tab->rows().record(last)->name_lbl->text(), "Eigenes Lebensmittel 296  (eigen)");
    show_tab(ProviantorApp::TAB_SHOPPING);
    scroll_to(app->shopping_tab->einkauf_scroll, INT_MAX);
    ASSERT_NE(app->shopping_tab->rows().record(last)->row, nullptr);
    EXPECT_EQ(app->shopping_tab->rows().record(last)->name_lbl->text(), "Eigenes Lebensmittel 296  (eigen)");
}

TEST_F(ListsTest, RowsOutOfViewKeepWhatTheyShowedUntilTheNextRebuild) {
    save_plan_with_own_foods(400);
    start();
    show_tab(ProviantorApp::TAB_STOCK);
    kit::GentleScrollableFrame* frame = app->stock_tab->vorraete_scroll;
    auto& rows = app->stock_tab->rows();

    // Typed and committed: the field keeps the text as typed.
    type_into(stock_row("nudeln")->entry, "2,5");
    press_return(stock_row("nudeln")->entry);
    click_elsewhere();

    scroll_through(frame);
    EXPECT_EQ(rows.record("nudeln")->row, nullptr) << "far rows are given up once many were built";
    EXPECT_LE(made_ids(rows).size(), 40u + kit::LazyList::SPARE_ROWS);
    app->_toggle_unit_vorraete("reis");  // a unit switch while the row is out of view
    EXPECT_EQ(in_file("stock", "nudeln"), "2500.0");

    scroll_to(frame, 0);
    ASSERT_NE(rows.record("nudeln")->row, nullptr);
    EXPECT_EQ(rows.record("nudeln")->entry->text(), "2,5") << "the row shows what it showed before";
    EXPECT_EQ(rows.record("reis")->unit_btn->text(), "g");

    // A rebuild draws every row afresh from the state, the ones out of view too.
    scroll_through(frame);
    ASSERT_EQ(rows.record("nudeln")->row, nullptr);
    app->render_vorraete_list();
    scroll_to(frame, 0);
    EXPECT_EQ(stock_row("nudeln")->entry->text(), "2.5");

    // The shopping list keeps ticks and typed amounts the same way.
    show_tab(ProviantorApp::TAB_SHOPPING);
    kit::GentleScrollableFrame* shop_frame = app->shopping_tab->einkauf_scroll;
    QTest::mouseClick(shop_row("reis")->cb, Qt::LeftButton);
    type_into(shop_row("nudeln")->entry, "5,0");
    press_return(shop_row("nudeln")->entry);
    click_elsewhere();
    scroll_through(shop_frame);
    ASSERT_EQ(app->shopping_tab->rows().record("reis")->row, nullptr);
    EXPECT_TRUE(app->shopping_tab->rows().record("reis")->checked);
    scroll_to(shop_frame, 0);
    EXPECT_TRUE(shop_row("reis")->cb->ticked());
    EXPECT_EQ(shop_row("nudeln")->entry->text(), "5,0");
    app->render_einkauf_list();
    EXPECT_EQ(shop_row("nudeln")->entry->text(), "5");
}

TEST_F(ListsTest, TabFromTheLastRowOnScreenReachesTheNextFood) {
    save_plan_with_own_foods(300);
    start();
    const struct {
        QString tab;
        kit::GentleScrollableFrame* (*frame)(ProviantorApp&);
    } tabs[] = {
        {ProviantorApp::TAB_STOCK, [](ProviantorApp& a) { return a.stock_tab->vorraete_scroll; }},
        {ProviantorApp::TAB_SHOPPING, [](ProviantorApp& a) { return a.shopping_tab->einkauf_scroll; }},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab.toStdString());
        show_tab(t.tab);
        kit::GentleScrollableFrame* frame = t.frame(*app);
        const bool stock = t.tab == ProviantorApp::TAB_STOCK;
        const std::vector<std::string> ids = stock ? app->stock_tab->rows().ids() : app->shopping_tab->rows().ids();
        // The list's first row at the top of the view (the shopping list lies below its card).
        QWidget* first = stock ? static_cast<QWidget*>(stock_row(ids[0])->row) : shop_row(ids[0])->row;
        scroll_to(frame, first->mapTo(frame->content(), QPoint(0, 0)).y());
        const auto entry_of = [&](const std::string& id) -> QLineEdit* {
            if (stock) return app->stock_tab->rows().record(id)->entry;
            return app->shopping_tab->rows().record(id)->entry;
        };
        // The last row whose entry is on screen, and the food after it, not built yet.
        std::size_t last = 0;
        while (last + 1 < ids.size() && entry_of(ids[last + 1]) && on_screen(frame, entry_of(ids[last + 1]))) ++last;
        ASSERT_LT(last + 2, ids.size());
        const std::string next = ids[last + 2];  // two on: the one right after may be half in view
        QLineEdit* start_entry = stock ? static_cast<QLineEdit*>(stock_row(ids[last])->entry)
                                       : static_cast<QLineEdit*>(shop_row(ids[last])->entry);
        type_into(start_entry, "1");

        // Tab through the rest of that row and the next, to the entry two foods on.
        QWidget* reached = nullptr;
        for (int presses = 0; presses < 20 && (!reached || reached != entry_of(next)); ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached = QApplication::focusWidget();
        }
        ASSERT_NE(entry_of(next), nullptr) << "Tab builds the rows it walks into";
        EXPECT_EQ(reached, entry_of(next));
        EXPECT_TRUE(on_screen(frame, entry_of(next))) << "the focused field is scrolled into view";
        EXPECT_NE(in_file(stock ? "stock" : "shopQty", ids[last]), "absent") << "leaving the field by Tab commits it";

        // Shift+Tab walks back the same way.
        for (int presses = 0; presses < 20 && QApplication::focusWidget() != entry_of(ids[last + 1]); ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), entry_of(ids[last + 1]));
        click_elsewhere();
    }
}

// At the largest font scale on a small screen the list lies below the view: Tab from the control
// above it goes into its first row (scrolled into view), and Shift+Tab from there back out.
TEST_F(ListsTest, TabFromAboveEntersAListBelowTheView) {
    save_plan_with_own_foods(300, R"(, "fontScale": 3.0)");
    start();
    root->setWindowState(Qt::WindowNoState);
    root->resize(1366, 768);
    show_tab(ProviantorApp::TAB_STOCK);
    type_into(app->stock_tab->search_entry, "Lebensmittel 1");  // a rebuild makes a new list
    kit::Button* last_chip = app->stock_tab->chip_row->chips().back().second;
    const std::string first = app->stock_tab->rows().ids()[0];
    last_chip->setFocus(Qt::TabFocusReason);
    QTest::keyClick(last_chip, Qt::Key_Tab);
    StockRow* row = app->stock_tab->rows().record(first);
    ASSERT_NE(row->row, nullptr);
    EXPECT_TRUE(row->row->isAncestorOf(QApplication::focusWidget()))
        << "focus went to " << QApplication::focusWidget()->metaObject()->className();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget()->visibleRegion().boundingRect().height(), QApplication::focusWidget()->height())
        << "the page scrolls the focused field into view";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), last_chip);
}

TEST_F(ListsTest, PlanOfTenThousandFoodsOpensFiltersAndCommits) {
    save_plan_with_own_foods(10000);
    start();
    show_tab(ProviantorApp::TAB_STOCK);
    auto& rows = app->stock_tab->rows();
    EXPECT_EQ(rows.size(), DEFAULT_ITEMS().size() + 10000);
    EXPECT_LT(made_ids(rows).size(), 60u);
    EXPECT_LT(made_ids(app->shopping_tab->rows()).size(), 60u);

    app->stock_tab->search_entry->setText("lebensmittel 9876");
    ASSERT_EQ(rows.size(), 1u);
    StockRow* row = stock_row(own_id(9876));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->entry->text(), "99.76");
    type_into(row->entry, "3");
    press_return(row->entry);
    EXPECT_EQ(in_file("stock", own_id(9876)), "3000.0");
    EXPECT_EQ(file()["customItems"].size(), 10000u);

    // The shopping row of the food, hidden by nothing there, follows the new stock.
    ShoppingRow* shop = shop_row(own_id(9876));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->hint_lbl->text(), "Vorrat: 3kg · Bedarf: 1kg");

    app->stock_tab->search_entry->setText("");
    EXPECT_EQ(rows.size(), DEFAULT_ITEMS().size() + 10000);
    EXPECT_EQ(stock_row(own_id(9876))->entry->text(), "3");

    // The calorie list of the settings builds only its rows on screen as well.
    app->open_settings();
    auto* kcal_rows = app->settings_dialog->kcal_list()->findChild<kit::LazyList*>();
    ASSERT_NE(kcal_rows, nullptr);
    EXPECT_EQ(kcal_rows->entry_count(), CATEGORIES.size() + DEFAULT_ITEMS().size() + 10000);
    EXPECT_LT(kcal_rows->made_rows(), 60u);
}
