#pragma once
// The rows of "Haltbarkeit": every food with stock, most urgent first, under a row of captions.
// A row shows the name with the stock, the days it lasts and the latest start below it, the
// best-before date as a field, and the state word in its colour.

#include "best_before.h"
#include "food_list_model.h"

namespace proviantor {

class BestBeforeListModel : public FoodListModel {
    Q_OBJECT
public:
    BestBeforeListModel(const PlanState& state, QObject* parent);

    // Lists the plan's foods in its order; the plans refer to the foods of the catalogue and of
    // `own_foods`, which the list keeps until its next rebuild.
    void show_plan(std::vector<FoodPlan> plan, std::shared_ptr<const std::vector<FoodItem>> own_foods);
    // The food's plan after its date changed; its place in the list stays.
    void set_plan(const FoodPlan& plan);

protected:
    QVariant food_data(const FoodItem& item, int row, kit::CellKind kind, int role) const override;
    QString drawn_field_text(const FoodItem& item, int row) const override;
    QString row_summary(const FoodItem& item, int row) const override;

private:
    const FoodPlan& plan_at(int row) const { return plans_[row - 1]; }  // row 0 holds the captions
    std::vector<FoodPlan> plans_;
};

}  // namespace proviantor
