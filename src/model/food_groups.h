#pragma once
// The stock weighed against the checklist for a ten-day stock: six food groups, each with the
// amount one person of 2,200 kcal a day keeps for ten days, and how many days the stored amount of
// each group lasts the household by that measure.

#include "model/catalogue.h"
#include "model/plan_state.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace proviantor {

// The six groups of the checklist first, in its order; then the foods it leaves to taste and the
// drinks, which the water gauge covers.
enum class FoodGroup { Grain, Vegetables, Fruit, Milk, FishMeatEggs, Fats, AsOneLikes, Drinks };

struct ChecklistGroup {
    FoodGroup group;
    std::string_view name;          // "Obst & Nüsse"
    std::string_view short_name;    // "Obst", for a line of all six
    double kg_per_ten_days;         // for the checklist's person
    std::string_view main_category; // the catalogue category that holds most of the group's foods
};

inline constexpr std::size_t CHECKLIST_GROUP_COUNT = 6;
extern const std::array<ChecklistGroup, CHECKLIST_GROUP_COUNT> CHECKLIST_GROUPS;
// The daily calories of the checklist's person.
inline constexpr double CHECKLIST_PERSON_KCAL = 2200;

// The group of a food: a built-in food by its id, an own food (or a built-in id the table does not
// know) by its category.
FoodGroup food_group(const FoodItem& item);

struct GroupStock {
    double grams = 0;           // stored, ml counted as g
    std::optional<double> days; // nothing while the household needs no calories
};

struct BalancedStock {
    std::array<GroupStock, CHECKLIST_GROUP_COUNT> groups{};  // in the order of CHECKLIST_GROUPS
    // Foods of a group whose stock cannot be weighed (counted in "Stk"): their names, in list order.
    std::vector<std::string> not_counted;
    // The index of the group with the fewest days (the first of equals); nothing without days.
    std::optional<std::size_t> scarcest;
};

BalancedStock balanced_stock(const PlanState& state);

// The six groups' days in one line ("Tage je Gruppe (Checkliste 10 Tage): Getreide 8.2 · …"); empty
// while the household needs no calories.
std::string checklist_days_line(const PlanState& state);

}  // namespace proviantor
