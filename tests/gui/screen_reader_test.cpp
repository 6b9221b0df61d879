// What a screen reader finds in the lists, the gauges and the reminder, through the real window:
// the fields' text (read and changed as typing does), the columns' headers, a name for every cell
// that is more than its value, the gauges' values, the link's action, and the cell or tab that the
// focus lands on when Tab enters a list or the tab strip.

#include "lists_fixture.h"

#include "kit/label.h"
#include "kit/list_roles.h"
#include "kit/list_table.h"
#include "kit/progress_bar.h"
#include "kit/tab_view.h"
#include "views/best_before_tab.h"
#include "views/overview_tab.h"
#include "views/reminder_bar.h"

#include <QAccessible>

using namespace proviantor;
using test_support::ListsTest;

namespace {

const char* const STOCKED = R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 5000, "reis": 1000},
    "selected": {"nudeln": true}, "bestBefore": {"nudeln": "2025-03-20"},
    "customItems": [{"id": "custom_1", "name": "Kekse", "category": "Süßes & Brotaufstriche",
                     "unit": "g", "kcal100": 450.0, "weekQty": 100.0, "isCustom": true}]})";

}  // namespace

class ScreenReaderTest : public ListsTest {
protected:
    static QAccessibleTableInterface* table_of(kit::ListTable* list) {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
        return table ? table->tableInterface() : nullptr;
    }
};

TEST_F(ScreenReaderTest, AFieldCellReadsAndTakesItsTextAsTypingDoes) {
    start_with(STOCKED);
    show_tab(ProviantorApp::TAB_STOCK);
    kit::ListTable* list = app->stock_tab->list;
    const int row = app->stock_tab->rows().row_of("nudeln");
    const QModelIndex amount = list->cell_of_kind(row, kit::CellKind::Amount);
    QAccessibleInterface* cell = table_of(list)->cellAt(amount.row(), amount.column());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "Vorrat von Nudeln");
    QAccessibleTextInterface* text = cell->textInterface();
    QAccessibleEditableTextInterface* editable = cell->editableTextInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(editable, nullptr);
    const QString shown = amount.data().toString();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(text->text(0, -1), shown);
    EXPECT_EQ(text->characterCount(), shown.size());
    EXPECT_EQ(cell->text(QAccessible::Value), shown);

    const std::string before = in_file("stock", "nudeln");
    editable->replaceText(0, text->characterCount(), "2");
    EXPECT_EQ(text->text(0, -1), "2");
    EXPECT_NE(in_file("stock", "nudeln"), before) << "stored as if typed and confirmed";

    // The date field of the same row, and a cell that is no field, which has no text to change.
    const QModelIndex date = list->cell_of_kind(row, kit::CellKind::Date);
    ASSERT_TRUE(date.isValid());
    QAccessibleInterface* date_cell = table_of(list)->cellAt(date.row(), date.column());
    ASSERT_NE(date_cell->textInterface(), nullptr);
    EXPECT_EQ(date_cell->textInterface()->text(0, -1), "20.03.2025");
    const QModelIndex unit = list->cell_of_kind(row, kit::CellKind::UnitButton);
    EXPECT_EQ(table_of(list)->cellAt(unit.row(), unit.column())->textInterface(), nullptr);
}

TEST_F(ScreenReaderTest, EveryListHasColumnHeadersAndNoCellIsNamelessOrNamedByItsValue) {
    start_with(STOCKED);
    const struct {
        QString tab;
        kit::ListTable* list;
    } lists[] = {{ProviantorApp::TAB_STOCK, app->stock_tab->list},
                 {ProviantorApp::TAB_SHOPPING, app->shopping_tab->list},
                 {ProviantorApp::TAB_BEST_BEFORE, app->best_before_tab->list}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.tab.toStdString());
        show_tab(list.tab);
        QAccessibleTableInterface* table = table_of(list.list);
        ASSERT_NE(table, nullptr);
        int food_rows = 0;
        for (int r = 0; r < table->rowCount(); ++r) {
            const QModelIndex first = list.list->model()->index(r, 0);
            if (!kit::has_cells(kit::row_kind(first))) {
                // Headings, captions and messages: each cell a reader finds has a name.
                for (int c = 0; c < table->columnCount(); ++c) {
                    if (!table->cellAt(r, c)->state().invisible) {
                        EXPECT_FALSE(table->cellAt(r, c)->text(QAccessible::Name).isEmpty()) << "row " << r << " column " << c;
                    }
                }
                continue;
            }
            ++food_rows;
            for (int c = 0; c < table->columnCount(); ++c) {
                QAccessibleInterface* cell = table->cellAt(r, c);
                ASSERT_NE(cell, nullptr);
                const QString name = cell->text(QAccessible::Name);
                const QString value = list.list->model()->index(r, c).data().toString();
                EXPECT_FALSE(name.isEmpty()) << "row " << r << " column " << c;
                if (kit::cell_kind(list.list->model()->index(r, c)) != kit::CellKind::Name && !value.isEmpty()) {
                    EXPECT_NE(name, value) << "row " << r << " column " << c;
                }
                const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
                ASSERT_EQ(headers.size(), 1) << "column " << c;
                EXPECT_EQ(headers.front()->role(), QAccessible::ColumnHeader);
                EXPECT_FALSE(headers.front()->text(QAccessible::Name).isEmpty());
                EXPECT_EQ(headers.front()->text(QAccessible::Name), table->columnDescription(c));
            }
        }
        EXPECT_GE(food_rows, 2);
    }
    // A secondary text is named by its column and food before its text.
    show_tab(ProviantorApp::TAB_STOCK);
    const int row = app->stock_tab->rows().row_of("nudeln");
    const QModelIndex calories = app->stock_tab->list->cell_of_kind(row, kit::CellKind::Secondary);
    QAccessibleInterface* cell = table_of(app->stock_tab->list)->cellAt(calories.row(), calories.column());
    EXPECT_EQ(cell->text(QAccessible::Name), "Kalorien von Nudeln: " + calories.data().toString());
}

