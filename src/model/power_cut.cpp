/*
 * Splits the stocked foods into those eaten as they are, summed as energy, and those to cook,
 * summed as the water they take, then divides these by the daily calorie and water needs; each
 * sum, product and quotient goes through the finite_ helpers.
 */
#include "model/power_cut.h"

#include "model/calculations.h"
#include "model/finite.h"

#include <algorithm>

namespace proviantor {

bool needs_cooking(const FoodItem& item) { return item.needsCooking || item.waterMl100.value_or(0) > 0; }

double cooking_water_ml100(const FoodItem& item) {
    if (item.waterMl100) return *item.waterMl100;
    return item.needsCooking ? item.cookingWaterMl100 : 0.0;
}

PowerCutFigures power_cut_figures(const PlanState& state) {
    double ready_kcal = 0.0;
    double cooking_water = 0.0;
    auto add = [&](const std::vector<FoodItem>& items) {
        for (const FoodItem& item : items) {
            const double stock = item_stock(state, item).value;
            // The test is a negation, so a NaN stock is skipped as well as zero and negative ones.
            if (!(stock > 0)) continue;
            if (needs_cooking(item))
                cooking_water = finite_sum(cooking_water, finite_product(stock / 100, cooking_water_ml100(item)));
            else
                ready_kcal = finite_sum(ready_kcal, finite_product(stock / 100, item_kcal(state, item).value));
        }
    };
    add(DEFAULT_ITEMS());  // all_items order, without copying the foods
    add(state.custom_items());

    PowerCutFigures figures;
    figures.cooking_water_ml = cooking_water;
    const double need = total_daily_kcal(state);
    if (need > 0) figures.days_without_cooking = finite_quotient(ready_kcal, need);
    const double water_need = daily_water_need_ml(state);
    if (water_need > 0) {
        // With 5000 ml stored and 6000 ml of cooking water, left is 0 and so is the day count,
        // never a negative one.
        const double left = std::max(finite_sum(stored_water_ml(state), -cooking_water), 0.0);
        figures.water_days_after_cooking = finite_quotient(left, water_need);
    }
    return figures;
}

}  // namespace proviantor
