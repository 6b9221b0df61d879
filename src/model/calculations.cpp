/*
 * Derives a plan's needs and coverage from the catalogue and the state. Every function only reads
 * PlanState and keeps nothing. Built-in foods are searched before the user's own, so get_item
 * returns the built-in food when an id occurs in both. Household counts become adult equivalents
 * through each person type's kcal over REFERENCE_KCAL. A target multiplies a food's weekly
 * quantity by equivalents and weeks, and water also gets the cooking water of every other food.
 * Sums and products go through finite_sum and finite_product because values read from a file are
 * not bounded.
 */
#include "model/calculations.h"

#include "model/finite.h"
#include "model/number_text.h"

#include <algorithm>

namespace proviantor {

std::vector<FoodItem> all_items(const PlanState& state) {
    const auto& builtin = DEFAULT_ITEMS();
    const auto& custom = state.custom_items();
    std::vector<FoodItem> items;
    items.reserve(builtin.size() + custom.size());
    items.insert(items.end(), builtin.begin(), builtin.end());
    items.insert(items.end(), custom.begin(), custom.end());
    return items;
}

std::optional<FoodItem> get_item(const PlanState& state, std::string_view item_id) {
    for (const FoodItem& item : DEFAULT_ITEMS())
        if (item.id == item_id) return item;
    for (const FoodItem& item : state.custom_items())
        if (item.id == item_id) return item;
    return std::nullopt;
}

Num item_kcal(const PlanState& state, const FoodItem& item) {
    // A kcal override in the state wins over the catalogue's value per 100 base units.
    return state.kcal_override(item.id).value_or(item.kcal100);
}

Num item_week_qty(const FoodItem& item) { return item.weekQty; }

Num item_stock(const PlanState& state, const FoodItem& item) { return state.stock(item.id); }

double total_daily_kcal(const PlanState& state) {
    double total = 0;
    for (const PersonType& type : PERSON_TYPES)
        total = finite_sum(total, finite_product(state.household_count(type.id), type.kcal));
    return total;
}

double total_person_count(const PlanState& state) {
    double total = 0;
    for (double count : state.household_values()) total = finite_sum(total, count);
    return total;
}

double total_equivalents(const PlanState& state) {
    double total = 0.0;
    // One kind79 (1700 kcal) counts 1700/2300 ≈ 0.74 equivalents. The cast keeps this from being
    // an integer division, which would give 0.
    for (const PersonType& type : PERSON_TYPES)
        total = finite_sum(total, finite_product(state.household_count(type.id),
                                                 static_cast<double>(type.kcal) / REFERENCE_KCAL));
    return total;
}

namespace {

// Walks every food with stock above 0 and hands over its stored energy.
template <typename Visit>
void for_each_stored_kcal(const PlanState& state, Visit visit) {
    auto visit_items = [&](const std::vector<FoodItem>& items) {
        for (const FoodItem& item : items) {
            // Stock is in base units and kcal per 100 of them, so 500 g at 350 kcal gives 5 × 350
            // = 1750 kcal. Zero or negative stock is skipped.
            double stock = item_stock(state, item).value;
            if (stock > 0) visit(item, finite_product(stock / 100, item_kcal(state, item).value));
        }
    };
    visit_items(DEFAULT_ITEMS());
    visit_items(state.custom_items());
}

}  // namespace

StoredKcal stored_kcal(const PlanState& state) {
    StoredKcal stored;
    // Every category is seeded with 0 first, so all entries appear in CATEGORIES order even when
    // nothing of that category is stored.
    for (std::string_view category : CATEGORIES) stored.per_category.emplace_back(category, 0.0);
    for_each_stored_kcal(state, [&](const FoodItem& item, double kcal) {
        stored.total = finite_sum(stored.total, kcal);
        // A food whose category is none of CATEGORIES adds to the total only.
        for (auto& [category, total] : stored.per_category)
            if (category == item.category) total = finite_sum(total, kcal);
    });
    return stored;
}

double total_stock_kcal(const PlanState& state) { return stored_kcal(state).total; }

std::vector<std::pair<std::string_view, double>> category_stock_kcal(const PlanState& state) {
    return stored_kcal(state).per_category;
}

double daily_water_need_ml(const PlanState& state) {
    auto water = get_item(state, WATER_ID);
    if (!water) return 0;
    // The water item's weekQty is ml per equivalent and week, so a seventh is needed per day:
    // 14000 / 7 = 2000 ml per equivalent.
    return finite_product(item_week_qty(*water).value / 7, total_equivalents(state));
}

double stored_water_ml(const PlanState& state) {
    auto water = get_item(state, WATER_ID);
    return water ? item_stock(state, *water).value : 0;
}

namespace {

double base_target(const FoodItem& item, double equivalents, double weeks) {
    return finite_product(finite_product(item_week_qty(item).value, equivalents), weeks);
}

double addon_for(const PlanState& state, double equivalents, double weeks) {
    double total = 0.0;
    auto add = [&](const std::vector<FoodItem>& items) {
        for (const FoodItem& item : items) {
            // Water itself is skipped, so its own target never feeds its surcharge.
            if (item.id == WATER_ID) continue;
            double water = item.waterMl100.value_or(0);
            // For example, nudeln with weekQty 400, 2 equivalents and 4 weeks target 3200 g. With
            // 1000 ml per 100 g, that adds 32 × 1000 = 32000 ml.
            if (water > 0) total = finite_sum(total, finite_product(base_target(item, equivalents, weeks) / 100, water));
        }
    };
    add(DEFAULT_ITEMS());
    add(state.custom_items());
    return total;
}

}  // namespace

double target_qty(const PlanState& state, const FoodItem& item) {
    const double equivalents = total_equivalents(state);
    const double weeks = state.weeks();
    double target = base_target(item, equivalents, weeks);
    // Only the water item gets the cooking-water surcharge on top of its base target.
    if (item.id == WATER_ID) target = finite_sum(target, addon_for(state, equivalents, weeks));
    return target;
}

double cooking_water_addon(const PlanState& state) {
    return addon_for(state, total_equivalents(state), state.weeks());
}

double needed_qty(const PlanState& state, const FoodItem& item) {
    // Stock beyond the target makes the difference negative, and that is clamped to 0 below.
    double missing = round_half_even(finite_sum(target_qty(state, item), -item_stock(state, item).value));
    return missing < 0 ? 0.0 : missing;
}

}  // namespace proviantor
