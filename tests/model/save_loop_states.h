#pragma once
// The states that the save-loop child writes, one per counter: the parent of a crash test builds
// the same state from the counter found in the file and compares the whole text. They grow with
// the counter and start small again every 64 saves.

#include "model/state_file.h"

#include <string>

namespace proviantor::test_support {

inline PlanState counter_state(long long counter) {
    PlanState state = default_state();
    const int size = static_cast<int>(counter % 64);
    state.set_household_count("erw_m2650", size % 7);
    state.set_weeks(1 + size);
    for (int i = 0; i < size; ++i) {
        const std::string id = "eigen_" + std::to_string(counter) + "_" + std::to_string(i);
        state.add_custom_item(FoodItem{id, "Vorrat Nr. " + std::to_string(i) + " für später", "Getränke",
                                       std::nullopt, "Stk", Num::real(10.5 * i), Num::whole(i), std::nullopt, true});
        state.set_stock(id, Num::real(0.25 * i + static_cast<double>(counter)));
    }
    Json data = state.json();
    data["notes"] = std::string(static_cast<std::size_t>(size) * 1500, static_cast<char>('a' + counter % 26));
    data["saveCounter"] = counter;
    return PlanState(std::move(data));
}

}  // namespace proviantor::test_support
