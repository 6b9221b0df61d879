#pragma once
// The stock list's rows: the name (with "  (eigen)" for the user's own foods), the calorie value,
// the stored amount in the display unit, the unit button and the delete button of own foods.

#include "food_list_model.h"

namespace proviantor {

class StockListModel : public FoodListModel {
    Q_OBJECT
public:
    StockListModel(const PlanState& state, QObject* parent);

protected:
    QVariant food_data(const FoodItem& item, int row, kit::CellKind kind, int role) const override;
    QString drawn_field_text(const FoodItem& item, int row) const override;
    QString row_summary(const FoodItem& item, int row) const override;
};

// What the unit and delete buttons of a food's row show and say, shared by the stock and the
// shopping list; nothing for other cells.
QVariant unit_and_delete_data(const PlanState& state, const FoodItem& item, kit::CellKind kind, int role);

}  // namespace proviantor
