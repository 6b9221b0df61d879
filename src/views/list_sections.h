#pragma once
// The body of a list tab: the foods grouped by category and subcategory in list order, with a
// heading before each category and an upper-cased heading before each subcategory group, or
// "Keine Treffer." when nothing passes the filter.

#include "catalogue.h"
#include "listing.h"

#include <functional>
#include <vector>

namespace proviantor {

namespace kit {
class Label;
class LazyList;
}  // namespace kit

// Headings on the stock list have the list's colour behind them; on the shopping list they lie
// on the list frame without a colour of their own.
enum class HeadingBackground { ListColor, None };

// Fills `list` with the headings of the foods and, through `add_row`, with one row per food.
void fill_grouped_list(kit::LazyList* list, const std::vector<const FoodItem*>& foods, HeadingBackground background,
                       const std::function<void(const FoodItem&)>& add_row);

kit::Label* add_no_results_label(kit::LazyList* list, HeadingBackground background);

}  // namespace proviantor
