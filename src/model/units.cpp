/*
 * Picks the unit a food is shown in, its base unit or for g and ml the thousandfold kg or l, from
 * the plan's saved preference, and converts stored base amounts to that unit and back. Shopping
 * amounts are also rounded up to a smooth step of the shown unit when the plan's rounding setting
 * is on.
 */
#include "model/units.h"

#include "model/finite.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>

namespace proviantor {

namespace {

bool is_thousandfold(std::string_view unit) { return unit == "kg" || unit == "l"; }

// The larger unit of a base unit, or nothing when the base unit has no other option.
std::string_view thousandfold_of(std::string_view base_unit) {
    // Only g and ml have a larger option; any other unit is the food's only choice.
    if (base_unit == "g") return "kg";
    if (base_unit == "ml") return "l";
    return {};
}

}  // namespace

std::vector<std::string> item_unit_options(const FoodItem& item) {
    std::string_view larger = thousandfold_of(item.unit);
    if (larger.empty()) return {item.unit};
    return {item.unit, std::string(larger)};
}

std::string item_default_unit(const FoodItem& item) {
    std::string_view larger = thousandfold_of(item.unit);
    // A food in g is shown in kg unless the plan prefers g.
    return larger.empty() ? item.unit : std::string(larger);
}

// Called for every row and amount, so it avoids building the option list.
std::string item_display_unit(const PlanState& state, const FoodItem& item) {
    std::string_view larger = thousandfold_of(item.unit);
    if (!larger.empty()) {
        std::string pref = state.unit_pref(item.id);
        // A preference naming neither option is ignored, and the default applies.
        if (pref == item.unit || pref == larger) return pref;
    }
    return item_default_unit(item);
}

std::string cycle_item_unit(PlanState& state, const FoodItem& item) {
    auto options = item_unit_options(item);
    if (options.size() == 1) return options.front();
    // The shown unit is always one of the options, so the search finds it. With options {g, kg}
    // and kg shown at index 1, (1 + 1) % 2 = 0 picks g next.
    auto current = std::find(options.begin(), options.end(), item_display_unit(state, item));
    std::size_t next = (static_cast<std::size_t>(current - options.begin()) + 1) % options.size();
    state.set_unit_pref(item.id, options[next]);
    return options[next];
}

double smooth_step(const std::string& display_unit) {
    if (is_thousandfold(display_unit)) return 0.5;
    if (display_unit == "g") return 50;
    if (display_unit == "ml") return 100;
    return 1;
}

namespace {

Num to_display_in(const std::string& unit, Num base_value) {
    // 2500 g shows as 2.5 kg; three places keep a single gram visible as 0.001.
    if (is_thousandfold(unit)) return Num::real(round_to_places(base_value.value / 1000, 3));
    if (base_value.is_real) return Num::real(round_to_places(base_value.value, 2));
    return base_value;
}

}  // namespace

Num to_display(const PlanState& state, const FoodItem& item, Num base_value) {
    return to_display_in(item_display_unit(state, item), base_value);
}

double from_display(const PlanState& state, const FoodItem& item, double disp_value) {
    return is_thousandfold(item_display_unit(state, item)) ? finite_product(disp_value, 1000) : disp_value;
}

Num display_qty(const PlanState& state, const FoodItem& item, Num base_value) {
    const std::string unit = item_display_unit(state, item);
    Num shown = to_display_in(unit, base_value);
    // Zero, negative and NaN amounts all show as a whole 0.
    if (!(shown.value > 0)) return Num::whole(0);
    if (!state.round_qty()) return shown;
    double step = smooth_step(unit);
    // With step 0.5, 2.3 kg gives ceil(4.6) = 5, times 0.5 is 2.5 kg; with step 50, 120 g gives
    // 150 g.
    double rounded = finite_product(std::ceil(shown.value / step), step);
    // Only kg and l have the step 0.5, so only they keep a real number.
    return step == 0.5 ? Num::real(rounded) : Num::whole(rounded);
}

}  // namespace proviantor
