#pragma once
// Search, category filter and grouping of the foods, and the list order that the lists on screen
// and the printed lists share.

#include "catalogue.h"
#include "plan_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace proviantor {

inline constexpr std::string_view ALL_CHIP = "Alle";

// Lower-cases UTF-8 text by the Unicode mapping of Latin, Greek and Cyrillic letters.
std::string unicode_lower(std::string_view text);

std::vector<FoodItem> filter_items(const PlanState& state, std::optional<std::string_view> term,
                                   std::optional<std::string_view> cat);

struct ItemGroup {
    std::optional<std::string> subcategory;  // nothing for the group without heading
    std::vector<FoodItem> items;
};
struct CategoryGroups {
    std::string category;
    std::vector<ItemGroup> groups;
};
// Categories, groups and foods in order of first occurrence.
std::vector<CategoryGroups> group_items(const std::vector<FoodItem>& items);
std::vector<CategoryGroups> group_items(std::vector<FoodItem>&& items);  // moves the foods

// The grouping walked in list order: categories in the order of CATEGORIES (others left out).
std::vector<const CategoryGroups*> list_order(const std::vector<CategoryGroups>& grouping);

}  // namespace proviantor
