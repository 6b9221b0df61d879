#include "units.h"

#include "number_text.h"

#include <algorithm>
#include <cmath>

namespace proviantor {

namespace {

bool is_thousandfold(const std::string& unit) { return unit == "kg" || unit == "l"; }

}  // namespace

std::vector<std::string> item_unit_options(const FoodItem& item) {
    if (item.unit == "g") return {"g", "kg"};
    if (item.unit == "ml") return {"ml", "l"};
    return {item.unit};
}

std::string item_default_unit(const FoodItem& item) { return item_unit_options(item).back(); }

std::string item_display_unit(const PlanState& state, const FoodItem& item) {
    std::string pref = state.unit_pref(item.id);
    auto options = item_unit_options(item);
    if (!pref.empty() && std::find(options.begin(), options.end(), pref) != options.end()) return pref;
    return options.back();
}

std::string cycle_item_unit(PlanState& state, const FoodItem& item) {
    auto options = item_unit_options(item);
    if (options.size() == 1) return options.front();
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

Num to_display(const PlanState& state, const FoodItem& item, Num base_value) {
    if (is_thousandfold(item_display_unit(state, item)))
        return Num::real(round_to_places(base_value.value / 1000, 3));
    if (base_value.is_real) return Num::real(round_to_places(base_value.value, 2));
    return base_value;
}

double from_display(const PlanState& state, const FoodItem& item, double disp_value) {
    return is_thousandfold(item_display_unit(state, item)) ? disp_value * 1000 : disp_value;
}

Num display_qty(const PlanState& state, const FoodItem& item, Num base_value) {
    Num shown = to_display(state, item, base_value);
    if (!(shown.value > 0)) return Num::whole(0);
    if (!state.round_qty()) return shown;
    double step = smooth_step(item_display_unit(state, item));
    double rounded = std::ceil(shown.value / step) * step;
    return step == 0.5 ? Num::real(rounded) : Num::whole(rounded);
}

}  // namespace proviantor
