#include "stock_tab.h"

#include "button.h"
#include "calculations.h"
#include "chip_row.h"
#include "constants.h"
#include "entry.h"
#include "flow_layout.h"
#include "gentle_scrollable_frame.h"
#include "layout_units.h"
#include "list_sections.h"
#include "list_texts.h"
#include "pseudo_controls.h"
#include "row_widgets.h"
#include "units.h"

#include <QLabel>
#include <QVBoxLayout>

namespace proviantor {

namespace {

QBoxLayout* padded(QBoxLayout* outer, QWidget* widget, double left, double top, double right, double bottom,
                   int stretch = 0) {
    auto* holder = new QVBoxLayout;
    kit::set_unit_margins(holder, left, top, right, bottom);
    holder->addWidget(widget);
    outer->addLayout(holder, stretch);
    return holder;
}

}  // namespace

StockTab::StockTab(const PlanState& state, const QString& chosen_chip, QWidget* parent)
    : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    build_toolbar(outer);

    chip_row = new ChipRow(this, chosen_chip);
    padded(outer, chip_row, 8, 0, 8, 6);

    vorraete_scroll = new kit::GentleScrollableFrame(this, 12);
    padded(outer, vorraete_scroll, 8, 0, 8, 10, 1);
    QVBoxLayout* host = vorraete_scroll->content_layout();
    host->addStretch(1);
    body_ = std::make_unique<ListBody>(host);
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
    print_button->set_width(150).set_corner_radius(8);
    row->addWidget(print_button);

    add_button = new kit::Button(QStringLiteral("＋ Lebensmittel"), bar);
    add_button->set_width(160).set_corner_radius(8);
    add_button->set_fg_color(kit::Color(kit::ACCENT)).set_hover_color(kit::Color(kit::ACCENT_HOVER));
    row->addWidget(add_button);
    outer->addWidget(bar);

    connect(search_entry, &QLineEdit::textChanged, this, &StockTab::search_changed);
    connect(print_button, &QPushButton::clicked, this, &StockTab::print_requested);
    connect(add_button, &QPushButton::clicked, this, &StockTab::add_requested);
}

QString StockTab::search_text() const { return search_entry->text(); }

void StockTab::render_list(ShownFoods foods, const kit::RowPalette& colors) {
    kit::LazyList* list = body_->renew([this](std::size_t position) { return rows_.make(position); },
                                       [this](std::size_t position) { rows_.drop(position); });
    colors_ = colors;
    font_scale_ = state_.font_scale();
    rows_.start(list, [this](QWidget* parent, const FoodItem& item, const StockRow&) {
        const std::string id = item.id;
        RowActions actions;
        actions.commit = [this, id](const QString& text) { emit stock_committed(id, text); };
        actions.unit = [this, id] { emit unit_clicked(id); };
        actions.remove = [this, id] { emit delete_clicked(id); };
        return build_stock_row(parent, state_, item, colors_, actions, font_scale_);
    }, std::move(foods.own_foods));
    if (foods.items.empty()) {
        add_no_results_label(list, HeadingBackground::ListColor);
        body_->show_new();
        return;
    }
    rows_.reserve(foods.items.size());
    fill_grouped_list(list, foods.items, HeadingBackground::ListColor,
                      [&](const FoodItem& item) { rows_.add(item, StockRow{}); });
    body_->show_new();
}

void StockTab::redraw_row(const std::string& item_id) {
    StockRow* row = rows_.record(item_id);
    if (!row) return;
    auto item = get_item(state_, item_id);
    if (!item) return;
    rows_.set_entry_text(item_id, stock_text(state_, *item));
    if (!row->row) return;  // the other texts are drawn from the state when the row is made
    row->unit_btn->setText(QString::fromStdString(item_display_unit(state_, *item)));
    row->kcal_lbl->setText(calorie_text(state_, *item));
}

void StockTab::recolor(const kit::RowPalette& colors) {
    colors_ = colors;
    rows_.for_each_record([&](StockRow& row) {
        if (row.row) recolor_row(row, colors);
    });
}

}  // namespace proviantor
