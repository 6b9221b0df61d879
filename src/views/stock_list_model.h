#pragma once
// The stock list's rows: the name (with "  (eigen)" for the user's own foods), the calorie value,
// the stored amount in the display unit, the unit button, the best-before date as a field (where
// the stock is split into packs, their earliest date as a button that leads to them) with the
// state of the stock, and the delete button of own foods.

#include "views/food_list_model.h"

namespace proviantor {

class StockListModel : public FoodListModel {
    Q_OBJECT
public:
    StockListModel(const PlanState& state, QObject* parent);

protected:
    kit::CellKind cell_kind_at(int row, int column) const override;
    QVariant food_data(const FoodItem& item, int row, kit::CellKind kind, int role) const override;
    QString drawn_field_text(const FoodItem& item, int row, kit::CellKind kind) const override;
    QString row_summary(const FoodItem& item, int row) const override;
};

// What the unit and delete buttons of a food's row show and say, shared by the stock and the
// shopping list; nothing for other cells.
QVariant unit_and_delete_data(const PlanState& state, const FoodItem& item, kit::CellKind kind, int role);

}  // namespace proviantor
