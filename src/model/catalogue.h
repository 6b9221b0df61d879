#pragma once
// The fixed knowledge of the planner: categories, built-in foods, household groups and person types.

#include "model/number.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace proviantor {

struct FoodItem {
    std::string id;
    std::string name;
    std::string category;
    std::optional<std::string> subcategory;
    std::string unit;  // base unit: "g", "ml" or, for the user's own foods, also "Stk"
    Num kcal100;       // kcal per 100 base units
    Num weekQty;       // base units per adult equivalent and week
    std::optional<double> waterMl100;  // cooking water per 100 base units
    bool isCustom = false;
    bool needsCooking = false;  // a food of the user's own marked as one that must be cooked
    // The cooking water per 100 base units of such a food, as the user gave it (0: none given). It
    // counts for the days without electricity alone, not in the shopping list's water surcharge.
    double cookingWaterMl100 = 0;
};

struct PersonType {
    std::string_view id;
    std::string_view label;
    std::string_view sub;
    int kcal;
    std::string_view group;
};

inline constexpr int REFERENCE_KCAL = 2300;

extern const std::array<std::string_view, 11> CATEGORIES;
extern const std::array<std::string_view, 5> GROUPS;
extern const std::array<PersonType, 17> PERSON_TYPES;
const std::vector<FoodItem>& DEFAULT_ITEMS();

struct GroupMembers {
    std::string_view group;
    std::vector<const PersonType*> members;
};
// For every group of GROUPS, in that order, its person types in table order.
const std::vector<GroupMembers>& GROUP_MEMBERS();

// "Kind (7–9 Jahre)": how the household tab names a person type inside its group.
std::string person_type_text(const PersonType& type);

const PersonType* find_person_type(std::string_view id);
bool is_category(std::string_view name);

}  // namespace proviantor
