/*
 * Builds the stock tab: a toolbar, the chip row and a rounded frame holding the list table fed by
 * a StockListModel. Edits and presses in the table are turned into the tab's signals for the stock
 * amount, date text, unit, delete and the packs. After changing the state, the app calls
 * render_list, redraw_row, redraw_dates or recolor. Unlike the shopping tab, it has no scrolling
 * page and no folding summary.
 */
#include "views/stock_tab.h"

#include "kit/button.h"
#include "kit/combo_box.h"
#include "kit/constants.h"
#include "kit/entry.h"
#include "kit/flow_layout.h"
#include "kit/frame.h"
#include "kit/layout_units.h"
#include "kit/list_table.h"
#include "kit/theme.h"
#include "look/palette.h"
#include "model/calculations.h"
#include "views/chip_row.h"
#include "views/list_texts.h"
#include "views/list_toolbar.h"

#include <QVBoxLayout>

namespace proviantor {

StockTab::StockTab(const PlanState& state, CategoryChoice chosen_chip, QWidget* parent)
    : QWidget(parent), state_(state), model_(new StockListModel(state, this)) {
    auto* outer = kit::bare_layout<QVBoxLayout>(this);
    // Created before the toolbar, which receives it, but added to the layout after it.
    chip_row = new ChipRow(this, chosen_chip);
    build_toolbar(outer);
    kit::add_padded(outer, chip_row, 8, 0, 8, 6);

    stock_list_area = new kit::Frame(this, 12, kit::SCROLL_BG);
    auto* inset = new QVBoxLayout(stock_list_area);
    // Clear of the rounded corners.
    const int corner = kit::Theme::instance().px(stock_list_area->corner_radius() / 3 + 2);
    inset->setContentsMargins(corner, corner, corner, corner);
    list = new kit::ListTable(stock_list_area);
    list->setAccessibleName(QStringLiteral("Vorräte"));
    list->set_columns(model_->columns());
    list->setModel(model_);
    inset->addWidget(list);
    kit::add_padded(outer, stock_list_area, 8, 0, 8, 10, 1);
    // Amount edits pass straight through: the item id and the text go on as stock_committed.
    connect(model_, &FoodListModel::field_committed, this, &StockTab::stock_committed);
    connect(model_, &FoodListModel::cell_committed, this,
            [this](const std::string& id, int, kit::CellKind kind, const QString& text) {
                // Of the cell commits, only those in Date cells are forwarded here.
                if (kind == kit::CellKind::Date) emit date_committed(id, text);
            });
    connect(model_, &FoodListModel::pressed, this, [this](const std::string& id, kit::CellKind kind) {
        if (kind == kit::CellKind::UnitButton) emit unit_clicked(id);
        if (kind == kit::CellKind::DeleteButton) emit delete_clicked(id);
        // The LinkButton is the Date cell of a food stored in packs.
        if (kind == kit::CellKind::LinkButton) emit packs_requested(id);
    });
    // The tab joins the parent's layout if there is one; otherwise the caller places it.
    if (parent && parent->layout()) parent->layout()->addWidget(this);
}

void StockTab::build_toolbar(QBoxLayout* outer) {
    auto* bar = new QWidget(this);
    const ListToolbar tools = build_list_toolbar(bar, 280, ToolbarOrder::PrintThenAdd, chip_row);
    // The margins are set on the layout that the builder made for bar.
    kit::set_unit_margins(bar->layout(), 8, 10, 8, 4);
    outer->addWidget(bar);
    search_entry = tools.search;
    print_button = tools.print;
    add_button = tools.add;
    connect(search_entry, &QLineEdit::textChanged, this, &StockTab::search_changed);
    connect(print_button, &QPushButton::clicked, this, &StockTab::print_requested);
    connect(add_button, &QPushButton::clicked, this, &StockTab::add_requested);
}

QString StockTab::search_text() const { return search_entry->text(); }

void StockTab::render_list(ShownFoods foods, const kit::RowPalette& colors) {
    list->set_looks(colors, state_.font_scale());
    model_->show_grouped(std::move(foods));
}

void StockTab::redraw_row(const std::string& item_id) {
    const FoodItem* item = model_->item(item_id);
    // An id that the model does not list is ignored.
    if (!item) return;
    // Sets the field from the state's stock text, then redraws the dates of the same row.
    model_->set_field_text(item_id, stock_text(state_, *item));
    redraw_dates(item_id);
}

void StockTab::redraw_dates(const std::string& item_id) {
    // The typed Date text is dropped before the redraw, so the cell shows what the model draws
    // from the state.
    model_->drop_typed(item_id, FoodListModel::WHOLE, kit::CellKind::Date);
    model_->redraw(item_id);
}

// Keeps the table's current font scale, unlike render_list; the rows are not rebuilt.
void StockTab::recolor(const kit::RowPalette& colors) { list->set_looks(colors, list->font_scale()); }

}  // namespace proviantor
