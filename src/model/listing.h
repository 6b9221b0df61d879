#pragma once
// Search, category filter and grouping of the foods, and the list order that the lists on screen
// and the printed lists share.

#include "model/catalogue.h"
#include "model/plan_state.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace proviantor {

// The category a list is narrowed to: one of CATEGORIES, or none for all foods.
using CategoryChoice = std::optional<std::string_view>;

// Lower-cases UTF-8 text by the Unicode mapping of Latin, Greek and Cyrillic letters.
std::string unicode_lower(std::string_view text);
void append_unicode_lower(std::string_view text, std::string& out);

// The foods that a list shows, without a copy: the built-in ones and the user's own foods of the
// state at the time, which `own_foods` keeps alive while the list refers to them.
struct ShownFoods {
    std::shared_ptr<const std::vector<FoodItem>> own_foods;
    std::vector<const FoodItem*> items;
};

// The foods whose name holds the search term (in any case) in the chosen category, in the order of
// all_items.
ShownFoods shown_foods(const PlanState& state, std::optional<std::string_view> term, CategoryChoice cat);
std::vector<FoodItem> filter_items(const PlanState& state, std::optional<std::string_view> term, CategoryChoice cat);

// A food in a grouping is a FoodItem or a pointer to one.
inline const FoodItem& food_of(const FoodItem& item) { return item; }
inline const FoodItem& food_of(const FoodItem* item) { return *item; }

template <class Food>
struct ItemGroupOf {
    std::optional<std::string> subcategory;  // nothing for the group without heading
    std::vector<Food> items;
};
template <class Food>
struct CategoryGroupsOf {
    std::string category;
    std::vector<ItemGroupOf<Food>> groups;
};
using ItemGroup = ItemGroupOf<FoodItem>;
using CategoryGroups = CategoryGroupsOf<FoodItem>;

// Categories, groups and foods in order of first occurrence.
template <class Food>
std::vector<CategoryGroupsOf<Food>> group_items(std::vector<Food> items) {
    std::vector<CategoryGroupsOf<Food>> grouping;
    CategoryGroupsOf<Food>* category = nullptr;  // the last one found: neighbours mostly share it
    for (Food& entry : items) {
        const FoodItem& item = food_of(entry);
        if (!category || category->category != item.category) {
            auto found = std::find_if(grouping.begin(), grouping.end(),
                                      [&](const CategoryGroupsOf<Food>& c) { return c.category == item.category; });
            if (found == grouping.end()) found = grouping.insert(grouping.end(), CategoryGroupsOf<Food>{item.category, {}});
            category = &*found;
        }
        auto& groups = category->groups;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const ItemGroupOf<Food>& g) { return g.subcategory == item.subcategory; });
        if (group == groups.end()) group = groups.insert(groups.end(), ItemGroupOf<Food>{item.subcategory, {}});
        group->items.push_back(std::move(entry));
    }
    return grouping;
}

// The grouping walked in list order: categories in the order of CATEGORIES (others left out).
template <class Food>
std::vector<const CategoryGroupsOf<Food>*> list_order(const std::vector<CategoryGroupsOf<Food>>& grouping) {
    std::vector<const CategoryGroupsOf<Food>*> ordered;
    for (std::string_view category : CATEGORIES) {
        for (const CategoryGroupsOf<Food>& entry : grouping)
            if (entry.category == category) ordered.push_back(&entry);
    }
    return ordered;
}

}  // namespace proviantor
