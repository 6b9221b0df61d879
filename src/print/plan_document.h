#pragma once
// The printed eat-first plan "Verbrauchsplan": the foods with stock in the order in which the
// household should eat them, with their best-before dates, the days their stock lasts, the latest
// start and the state word, in the design of the two printed lists.

#include "model/best_before.h"
#include "model/plan_state.h"

#include <filesystem>

namespace proviantor {

// Writes "Verbrauchsplan_YYYY-mm-dd_HHMM.pdf" into STATE_DIR (created when missing), replacing a
// file of that name, and returns its path. Any failure raises an exception derived from
// std::exception whose what() is the system's error text.
std::filesystem::path build_plan_pdf(const PlanState& state, Date today);

}  // namespace proviantor
