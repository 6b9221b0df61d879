#pragma once
// The two printed lists as A4 PDF files in the data folder.

#include "model/catalogue.h"
#include "model/plan_state.h"

#include <filesystem>
#include <vector>

namespace proviantor {

// Both write "<prefix>_YYYY-mm-dd_HHMM.pdf" into STATE_DIR (created when missing), replacing a
// file of that name, and return its path. The foods are given in all-foods order. Any failure
// raises an exception derived from std::exception whose what() is the system's error text.

// "Einkaufsliste_...": the ticked foods with the amount to buy.
std::filesystem::path build_shopping_list_pdf(const PlanState& state, const std::vector<FoodItem>& selected_items);

// "Vorraete_...": the foods with stock and their stock.
std::filesystem::path build_stock_list_pdf(const PlanState& state, const std::vector<FoodItem>& stocked_items);

}  // namespace proviantor