// A running screen reader is told of a label as soon as it has a text, before the label becomes a
// link: the link's interface replaces the label's that was made then.
TEST(ClickableLabel, BecomesALinkWithPressThoughItWasReadAsALabelBefore) {
    QWidget window;
    auto* label = new kit::Label(QStringLiteral("→ weiter"), &window);
    QAccessibleInterface* before = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(before, nullptr);
    EXPECT_NE(before->role(), QAccessible::Link);
    int clicks = 0;
    QObject::connect(label, &kit::Label::clicked, [&] { ++clicks; });
    label->set_clickable();
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    ASSERT_NE(link->actionInterface(), nullptr);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenReaderTest, TheReminderLinkOpensItsTabAndTheGaugesHaveValues) {
    start_with(STOCKED);
    show_tab(ProviantorApp::TAB_OVERVIEW);
    ReminderBar* reminder = app->overview_tab->reminder_bar;
    ASSERT_TRUE(reminder->isVisible());
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(reminder->link_lbl);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    ASSERT_NE(link->actionInterface(), nullptr);
    ASSERT_TRUE(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(app->outer_tabs->current(), ProviantorApp::TAB_BEST_BEFORE);

    show_tab(ProviantorApp::TAB_OVERVIEW);
    for (kit::ProgressBar* bar : {app->overview_tab->gauge_bar, app->overview_tab->water_bar}) {
        QAccessibleInterface* gauge = QAccessible::queryAccessibleInterface(bar);
        ASSERT_NE(gauge, nullptr);
        QAccessibleValueInterface* value = gauge->valueInterface();
        ASSERT_NE(value, nullptr) << bar->accessibleName().toStdString();
        EXPECT_NEAR(value->currentValue().toDouble(), bar->fraction() * 100, 1e-9);
        EXPECT_EQ(value->minimumValue().toDouble(), 0.0);
        EXPECT_EQ(value->maximumValue().toDouble(), 100.0);
        EXPECT_TRUE(gauge->text(QAccessible::Value).endsWith(" Tage")) << gauge->text(QAccessible::Value).toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(app->overview_tab->gauge_bar)->text(QAccessible::Value),
              app->overview_tab->gauge_days_lbl->text());
}

// Tab into a list lands on the cell that was current, and into the strip on the shown tab: what
// a reader asks the list and the strip for. (Offscreen, Qt sends no accessibility events, so the
// focus events that name the cell and the tab are looked at through the desktop's bridge instead.)
TEST_F(ScreenReaderTest, EnteringAListOrTheTabStripFocusesTheCurrentCellOrTab) {
    start_with(STOCKED);
    show_tab(ProviantorApp::TAB_STOCK);
    root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    kit::ListTable* list = app->stock_tab->list;
    const QModelIndex amount = list->cell_of_kind(app->stock_tab->rows().row_of("reis"), kit::CellKind::Amount);
    list->setFocus(Qt::OtherFocusReason);
    list->setCurrentIndex(amount);
    QWidget* before = app->stock_tab->list->previousInFocusChain();
    while (!((before->focusPolicy() & Qt::TabFocus) && before->isVisible() && before->isEnabled()))
        before = before->previousInFocusChain();
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(list)->focusChild();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "Vorrat von Reis");
    EXPECT_TRUE(cell->state().focused);

    QTabBar* tabs = app->outer_tabs->tab_bar();
    tabs->setFocus(Qt::BacktabFocusReason);
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(tabs)->focusChild();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(QAccessible::Name), ProviantorApp::TAB_STOCK);
    EXPECT_TRUE(shown->state().focused);
}
