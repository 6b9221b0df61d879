#pragma once
// Display units of a food: base unit or the unit 1000 times larger, and the smooth steps of
// shopping amounts.

#include "model/catalogue.h"
#include "model/plan_state.h"

#include <string>
#include <vector>

namespace proviantor {

std::vector<std::string> item_unit_options(const FoodItem& item);
std::string item_default_unit(const FoodItem& item);
std::string item_display_unit(const PlanState& state, const FoodItem& item);
std::string cycle_item_unit(PlanState& state, const FoodItem& item);

double smooth_step(const std::string& display_unit);

Num to_display(const PlanState& state, const FoodItem& item, Num base_value);
double from_display(const PlanState& state, const FoodItem& item, double disp_value);
Num display_qty(const PlanState& state, const FoodItem& item, Num base_value);

}  // namespace proviantor
