#pragma once
// The body of a list tab: the foods grouped by category and subcategory in list order, with a
// heading before each category and an upper-cased heading before each subcategory group, or
// "Keine Treffer." when nothing passes the filter.

#include "catalogue.h"
#include "listing.h"

#include <functional>
#include <vector>

class QVBoxLayout;
class QWidget;

namespace proviantor {

namespace kit {
class Label;
}

// Headings on the stock list have the list's colour behind them; on the shopping list they lie
// on the list frame without a colour of their own.
enum class HeadingBackground { ListColor, None };

// Fills `layout` (of `parent`) with headings and rows; `add_row` creates and places one row.
void fill_grouped_list(QWidget* parent, QVBoxLayout* layout, const std::vector<CategoryGroups>& grouping,
                       HeadingBackground background, const std::function<void(const FoodItem&)>& add_row);

kit::Label* add_no_results_label(QWidget* parent, QVBoxLayout* layout, HeadingBackground background);

}  // namespace proviantor
