/*
 * Builds the widgets of one row of the stock list or of the shopping list as a horizontal run of
 * cells, and repaints a row that was built before in new colours. A stock row holds the name, the
 * calories, the amount field, the unit button and then a delete button or a spacer. A shopping row
 * puts a check box first and shows a hint in place of the calories. The row's frame palette
 * colours most of the row, but the muted label, the check box and the pseudo buttons are coloured
 * on their own, so recolor_row must touch each of them again. The actions arrive already bound to
 * the row's food, and the builders only connect them.
 */
#include "list_rows.h"

#include "constants.h"
#include "list_texts.h"
#include "pseudo_controls.h"
#include "row_widgets.h"
#include "units.h"

#include <QHBoxLayout>
#include <QLabel>

namespace proviantor {

namespace {

// Cell paddings of the plain rows, pixels.
constexpr int FIRST_PAD_LEFT = 12;
constexpr int FIRST_PAD_RIGHT = 6;
constexpr int FIRST_PAD_Y = 8;
// Each cell counts CELL_PAD on both sides, so two middle cells lie 2 × 6 = 12 px apart, and the
// cell after the first lies 6 + 6 = 12 px from it.
constexpr int CELL_PAD = 6;
// A shopping row's name sits closer to its neighbours: 6 + 4 = 10 px after the box and 4 + 6 = 10
// px before the hint.
constexpr int NAME_PAD_SHOPPING = 4;
constexpr int LAST_PAD_RIGHT = 12;
constexpr int SPACER_WIDTH = 32;

// Children take the row's colours from the row frame's palette; the secondary label has its own.
void apply_row_palette(QWidget* row, const kit::RowPalette& colors) {
    // Window and WindowText colour the frame and its labels; Base and Text colour the amount
    // field.
    QPalette p = row->palette();
    p.setColor(QPalette::Window, colors.bg);
    p.setColor(QPalette::WindowText, colors.fg);
    p.setColor(QPalette::Base, colors.entry_bg);
    p.setColor(QPalette::Text, colors.fg);
    row->setPalette(p);
    row->update();
}

// A palette that a child sets for itself is not replaced when the row's palette changes, so both
// the background and the muted colour must be set again on each recolouring.
void apply_muted(QLabel* label, const kit::RowPalette& colors) {
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colors.bg);
    p.setColor(QPalette::WindowText, colors.muted);
    label->setPalette(p);
}

QHBoxLayout* row_layout(RowFrame* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(RowFrame::PAD_X, RowFrame::PAD_Y, RowFrame::PAD_X, RowFrame::PAD_Y);
    // No spacing of its own: each gap between cells is an explicit addSpacing below.
    layout->setSpacing(0);
    return layout;
}

QString food_name(const FoodItem& item) { return QString::fromStdString(item.name); }

RowEntry* amount_entry(RowFrame* row, const QString& spoken_name, double scale, const QString& text,
                       const std::function<void(const QString&)>& commit) {
    auto* entry = new RowEntry(row, kit::_tk_font(scale, 13), 9);
    if (!text.isEmpty()) entry->setText(text);  // a new field is empty already
    entry->setAccessibleName(spoken_name);
    // The entry is the context of the connection, so the connection ends with the entry. The text
    // is read when the field commits, not when the row is built. Without a commit action the field
    // stays unconnected.
    if (commit) QObject::connect(entry, &RowEntry::committed, entry, [entry, commit] { commit(entry->text()); });
    return entry;
}

kit::PseudoButton* unit_button(RowFrame* row, const PlanState& state, const FoodItem& item,
                               const kit::RowPalette& colors, const std::function<void()>& action) {
    // Only a food with exactly two unit options marks its button as switchable and gets the
    // tooltip about switching.
    const bool two_units = item_unit_options(item).size() == 2;
    kit::PseudoButton* button = kit::_pseudo_button(row, QString::fromStdString(item_display_unit(state, item)),
                                                    action, colors, state.font_scale(), 4, std::nullopt, two_units);
    button->set_spoken_prefix(QStringLiteral("Einheit von ") + food_name(item) + QStringLiteral(": "));
    button->setToolTip(two_units ? QStringLiteral("Einheit wechseln") : QStringLiteral("Einheit"));
    return button;
}

// The delete button of a user's food, or the spacer that keeps built-in rows in line with it.
template <class Row>
void add_last_cell(Row& rec, QHBoxLayout* layout, const FoodItem& item, const kit::RowPalette& colors,
                   double scale, const std::function<void()>& remove) {
    if (item.isCustom) {
        // A user's food gets a delete button in the row's bad colour.
        rec.delete_btn = kit::_pseudo_button(rec.row, QStringLiteral("✕"), remove, colors, scale, 3, colors.bad);
        rec.delete_btn->setAccessibleName(food_name(item) + QStringLiteral(" löschen"));
        rec.delete_btn->setToolTip(QStringLiteral("Löschen"));
        layout->addWidget(rec.delete_btn, 0, Qt::AlignVCenter);
    } else {
        rec.spacer = new QFrame(rec.row);
        rec.spacer->setFixedSize(SPACER_WIDTH, 1);  // transparent: the row's colour shows through
        layout->addWidget(rec.spacer, 0, Qt::AlignVCenter);
    }
    layout->addSpacing(LAST_PAD_RIGHT);
    // The stretch after the last padding takes any extra width, so the cells stay packed to the
    // left.
    layout->addStretch(1);
}

}  // namespace

