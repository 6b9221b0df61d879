#pragma once
// The stock on days without electricity, gas or tap water: what can be eaten without cooking, how
// long it lasts, and how much of the stored water cooking the other foods would take.

#include "model/catalogue.h"
#include "model/plan_state.h"

#include <optional>

namespace proviantor {

// A food needs preparation when it needs water for it (a built-in food with `waterMl100` above 0)
// or when the user marked it so when adding it.
bool needs_cooking(const FoodItem& item);
// The water that 100 base units need for cooking: a built-in food's `waterMl100`, or what the user
// gave for a food of their own marked as one to cook.
double cooking_water_ml100(const FoodItem& item);

struct PowerCutFigures {
    // Stored energy of the foods that need no preparation over the daily need; nothing without a
    // daily need (an empty household).
    std::optional<double> days_without_cooking;
    // Water to prepare the stock of the foods that need it, in ml.
    double cooking_water_ml = 0;
    // Stored drinking water less the cooking water (at least 0) over the daily water need;
    // nothing without a daily water need.
    std::optional<double> water_days_after_cooking;
};

// Stock counts as total_stock_kcal counts it: only above 0, calorie values as overridden. Every
// figure is finite, whatever the stored values.
PowerCutFigures power_cut_figures(const PlanState& state);

}  // namespace proviantor
