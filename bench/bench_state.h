#pragma once
// What the program benchmarks start from: a temporary home directory that the program reads and
// writes instead of the real one, and a plan with a household and many foods of the user's own.

#include "model/calculations.h"
#include "model/catalogue.h"
#include "model/environment.h"
#include "model/plan_state.h"
#include "model/state_file.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace proviantor::bench {

struct BenchHome {
    std::filesystem::path path;
    BenchHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "proviantor-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        override_home_dir(path);
    }
    ~BenchHome() {
        override_home_dir({});
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;
};

// The default plan for two adults and a child with `count` foods of the user's own, spread over
// the categories, with some stock, a third of them ticked (all with `tick_all`) and every
// built-in food ticked with `tick_builtin`.
inline PlanState plan_with_custom_items(int count, bool tick_all = false, bool tick_builtin = false) {
    PlanState state = default_state();
    state.set_household_count("erw_m2650", 2);
    state.set_household_count("kind79", 1);
    if (tick_builtin)
        for (const FoodItem& item : DEFAULT_ITEMS()) state.set_selected(item.id, true);
    for (int i = 0; i < count; ++i) {
        const std::string id = "custom_17000000" + std::to_string(10000 + i);
        const std::string category(CATEGORIES[static_cast<std::size_t>(i) % CATEGORIES.size()]);
        state.add_custom_item(FoodItem{id, "Eigenes Lebensmittel " + std::to_string(i), category, std::nullopt,
                                       i % 2 ? "g" : "Stk", Num::real(120.5), Num::real(250), std::nullopt, true});
        state.set_stock(id, Num::real(100.0 + i));
        state.set_selected(id, tick_all || i % 3 == 0);
        state.set_shop_qty(id, Num::whole(50));
        if (i % 2) state.set_unit_pref(id, "kg");
    }
    return state;
}

// The plan of `count` ticked foods of the user's own, renamed in turn into `names` (each with its
// number), for printing texts of many scripts.
template <std::size_t N>
PlanState plan_named_in_turn(int count, const std::array<const char*, N>& names) {
    const PlanState state = plan_with_custom_items(count, true, false);
    PlanState renamed = state;
    std::size_t i = 0;
    for (const FoodItem& item : all_items(state)) {
        if (!item.isCustom) continue;
        FoodItem copy = item;
        copy.name = std::string(names[i % N]) + " " + std::to_string(i);
        renamed.delete_custom_item(item.id);
        renamed.add_custom_item(copy);
        renamed.set_selected(copy.id, true);
        ++i;
    }
    return renamed;
}

}  // namespace proviantor::bench
