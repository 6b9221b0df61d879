/*
 * Sorts foods into groups and measures how many days the stock of each of the six checklist groups
 * lasts the household. food_group looks a built-in food up by its id and otherwise maps its
 * category, with AsOneLikes as the fallback. balanced_stock adds up grams per checklist group,
 * first over the built-in foods and then over the household's own foods, and notes the foods that
 * cannot be weighed. It then divides each group's grams by that group's daily need, scaled from
 * the checklist's person to the household's total daily calories. checklist_days_line turns those
 * days into one line of text.
 */
#include "model/food_groups.h"

#include "model/calculations.h"
#include "model/finite.h"
#include "model/number_text.h"

#include <algorithm>
#include <utility>

namespace proviantor {

// The order here is the order of BalancedStock::groups and of the days line. checklist_index finds
// a group by value, so this order need not follow the FoodGroup enum.
const std::array<ChecklistGroup, CHECKLIST_GROUP_COUNT> CHECKLIST_GROUPS = {{
    {FoodGroup::Grain, "Getreide, Brot & Kartoffeln", "Getreide", 3.5, "Getreide & Beilagen"},
    {FoodGroup::Vegetables, "Gemüse & Hülsenfrüchte", "Gemüse", 4.0, "Konserven – Gemüse & Tomaten"},
    {FoodGroup::Fruit, "Obst & Nüsse", "Obst", 2.5, "Nüsse & Trockenfrüchte"},
    {FoodGroup::Milk, "Milch & Milchprodukte", "Milch", 2.6, "Milchprodukte (haltbar)"},
    {FoodGroup::FishMeatEggs, "Fisch, Fleisch & Eier", "Fisch/Fleisch/Eier", 1.5, "Konserven – Fisch & Fleisch"},
    {FoodGroup::Fats, "Fette & Öle", "Fette", 0.357, "Fette & Öle"},
}};

namespace {

struct GroupOfId {
    std::string_view id;
    FoodGroup group;
};

// Every built-in food; where a food's category would put it elsewhere (potatoes, dried egg), the
// id decides.
constexpr GroupOfId BUILT_IN_GROUPS[] = {
    {"nudeln", FoodGroup::Grain}, {"reis", FoodGroup::Grain}, {"mehl", FoodGroup::Grain},
    {"gries", FoodGroup::Grain}, {"haferflocken", FoodGroup::Grain}, {"zwieback", FoodGroup::Grain},
    {"kartoffeln", FoodGroup::Grain},
    {"linsen_rot", FoodGroup::Vegetables}, {"linsen_braun", FoodGroup::Vegetables},
    {"kichererbsen", FoodGroup::Vegetables}, {"weisse_bohnen", FoodGroup::Vegetables},
    {"kidneybohnen", FoodGroup::Vegetables}, {"erbsen_getr", FoodGroup::Vegetables},
    {"tomaten_gehackt", FoodGroup::Vegetables}, {"tomaten_passiert", FoodGroup::Vegetables},
    {"tomatenmark", FoodGroup::Vegetables}, {"mais_dose", FoodGroup::Vegetables},
    {"erbsen_karotten", FoodGroup::Vegetables}, {"gemuese_gemischt", FoodGroup::Vegetables},
    {"walnuesse", FoodGroup::Fruit}, {"mandeln", FoodGroup::Fruit}, {"erdnuesse", FoodGroup::Fruit},
    {"haselnuesse", FoodGroup::Fruit}, {"cashewkerne", FoodGroup::Fruit}, {"rosinen", FoodGroup::Fruit},
    {"datteln", FoodGroup::Fruit}, {"aprikosen_getr", FoodGroup::Fruit},
    {"trockenmilch", FoodGroup::Milk}, {"h_milch", FoodGroup::Milk}, {"kondensmilch", FoodGroup::Milk},
    {"thunfisch", FoodGroup::FishMeatEggs}, {"sardinen", FoodGroup::FishMeatEggs},
    {"makrele", FoodGroup::FishMeatEggs}, {"cornedbeef", FoodGroup::FishMeatEggs},
    {"gulasch_dose", FoodGroup::FishMeatEggs}, {"eipulver", FoodGroup::FishMeatEggs},
    {"olivenoel", FoodGroup::Fats}, {"sonnenblumenoel", FoodGroup::Fats},
    {"zucker", FoodGroup::AsOneLikes}, {"honig", FoodGroup::AsOneLikes}, {"marmelade", FoodGroup::AsOneLikes},
    {"fruchtsirup", FoodGroup::AsOneLikes}, {"salz", FoodGroup::AsOneLikes}, {"essig", FoodGroup::AsOneLikes},
    {"trockenhefe", FoodGroup::AsOneLikes}, {"backpulver", FoodGroup::AsOneLikes},
    {"gewuerze", FoodGroup::AsOneLikes}, {"bruehe", FoodGroup::AsOneLikes}, {"kekse", FoodGroup::AsOneLikes},
    {"fertigsuppe", FoodGroup::AsOneLikes}, {"kaffee", FoodGroup::AsOneLikes}, {"tee", FoodGroup::AsOneLikes},
    {"trinkwasser", FoodGroup::Drinks}, {"fruchtsaft", FoodGroup::Drinks},
};

struct GroupOfCategory {
    std::string_view category;
    FoodGroup group;
};

// A category matches only when its text is equal, byte for byte.
constexpr GroupOfCategory CATEGORY_GROUPS[] = {
    {"Getreide & Beilagen", FoodGroup::Grain},
    {"Hülsenfrüchte", FoodGroup::Vegetables},
    {"Konserven – Gemüse & Tomaten", FoodGroup::Vegetables},
    {"Konserven – Fisch & Fleisch", FoodGroup::FishMeatEggs},
    {"Fette & Öle", FoodGroup::Fats},
    {"Milchprodukte (haltbar)", FoodGroup::Milk},
    {"Süßes & Brotaufstriche", FoodGroup::AsOneLikes},
    {"Nüsse & Trockenfrüchte", FoodGroup::Fruit},
    {"Grundnahrungsmittel & Sonstiges", FoodGroup::AsOneLikes},
    {"Getränke", FoodGroup::Drinks},
    {"Notvorrat & Sonstiges", FoodGroup::AsOneLikes},
};

FoodGroup group_of_category(std::string_view category) {
    for (const GroupOfCategory& entry : CATEGORY_GROUPS)
        if (entry.category == category) return entry.group;
    return FoodGroup::AsOneLikes;  // a category of a hand-edited file that the catalogue does not know
}

// Returns nothing for AsOneLikes and Drinks, which are not checklist groups.
std::optional<std::size_t> checklist_index(FoodGroup group) {
    for (std::size_t i = 0; i < CHECKLIST_GROUPS.size(); ++i)
        if (CHECKLIST_GROUPS[i].group == group) return i;
    return std::nullopt;
}

// Grams of a stored amount; nothing for a unit without a weight. The catalogue gives no weight per
// piece, so a food counted in "Stk" cannot be weighed.
std::optional<double> stored_grams(const FoodItem& item, double amount) {
    // A millilitre counts as one gram.
    if (item.unit == "g" || item.unit == "ml") return amount;
    return std::nullopt;
}

}  // namespace

FoodGroup food_group(const FoodItem& item) {
    // An own food is never looked up by id, even when its id matches a built-in food.
    if (!item.isCustom)
        for (const GroupOfId& entry : BUILT_IN_GROUPS)
            if (entry.id == item.id) return entry.group;
    return group_of_category(item.category);
}

BalancedStock balanced_stock(const PlanState& state) {
    BalancedStock result;
    auto weigh = [&](const FoodItem& item) {
        const double amount = item_stock(state, item).value;
        // Zero, negative and NaN stock are all skipped here.
        if (!(amount > 0)) return;
        const auto index = checklist_index(food_group(item));
        // A food outside the six groups is skipped before the weight test, so it never appears in
        // not_counted.
        if (!index) return;
        const auto grams = stored_grams(item, amount);
        if (!grams) {
            result.not_counted.push_back(item.name);
            return;
        }
        // finite_sum keeps a very large total finite.
        result.groups[*index].grams = finite_sum(result.groups[*index].grams, *grams);
    };
    for (const FoodItem& item : DEFAULT_ITEMS()) weigh(item);
    for (const FoodItem& item : state.custom_items()) weigh(item);

    // Example: a household that needs 4,400 kcal a day equals 2 checklist persons.
    const double equivalents = total_daily_kcal(state) / CHECKLIST_PERSON_KCAL;
    // With no calorie need, every days value and scarcest stay empty.
    if (!(equivalents > 0)) return result;
    for (std::size_t i = 0; i < CHECKLIST_GROUPS.size(); ++i) {
        // The checklist's kilograms for ten days are grams for one day divided by 10 times 1000.
        const double daily_grams = finite_product(CHECKLIST_GROUPS[i].kg_per_ten_days * 100, equivalents);
        result.groups[i].days = finite_quotient(result.groups[i].grams, daily_grams);
        // The strict less-than keeps the first of several groups with equal days.
        if (!result.scarcest || *result.groups[i].days < *result.groups[*result.scarcest].days) result.scarcest = i;
    }
    return result;
}

std::string checklist_days_line(const PlanState& state) {
    const BalancedStock balance = balanced_stock(state);
    // scarcest is set exactly when the days were computed, so its absence means an empty line.
    if (!balance.scarcest) return "";
    std::string line = "Tage je Gruppe (Checkliste 10 Tage):";
    for (std::size_t i = 0; i < CHECKLIST_GROUPS.size(); ++i) {
        line += i == 0 ? " " : " · ";
        // Every group has days here, because they are all filled in the same loop that sets
        // scarcest.
        line += std::string(CHECKLIST_GROUPS[i].short_name) + " " + fixed_decimals(*balance.groups[i].days, 1);
    }
    return line;
}

}  // namespace proviantor
