#include "best_before_list_model.h"

#include "best_before_texts.h"
#include "list_texts.h"

namespace proviantor {

BestBeforeListModel::BestBeforeListModel(const PlanState& state, QObject* parent)
    : FoodListModel(state, {{kit::CellKind::Name, 48}, {kit::CellKind::Date, 10}, {kit::CellKind::StateWord, 11}},
                    parent) {}

void BestBeforeListModel::show_plan(std::vector<FoodPlan> plan, std::shared_ptr<const std::vector<FoodItem>> own_foods) {
    std::vector<const FoodItem*> foods;
    foods.reserve(plan.size());
    for (const FoodPlan& food : plan) foods.push_back(food.item);
    plans_ = std::move(plan);
    show_in_order(std::move(own_foods), std::move(foods),
                  {QStringLiteral("Lebensmittel"), QStringLiteral("Mindestens haltbar bis"), QStringLiteral("Zustand")},
                  QStringLiteral("Es sind noch keine Vorräte mit Menge eingetragen."));
}

void BestBeforeListModel::set_plan(const FoodPlan& plan) {
    const int row = row_of(plan.item->id);
    if (row < 1) return;
    const FoodItem* shown = plans_[row - 1].item;  // the food the row refers to
    plans_[row - 1] = plan;
    plans_[row - 1].item = shown;
    redraw(shown->id);
}

QVariant BestBeforeListModel::food_data(const FoodItem& item, int row, kit::CellKind kind, int role) const {
    const FoodPlan& plan = plan_at(row);
    const QString name = QString::fromStdString(item.name);
    switch (kind) {
    case kit::CellKind::Name:
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return row_name_text(item);
        case kit::DetailRole:
            return QStringList{best_before_stock_text(state_, item), lasting_text(plan), start_text(plan)};
        case kit::DetailEmphasisRole:
            return 2;  // the latest start
        default:
            return {};
        }
    case kit::CellKind::Date:
        switch (role) {
        case kit::PlaceholderRole:
            return QStringLiteral("TT.MM.JJJJ");
        case Qt::AccessibleTextRole:
            return QStringLiteral("Mindestens haltbar bis: ") + name;
        case Qt::ToolTipRole:
            return QStringLiteral("Mindestens haltbar bis, z. B. 31.12.2027, 12.2027 oder 2027-12-31");
        default:
            return {};
        }
    case kit::CellKind::StateWord:
        if (role == Qt::DisplayRole) return urgency_text(plan);
        if (role == kit::TextColorRole && plan.urgency) return urgency_color(*plan.urgency, kit::_tk_colors());
        return {};
    default:
        return {};
    }
}

QString BestBeforeListModel::drawn_field_text(const FoodItem&, int row) const {
    return best_before_date_text(plan_at(row));
}

QString BestBeforeListModel::row_summary(const FoodItem& item, int row) const {
    const FoodPlan& plan = plan_at(row);
    QStringList parts{row_name_text(item) + QStringLiteral(": ") + best_before_stock_text(state_, item)};
    const QString date = field_text(item.id);
    parts << (date.isEmpty() ? QStringLiteral("ohne Datum") : QStringLiteral("mindestens haltbar bis ") + date);
    parts << lasting_text(plan);
    if (!start_text(plan).isEmpty()) parts << start_text(plan);
    if (!urgency_text(plan).isEmpty()) parts << urgency_text(plan);
    return parts.join(QStringLiteral(", "));
}

}  // namespace proviantor
