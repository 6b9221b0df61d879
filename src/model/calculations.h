#pragma once
// Needs and coverage: free functions over the state and the catalogue that keep nothing.

#include "model/catalogue.h"
#include "model/plan_state.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace proviantor {

std::vector<FoodItem> all_items(const PlanState& state);
std::optional<FoodItem> get_item(const PlanState& state, std::string_view item_id);

Num item_kcal(const PlanState& state, const FoodItem& item);
Num item_week_qty(const FoodItem& item);
Num item_stock(const PlanState& state, const FoodItem& item);

double total_daily_kcal(const PlanState& state);
double total_person_count(const PlanState& state);
double total_equivalents(const PlanState& state);

double total_stock_kcal(const PlanState& state);
// Every category of CATEGORIES, in order; food of another category counts in no entry.
std::vector<std::pair<std::string_view, double>> category_stock_kcal(const PlanState& state);
// Both at once, in one walk over the foods.
struct StoredKcal {
    double total = 0;
    std::vector<std::pair<std::string_view, double>> per_category;
};
StoredKcal stored_kcal(const PlanState& state);

double daily_water_need_ml(const PlanState& state);
double stored_water_ml(const PlanState& state);

double target_qty(const PlanState& state, const FoodItem& item);
double cooking_water_addon(const PlanState& state);
double needed_qty(const PlanState& state, const FoodItem& item);  // whole, never negative

inline constexpr std::string_view WATER_ID = "trinkwasser";

}  // namespace proviantor