std::unique_ptr<StockRow> build_stock_row(QWidget* parent, const PlanState& state, const FoodItem& item,
                                          const kit::RowPalette& colors, const RowActions& actions, double scale) {
    auto rec = std::make_unique<StockRow>();
    rec->id = item.id;
    rec->row = new RowFrame(parent);
    apply_row_palette(rec->row, colors);
    QHBoxLayout* layout = row_layout(rec->row);

    layout->addSpacing(FIRST_PAD_LEFT);
    rec->name_lbl = fixed_width_label(rec->row, row_name_text(item), kit::_tk_font(scale, 13), 34);
    rec->name_lbl->setContentsMargins(0, FIRST_PAD_Y, 0, FIRST_PAD_Y);
    layout->addWidget(rec->name_lbl);
    layout->addSpacing(FIRST_PAD_RIGHT + CELL_PAD);

    rec->kcal_lbl = fixed_width_label(rec->row, calorie_text(state, item), kit::_tk_font(scale, 12), 20);
    apply_muted(rec->kcal_lbl, colors);
    layout->addWidget(rec->kcal_lbl);
    layout->addSpacing(2 * CELL_PAD);

    // The field shows the stock text as the state gives it at build time. Its spoken name is the
    // bare food name here, while a shopping row adds a prefix.
    rec->entry = amount_entry(rec->row, food_name(item), scale, stock_text(state, item), actions.commit);
    layout->addWidget(rec->entry, 0, Qt::AlignVCenter);
    layout->addSpacing(2 * CELL_PAD);

    rec->unit_btn = unit_button(rec->row, state, item, colors, actions.unit);
    layout->addWidget(rec->unit_btn, 0, Qt::AlignVCenter);
    layout->addSpacing(CELL_PAD);

    add_last_cell(*rec, layout, item, colors, scale, actions.remove);
    return rec;
}

std::unique_ptr<ShoppingRow> build_shopping_row(QWidget* parent, const PlanState& state, const FoodItem& item,
                                                const kit::RowPalette& colors, const RowActions& actions,
                                                double scale) {
    auto rec = std::make_unique<ShoppingRow>();
    rec->id = item.id;
    rec->row = new RowFrame(parent);
    apply_row_palette(rec->row, colors);
    QHBoxLayout* layout = row_layout(rec->row);

    layout->addSpacing(FIRST_PAD_LEFT);
    // The tick is read from the state once, at build time. recolor_row draws the box from this
    // copy, not from the state.
    rec->checked = state.selected(item.id);
    rec->cb = new kit::PseudoCheckBox(rec->row, colors, scale);
    rec->cb->setAccessibleName(food_name(item));
    rec->cb->setToolTip(QStringLiteral("Auf die Einkaufsliste"));
    kit::_set_checkbox_state(rec->cb, colors, rec->checked);
    // The box is the connection's context, so the connection goes when the box goes.
    if (actions.tick) QObject::connect(rec->cb, &kit::PseudoCheckBox::activated, rec->cb, actions.tick);
    layout->addWidget(rec->cb, 0, Qt::AlignVCenter);
    // The box's cell sets the row's height, as the name does in a stock row.
    layout->addSpacing(FIRST_PAD_RIGHT + NAME_PAD_SHOPPING);
    // For example, a box 20 px high gives a row at least 20 + 2 × 8 + 2 × PAD_Y px high.
    rec->row->setMinimumHeight(rec->cb->sizeHint().height() + 2 * (FIRST_PAD_Y + RowFrame::PAD_Y));

    rec->name_lbl = fixed_width_label(rec->row, row_name_text(item), kit::_tk_font(scale, 13), 30);
    layout->addWidget(rec->name_lbl);
    layout->addSpacing(NAME_PAD_SHOPPING + CELL_PAD);

    rec->hint_lbl = fixed_width_label(rec->row, hint_text(state, item), kit::_tk_font(scale, 12), 26);
    apply_muted(rec->hint_lbl, colors);
    layout->addWidget(rec->hint_lbl);
    layout->addSpacing(2 * CELL_PAD);

    // The field shows the amount as the state draws it at build time.
    rec->entry = amount_entry(rec->row, QStringLiteral("Einkaufsmenge von ") + food_name(item), scale,
                              drawn_amount_text(state, item), actions.commit);
    layout->addWidget(rec->entry, 0, Qt::AlignVCenter);
    layout->addSpacing(2 * CELL_PAD);

    rec->unit_btn = unit_button(rec->row, state, item, colors, actions.unit);
    layout->addWidget(rec->unit_btn, 0, Qt::AlignVCenter);
    layout->addSpacing(CELL_PAD);

    add_last_cell(*rec, layout, item, colors, scale, actions.remove);
    return rec;
}

void recolor_row(StockRow& row, const kit::RowPalette& colors) {
    // Repeats the builder's colouring steps on a row whose widgets exist.
    apply_row_palette(row.row, colors);
    apply_muted(row.kcal_lbl, colors);
    kit::_recolor_pseudo_button(row.unit_btn, colors);
    kit::_recolor_pseudo_button(row.delete_btn, colors);
}

void recolor_row(ShoppingRow& row, const kit::RowPalette& colors) {
    apply_row_palette(row.row, colors);
    // The box is drawn from the record's checked flag, so a tick changed since the build shows
    // only if the record was updated as well.
    kit::_set_checkbox_state(row.cb, colors, row.checked);
    apply_muted(row.hint_lbl, colors);
    kit::_recolor_pseudo_button(row.unit_btn, colors);
    kit::_recolor_pseudo_button(row.delete_btn, colors);
}

}  // namespace proviantor
