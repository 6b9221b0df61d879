/*
 * Builds the settings dialog's calorie list. KcalListModel lays out every shown food under its
 * category in three columns: name, kcal field and reset button. On each rebuild it stores each
 * food's current kcal text by id, and the fields draw those texts. KcalList puts the model into a
 * ListTable inside a rounded frame. It turns the model's field commits and reset presses into its
 * committed, refused and reset_requested signals, so storing is left to whoever listens. The state
 * is held by reference, so it must outlive the list.
 */
#include "settings/kcal_list.h"

#include "kit/list_table.h"
#include "model/bounds.h"
#include "model/calculations.h"
#include "model/number_text.h"

#include <QVBoxLayout>

namespace proviantor {

namespace {

constexpr int LEAST_ROWS = 8;
constexpr int CELL_PAD_Y = 1;  // the rows stand close, on the list's own colour

QString kcal_text(const PlanState& state, const FoodItem& item) {
    return QString::fromStdString(fmt_num(item_kcal(state, item).value));
}

}  // namespace

std::optional<Num> kcal_entry_value(const QString& text) {
    const double value = parse_decimal_entry(text.toStdString());
    // Any value for which value > 0 is false, including zero, negatives and NaN, becomes the whole
    // 0 before the bound check. Only positive numbers can be refused: "-5" gives whole 0.
    if (!(value > 0)) return Num::whole(0);
    if (!within_bound(value, Bound::Kcal)) return std::nullopt;
    return Num::real(value);
}

KcalListModel::KcalListModel(const PlanState& state, QObject* parent)
    : FoodListModel(state, {{kit::CellKind::Name, 34}, {kit::CellKind::Amount, 8, 1}, {kit::CellKind::ResetButton, 3, 1}},
                    parent) {
    set_column_names({QStringLiteral("Lebensmittel"), QStringLiteral("Kalorienwert"), QStringLiteral("Zurücksetzen")});
}

void KcalListModel::rebuild() {
    ShownFoods foods = shown_foods(state_, std::nullopt, std::nullopt);
    built_values_.clear();
    // The texts are taken once per rebuild, so a field keeps the value of that moment until the
    // next rebuild, even if the state changes meanwhile.
    for (const FoodItem* item : foods.items) built_values_[item->id] = kcal_text(state_, *item);
    show_by_category(std::move(foods));
}

QVariant KcalListModel::food_data(const FoodItem& item, int, kit::CellKind kind, int role) const {
    const QString name = QString::fromStdString(item.name);
    switch (kind) {
    case kit::CellKind::Name:
        return role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole ? QVariant(name)
                                                                                                    : QVariant();
    case kit::CellKind::Amount:
        return role == Qt::AccessibleTextRole ? QVariant(QStringLiteral("Kalorienwert von ") + name) : QVariant();
    case kit::CellKind::ResetButton:
        return kit::button_cell_data(role, QStringLiteral("↺"),
                                     QStringLiteral("Kalorienwert von ") + name + QStringLiteral(" zurücksetzen"),
                                     QStringLiteral("Eingebauten Wert wiederherstellen"));
    default:
        return {};
    }
}

QString KcalListModel::drawn_field_text(const FoodItem& item, int, kit::CellKind) const {
    const auto built = built_values_.find(item.id);
    // A food with no stored text, such as one asked for before the first rebuild, is computed from
    // the current state instead.
    return built == built_values_.end() ? kcal_text(state_, item) : built->second;
}

QString KcalListModel::row_summary(const FoodItem& item, int) const {
    // Example: a food "Reis" with unit "g" and field text "350" gives "Reis: 350 kcal je 100 g".
    return QString::fromStdString(item.name) + QStringLiteral(": ") + field_text(item.id) +
           QStringLiteral(" kcal je 100 ") + QString::fromStdString(item.unit);
}

KcalList::KcalList(QWidget* parent, const PlanState& state)
    : kit::Frame(parent, 10), state_(state), model_(new KcalListModel(state, this)), table_(new kit::ListTable(this)) {
    auto* layout = new QVBoxLayout(this);
    // Keeps the rows clear of the rounded corners.
    layout->setContentsMargins(8, 0, 8, 8);
    table_->setAccessibleName(QStringLiteral("Kalorienwerte"));
    table_->set_columns(model_->columns());
    table_->set_cell_pad_y(CELL_PAD_Y);
    table_->set_least_rows(LEAST_ROWS);
    table_->setModel(model_);
    layout->addWidget(table_);
    connect(model_, &FoodListModel::field_committed, this, &KcalList::commit);
    connect(model_, &FoodListModel::pressed, this, [this](const std::string& id, kit::CellKind kind) {
        // Presses on any other cell kind are ignored here.
        if (kind == kit::CellKind::ResetButton) reset(id);
    });
}

const kit::RowPalette& KcalList::row_palette() const { return table_->row_palette(); }

void KcalList::rebuild() {
    const kit::RowPalette palette = kit::current_row_palette();
    // The frame's fill takes the row palette's background, so the frame and the rows share one
    // colour.
    set_fg_color(kit::Color(palette.bg.name()));
    table_->set_looks(palette, state_.font_scale());
    // The model is rebuilt after the table gets its palette and font scale, which are read from
    // the state at this moment.
    model_->rebuild();
}

void KcalList::commit(const std::string& item_id, const QString& text) {
    const std::optional<Num> value = kcal_entry_value(text);
    if (!value) {
        // Over the bound: the stored value stays, and the field shows it again.
        if (const FoodItem* item = model_->item(item_id)) model_->set_field_text(item_id, kcal_text(state_, *item));
        emit refused();
        return;
    }
    // An accepted entry leaves the field showing the text as typed, and the listener stores the
    // value.
    emit committed(item_id, *value);
}

void KcalList::reset(const std::string& item_id) {
    const FoodItem* item = model_->item(item_id);
    // An id the model does not know changes nothing and emits no signal.
    if (!item) return;
    // The field shows the food's built-in kcal100 rather than item_kcal from the state, before the
    // signal, as the header promises listeners.
    model_->set_field_text(item_id, QString::fromStdString(fmt_num(item->kcal100.value)));
    emit reset_requested(item_id);
}

}  // namespace proviantor
