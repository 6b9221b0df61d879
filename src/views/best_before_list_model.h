#pragma once
// The rows of "Haltbarkeit": every food with stock, most urgent first, under a row of captions.
// A food's row shows the name with the stock, the days it lasts and the latest start below it,
// the best-before date as a field (or, where the stock is split into packs, the earliest date as a
// button that shows them), the state word in its colour and the button that shows its packs.
// Shown, the packs follow in rows of their own, each with its amount and date as fields, its
// state and a button that removes it; a last row holds what the packs leave without a date, with
// a date field that makes it a pack.

#include "model/best_before.h"
#include "views/food_list_model.h"

#include <unordered_set>

namespace proviantor {

class BestBeforeListModel : public FoodListModel {
    Q_OBJECT
public:
    BestBeforeListModel(const PlanState& state, QObject* parent);

    // The part number of the row of the stock without a date.
    static constexpr int UNDATED = 1 << 30;

    // Lists the plan's foods in its order, with the packs of the foods in `open`; the plans refer
    // to the foods of the catalogue and of `own_foods`, which the list keeps until its next rebuild.
    void show_plan(std::vector<FoodPlan> plan, std::shared_ptr<const std::vector<FoodItem>> own_foods,
                   const std::unordered_set<std::string>& open);
    // The food's plan after its dates changed, drawn in place; false when its rows would change
    // (the list has to be shown anew).
    bool set_plan(const FoodPlan& plan);
    // Whether the food's packs are shown.
    bool is_open(const std::string& id) const;

protected:
    kit::CellKind cell_kind_at(int row, int column) const override;
    QVariant food_data(const FoodItem& item, int row, kit::CellKind kind, int role) const override;
    QString drawn_field_text(const FoodItem& item, int row, kit::CellKind kind) const override;
    QString row_summary(const FoodItem& item, int row) const override;

private:
    QVariant food_row_data(const FoodItem& item, const FoodPlan& plan, kit::CellKind kind, int role) const;
    QVariant part_row_data(const FoodItem& item, const FoodPlan& plan, int part, kit::CellKind kind, int role) const;
    const FoodPlan& plan_at(int row) const { return plans_[plan_of_row_[row]]; }

    std::vector<FoodPlan> plans_;
    std::vector<int> plan_of_row_;  // the plan each row belongs to (-1: captions, message)
    std::unordered_set<std::string> open_;
};

}  // namespace proviantor
