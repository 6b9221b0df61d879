/*
 * Supplies the stock list's cells to FoodListModel, and provides unit_and_delete_data, which the
 * shopping list shares. The Date column changes into a LinkButton cell when the food's stock is in
 * the Packs form with at least one pack. cell_kind_at makes that switch and food_data answers for
 * both kinds; the button shows the first pack's date, and the stock tab turns a press on it into
 * packs_requested. Where columns fold under the name, the Name cell carries the calorie and date
 * lines as details. The state word comes from the food plan for today.
 */
#include "views/stock_list_model.h"

#include "model/best_before.h"
#include "model/calculations.h"
#include "model/units.h"
#include "views/best_before_texts.h"
#include "views/list_texts.h"
#include "views/qstring_of.h"

namespace proviantor {

namespace {

// The Packs form alone is not enough: with an empty pack list, the plain date field stays.
bool has_packs(const StockDates& dates) { return dates.form == StockDates::Form::Packs && !dates.packs.empty(); }

QString earliest_date_text(const StockDates& dates) {
    // The front pack's date is used in either form; with no packs the text is empty.
    return dates.packs.empty() ? QString() : QString::fromStdString(german_date_text(dates.packs.front().date));
}

// The state of the food's stock today, as "Haltbarkeit" shows it; none without stock.
QString state_word(const PlanState& state, const FoodItem& item, std::optional<Urgency>* urgency = nullptr) {
    // Zero or negative stock gives an empty word and leaves urgency unset.
    if (!(item_stock(state, item).value > 0)) return QString();
    // today() is read on every call, so the word can change from one day to the next without any
    // change to the state.
    const FoodPlan plan = food_plan(state, item, today());
    if (urgency) *urgency = plan.urgency;
    return urgency_text(plan);
}

// Where the date's columns fold under the name: "mindestens haltbar bis 30.06.2027 · bald anfangen".
QString dates_in_words(const PlanState& state, const FoodItem& item) {
    const StockDates dates = stock_dates(state, item);
    // Without any pack there is no date, and so no detail line, even when a state word exists.
    if (dates.packs.empty()) return QString();
    QString text = QStringLiteral("mindestens haltbar bis ") + earliest_date_text(dates);
    if (const QString word = state_word(state, item); !word.isEmpty()) text += QStringLiteral(" · ") + word;
    return text;
}

}  // namespace

StockListModel::StockListModel(const PlanState& state, QObject* parent)
    : FoodListModel(state,
                    {{kit::CellKind::Name, 34},
                     {kit::CellKind::Secondary, 20},
                     {kit::CellKind::Amount, 9, 1},
                     {kit::CellKind::UnitButton, 4, 1},
                     {kit::CellKind::Date, 10, 1},
                     {kit::CellKind::StateWord, 13, 1},
                     {kit::CellKind::DeleteButton, 3}},
                    parent) {
    set_column_names({QStringLiteral("Lebensmittel"), QStringLiteral("Kalorien"), QStringLiteral("Vorrat"),
                      QStringLiteral("Einheit"), QStringLiteral("Mindestens haltbar bis"), QStringLiteral("Zustand"),
                      QStringLiteral("Löschen")});
}

kit::CellKind StockListModel::cell_kind_at(int row, int column) const {
    const kit::CellKind kind = FoodListModel::cell_kind_at(row, column);
    // Only the Date column can change its kind. A row with no item keeps Date.
    if (kind != kit::CellKind::Date) return kind;
    const FoodItem* item = item_at(row);
    return item && has_packs(stock_dates(state_, *item)) ? kit::CellKind::LinkButton : kind;
}

QVariant unit_and_delete_data(const PlanState& state, const FoodItem& item, kit::CellKind kind, int role) {
    if (kind == kit::CellKind::UnitButton) {
        // The unit can be switched only when the food offers exactly two units; with any other
        // count the button shows but is disabled.
        const bool two_units = item_unit_options(item).size() == 2;
        const QString unit = QString::fromStdString(item_display_unit(state, item));
        switch (role) {
        case Qt::DisplayRole:
            return unit;
        case kit::ButtonEnabledRole:
            return two_units;
        case Qt::AccessibleTextRole:
            return QStringLiteral("Einheit von ") + qs(item.name) + QStringLiteral(": ") + unit;
        case Qt::ToolTipRole:
            return two_units ? QStringLiteral("Einheit wechseln") : QStringLiteral("Einheit");
        default:
            return {};
        }
    }
    if (kind == kit::CellKind::DeleteButton) {
        // A built-in food gets a disabled cell with no text, explained only in its accessible
        // text.
        if (!item.isCustom) {
            if (role == Qt::AccessibleTextRole) return qs(item.name) + QStringLiteral(": eingebaut, nicht löschbar");
            return role == kit::ButtonEnabledRole ? QVariant(false) : QVariant();
        }
        return kit::button_cell_data(role, QStringLiteral("✕"), qs(item.name) + QStringLiteral(" löschen"),
                                     QStringLiteral("Löschen"));
    }
    return {};
}

QVariant StockListModel::food_data(const FoodItem& item, int, kit::CellKind kind, int role) const {
    switch (kind) {
    case kit::CellKind::Name:
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
            return row_name_text(item);
        // Two detail lines: the calorie text and the date words, which are empty without packs.
        if (role == kit::DetailRole) return QStringList{calorie_text(state_, item), dates_in_words(state_, item)};
        if (role == kit::DetailFoldRole) return QVariantList{1, 2};
        return {};
    case kit::CellKind::Secondary:
        return role == Qt::DisplayRole ? QVariant(calorie_text(state_, item)) : QVariant();
    case kit::CellKind::Amount:
        return role == Qt::AccessibleTextRole ? QVariant(QStringLiteral("Vorrat von ") + qs(item.name)) : QVariant();
    case kit::CellKind::Date:
        return date_field_data(role, QStringLiteral("MHD"), qs(item.name));
    case kit::CellKind::LinkButton:
        switch (role) {
        case Qt::DisplayRole:
            // This kind is reached only through the switch in cell_kind_at, so the food has at
            // least one pack here.
            return earliest_date_text(stock_dates(state_, item));
        case kit::ButtonEnabledRole:
            return true;
        case Qt::AccessibleTextRole:
            return QStringLiteral("Mindestens haltbar bis: ") + qs(item.name) + QStringLiteral(", früheste Packung ") +
                   earliest_date_text(stock_dates(state_, item));
        case Qt::ToolTipRole:
            return QStringLiteral("Die Packungen unter „Haltbarkeit“ zeigen");
        default:
            return {};
        }
    case kit::CellKind::StateWord: {
        std::optional<Urgency> urgency;
        const QString word = state_word(state_, item, &urgency);
        if (role == Qt::DisplayRole) return word;
        // Colour is given only when there is stock, since urgency stays unset otherwise.
        if (role == kit::TextColorRole && urgency) return urgency_color(*urgency, kit::current_row_palette());
        return {};
    }
    default:
        return unit_and_delete_data(state_, item, kind, role);
    }
}

QString StockListModel::drawn_field_text(const FoodItem& item, int, kit::CellKind kind) const {
    // Every field other than Date shows the stock amount. The Date field shows a date only in the
    // Whole form; in the Packs form the cell is a button, and any other form leaves the field
    // empty.
    if (kind != kit::CellKind::Date) return stock_text(state_, item);
    const StockDates dates = stock_dates(state_, item);
    return dates.form == StockDates::Form::Whole ? earliest_date_text(dates) : QString();
}

QString StockListModel::row_summary(const FoodItem& item, int) const {
    // An empty field reads as "kein Vorrat", for example "Reis: kein Vorrat, " followed by the
    // calorie text.
    const QString amount = field_text(item.id);
    const QString unit = QString::fromStdString(item_display_unit(state_, item));
    QString summary = row_name_text(item) + QStringLiteral(": ") +
                      (amount.isEmpty() ? QStringLiteral("kein Vorrat") : amount + QLatin1Char(' ') + unit) +
                      QStringLiteral(", ") + calorie_text(state_, item);
    const StockDates dates = stock_dates(state_, item);
    // The wording tells a single date apart from the earliest of several packs.
    if (!dates.packs.empty())
        summary += (has_packs(dates) ? QStringLiteral(", früheste Packung mindestens haltbar bis ")
                                     : QStringLiteral(", mindestens haltbar bis ")) +
                   earliest_date_text(dates);
    if (const QString word = state_word(state_, item); !word.isEmpty()) summary += QStringLiteral(", ") + word;
    return summary;
}

}  // namespace proviantor
