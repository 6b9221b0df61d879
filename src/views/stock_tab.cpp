#include "stock_tab.h"

#include "button.h"
#include "calculations.h"
#include "chip_row.h"
#include "combo_box.h"
#include "constants.h"
#include "entry.h"
#include "flow_layout.h"
#include "frame.h"
#include "layout_units.h"
#include "list_table.h"
#include "list_texts.h"
#include "palette.h"
#include "theme.h"

#include <QVBoxLayout>

namespace proviantor {

StockTab::StockTab(const PlanState& state, const QString& chosen_chip, QWidget* parent)
    : QWidget(parent), state_(state), model_(new StockListModel(state, this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    chip_row = new ChipRow(this, chosen_chip);
    build_toolbar(outer);
    kit::add_padded(outer, chip_row, 8, 0, 8, 6);

    vorraete_scroll = new kit::Frame(this, 12, kit::SCROLL_BG);
    auto* inset = new QVBoxLayout(vorraete_scroll);
    // Clear of the rounded corners.
    const int corner = kit::Theme::instance().px(vorraete_scroll->corner_radius() / 3 + 2);
    inset->setContentsMargins(corner, corner, corner, corner);
    list = new kit::ListTable(vorraete_scroll);
    list->setAccessibleName(QStringLiteral("Vorräte"));
    list->set_columns(model_->columns());
    list->setModel(model_);
    inset->addWidget(list);
    kit::add_padded(outer, vorraete_scroll, 8, 0, 8, 10, 1);
    connect(model_, &FoodListModel::field_committed, this, &StockTab::stock_committed);
    connect(model_, &FoodListModel::cell_committed, this,
            [this](const std::string& id, int, kit::CellKind kind, const QString& text) {
                if (kind == kit::CellKind::Date) emit date_committed(id, text);
            });
    connect(model_, &FoodListModel::pressed, this, [this](const std::string& id, kit::CellKind kind) {
        if (kind == kit::CellKind::UnitButton) emit unit_clicked(id);
        if (kind == kit::CellKind::DeleteButton) emit delete_clicked(id);
        if (kind == kit::CellKind::LinkButton) emit packs_requested(id);
    });
    if (parent && parent->layout()) parent->layout()->addWidget(this);
}

void StockTab::build_toolbar(QBoxLayout* outer) {
    // The buttons stand at the right; where the line is too narrow, the search field narrows and
    // then the buttons move onto a line of their own.
    auto* bar = new QWidget(this);
    auto* row = new kit::FlowLayout(bar);
    kit::set_unit_margins(row, 8, 10, 8, 4);
    row->set_unit_gaps(6, 6);

    search_entry = new kit::Entry(bar, QStringLiteral("🔍 Lebensmittel suchen…"));
    search_entry->set_width(280).set_corner_radius(8).set_shrinkable(true);
    row->addWidget(search_entry);
    row->add_stretch();

    print_button = new kit::Button(QStringLiteral("🖨️ Drucken (A4)"), bar);
    print_button->set_width(150).set_corner_radius(8).set_compact_text(QStringLiteral("🖨️"));
    row->addWidget(print_button);

    add_button = new kit::Button(QStringLiteral("＋ Lebensmittel"), bar);
    add_button->set_width(160).set_corner_radius(8).set_compact_text(QStringLiteral("＋"));
    add_button->set_fg_color(kit::Color(palette::ACCENT)).set_hover_color(kit::Color(palette::ACCENT_HOVER));
    row->addWidget(add_button);
    // While the chips are folded: last, so that the buttons keep the first line beside the search.
    row->addWidget(chip_row->drop_down_box());
    outer->addWidget(bar);
    kit::compact_when_narrow(bar, {print_button, add_button});
    QWidget::setTabOrder(add_button, chip_row->drop_down());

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
    if (!item) return;
    model_->set_field_text(item_id, stock_text(state_, *item));
    redraw_dates(item_id);
}

void StockTab::redraw_dates(const std::string& item_id) {
    model_->drop_typed(item_id, FoodListModel::WHOLE, kit::CellKind::Date);
    model_->redraw(item_id);
}

void StockTab::recolor(const kit::RowPalette& colors) { list->set_looks(colors, list->font_scale()); }

}  // namespace proviantor
