#pragma once
// The shopping list's rows: the tick, the name, the stock-and-need hint, the amount to buy in the
// display unit, the unit button and the delete button of own foods. The tick shows `selected`.

#include "views/food_list_model.h"

namespace proviantor {

class ShoppingListModel : public FoodListModel {
    Q_OBJECT
public:
    ShoppingListModel(const PlanState& state, QObject* parent);

protected:
    QVariant food_data(const FoodItem& item, int row, kit::CellKind kind, int role) const override;
    QString drawn_field_text(const FoodItem& item, int row, kit::CellKind kind) const override;
    QString row_summary(const FoodItem& item, int row) const override;
};

}  // namespace proviantor
