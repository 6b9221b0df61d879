#include "stock_list_model.h"

#include "list_texts.h"
#include "units.h"

namespace proviantor {

namespace {

QString name_of(const FoodItem& item) { return QString::fromStdString(item.name); }

}  // namespace

StockListModel::StockListModel(const PlanState& state, QObject* parent)
    : FoodListModel(state,
                    {{kit::CellKind::Name, 34},
                     {kit::CellKind::Secondary, 20, true},
                     {kit::CellKind::Amount, 9},
                     {kit::CellKind::UnitButton, 4},
                     {kit::CellKind::DeleteButton, 3}},
                    parent) {}

QVariant unit_and_delete_data(const PlanState& state, const FoodItem& item, kit::CellKind kind, int role) {
    if (kind == kit::CellKind::UnitButton) {
        const bool two_units = item_unit_options(item).size() == 2;
        const QString unit = QString::fromStdString(item_display_unit(state, item));
        switch (role) {
        case Qt::DisplayRole:
            return unit;
        case kit::ButtonEnabledRole:
            return two_units;
        case Qt::AccessibleTextRole:
            return QStringLiteral("Einheit von ") + name_of(item) + QStringLiteral(": ") + unit;
        case Qt::ToolTipRole:
            return two_units ? QStringLiteral("Einheit wechseln") : QStringLiteral("Einheit");
        default:
            return {};
        }
    }
    if (kind == kit::CellKind::DeleteButton) {
        if (!item.isCustom) return role == kit::ButtonEnabledRole ? QVariant(false) : QVariant();
        switch (role) {
        case Qt::DisplayRole:
            return QStringLiteral("✕");
        case kit::ButtonEnabledRole:
            return true;
        case Qt::AccessibleTextRole:
            return name_of(item) + QStringLiteral(" löschen");
        case Qt::ToolTipRole:
            return QStringLiteral("Löschen");
        default:
            return {};
        }
    }
    return {};
}

QVariant StockListModel::food_data(const FoodItem& item, int, kit::CellKind kind, int role) const {
    switch (kind) {
    case kit::CellKind::Name:
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
            return row_name_text(item);
        if (role == kit::DetailRole) return QStringList{calorie_text(state_, item)};
        return {};
    case kit::CellKind::Secondary:
        return role == Qt::DisplayRole ? QVariant(calorie_text(state_, item)) : QVariant();
    case kit::CellKind::Amount:
        return role == Qt::AccessibleTextRole ? QVariant(QStringLiteral("Vorrat von ") + name_of(item)) : QVariant();
    default:
        return unit_and_delete_data(state_, item, kind, role);
    }
}

QString StockListModel::drawn_field_text(const FoodItem& item, int) const { return stock_text(state_, item); }

QString StockListModel::row_summary(const FoodItem& item, int) const {
    const QString amount = field_text(item.id);
    const QString unit = QString::fromStdString(item_display_unit(state_, item));
    return row_name_text(item) + QStringLiteral(": ") +
           (amount.isEmpty() ? QStringLiteral("kein Vorrat") : amount + QLatin1Char(' ') + unit) +
           QStringLiteral(", ") + calorie_text(state_, item);
}

}  // namespace proviantor
