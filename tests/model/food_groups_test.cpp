/*
 * Checks how balanced_stock spreads a plan's stock over the six checklist groups. Each BalanceCase
 * is turned into a PlanState by plan_of, and the result is compared with hand-worked values: the
 * grams, the days per group printed to one decimal, the index of the scarcest group and the names
 * of foods not counted. Further tests check the printed days line, the group of a sample of
 * built-in foods and the checklist's kg per ten days.
 */
#include "model/food_groups.h"

#include "model/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace proviantor {
namespace {

// A food the user adds: plan_of gives it a fresh id and stocks it with amount, in its own unit.
struct OwnFood {
    const char* name;
    const char* category;
    const char* unit;
    double amount;
};

// A plan and what the checklist makes of it, worked out by hand: days are grams / (kg for ten days
// * 100 * daily kcal / 2200), given to one decimal; "–" where there are no days.
struct BalanceCase {
    const char* what;
    // Pairs of person type id and head count; an empty list leaves the household with nobody.
    std::vector<std::pair<const char*, double>> household;
    std::vector<std::pair<const char*, double>> stock;
    std::vector<OwnFood> own_foods;
    // Expected grams per group, in the order of CHECKLIST_GROUPS.
    std::array<double, 6> grams;
    std::array<const char*, 6> days;
    // Index of the group with the fewest days, or nullopt when no group has days at all.
    std::optional<std::size_t> scarcest;
    // Names of stocked foods that no group could weigh, such as those counted in Stk.
    std::vector<std::string> not_counted;
};

PlanState plan_of(const BalanceCase& plan) {
    PlanState state;
    for (const auto& [type, count] : plan.household) state.set_household_count(type, count);
    for (const auto& [id, amount] : plan.stock) state.set_stock(id, Num::real(amount));
    int number = 0;
    for (const OwnFood& food : plan.own_foods) {
        // Ids custom_1, custom_2 and so on, in list order, so each own food gets its own stock
        // entry.
        const std::string id = "custom_" + std::to_string(++number);
        // Every own food gets the same numbers apart from its amount, so only its category and
        // unit decide where it counts.
        state.add_custom_item(FoodItem{id, food.name, food.category, std::nullopt, food.unit, Num::real(100),
                                       Num::real(10), std::nullopt, true});
        state.set_stock(id, Num::real(food.amount));
    }
    return state;
}

const std::vector<BalanceCase>& balance_cases() {
    // In the first case the fewest days are the fruit's 0.8, so scarcest is 2. In the third, four
    // groups tie at 0.0 and the first of them, vegetables at index 1, is expected. In the fifth,
    // grain's 0.0 at index 0 wins the tie.
    static const std::vector<BalanceCase> cases = {
        // 2300 / 2200 = 1.0455 equivalents: grain 3000 / 365.9, vegetables 1300 / 418.2, fruit 200 / 261.4,
        // milk 2000 / 271.8, fish 600 / 156.8, fats 500 / 37.32.
        {"the worked example of one man of 26 to 50",
         {{"erw_m2650", 1}},
         {{"nudeln", 2000}, {"reis", 1000}, {"erbsen_karotten", 800}, {"linsen_rot", 500}, {"walnuesse", 200},
          {"h_milch", 2000}, {"thunfisch", 600}, {"olivenoel", 500}},
         {},
         {3000, 1300, 200, 2000, 600, 500},
         {"8.2", "3.1", "0.8", "7.4", "3.8", "13.4"},
         2,
         {}},
        {"stock without a household has amounts but no days",
         {},
         {{"nudeln", 1000}, {"olivenoel", 250}},
         {},
         {1000, 0, 0, 0, 0, 250},
         {"–", "–", "–", "–", "–", "–"},
         std::nullopt,
         {}},
        // One person of 2200 kcal: the checklist's own person. Potatoes count as grain and dried egg
        // as egg by their ids; soup, water and juice count nowhere.
        {"groups without food have 0 days, the first of them is the scarcest",
         {{"erw_m5165", 1}},
         {{"kartoffeln", 700}, {"eipulver", 150}, {"fertigsuppe", 500}, {"trinkwasser", 10000},
          {"fruchtsaft", 1000}, {"zucker", 3000}},
         {},
         {700, 0, 0, 0, 150, 0},
         {"2.0", "0.0", "0.0", "0.0", "1.0", "0.0"},
         1,
         {}},
        // Two persons of 2200 kcal: 1000 g of grain / 700, vegetables 2000 / 800, fruit 1000 / 500,
        // milk 1000 / 520, fish 1000 / 300, fats 1000 / 71.4.
        {"own foods count by their category",
         {{"erw_m5165", 2}},
         {},
         {{"Dinkel", "Getreide & Beilagen", "g", 1000},
          {"Bohnen", "Hülsenfrüchte", "g", 1000},
          {"Rote Bete", "Konserven – Gemüse & Tomaten", "g", 1000},
          {"Makrelenfilet", "Konserven – Fisch & Fleisch", "g", 1000},
          {"Rapsöl", "Fette & Öle", "ml", 1000},
          {"Kakao", "Milchprodukte (haltbar)", "ml", 1000},
          {"Nougat", "Süßes & Brotaufstriche", "g", 1000},
          {"Feigen", "Nüsse & Trockenfrüchte", "g", 1000},
          {"Senf", "Grundnahrungsmittel & Sonstiges", "g", 1000},
          {"Limonade", "Getränke", "ml", 1000},
          {"Notration", "Notvorrat & Sonstiges", "g", 1000}},
         {1000, 2000, 1000, 1000, 1000, 1000},
         {"1.4", "2.5", "2.0", "1.9", "3.3", "14.0"},
         0,
         {}},
        // A woman of 1800 kcal: 0.818 equivalents; vegetables 400 / 327.3. Pieces have no weight.
        {"a food counted in pieces is named, not weighed",
         {{"erw_w2650", 1}},
         {{"linsen_braun", 400}},
         {{"Dosenbohnen", "Hülsenfrüchte", "Stk", 5}, {"Schokolade", "Süßes & Brotaufstriche", "Stk", 3}},
         {0, 400, 0, 0, 0, 0},
         {"0.0", "1.2", "0.0", "0.0", "0.0", "0.0"},
         0,
         {"Dosenbohnen"}},
    };
    return cases;
}

TEST(FoodGroups, PlansAgainstTheChecklist) {
    for (const BalanceCase& plan : balance_cases()) {
        SCOPED_TRACE(plan.what);
        const BalancedStock balance = balanced_stock(plan_of(plan));
        for (std::size_t i = 0; i < CHECKLIST_GROUP_COUNT; ++i) {
            SCOPED_TRACE(std::string(CHECKLIST_GROUPS[i].name));
            // EXPECT_DOUBLE_EQ allows a few units in the last place, so sums of stock may differ
            // from the table by rounding only.
            EXPECT_DOUBLE_EQ(balance.groups[i].grams, plan.grams[i]);
            const auto& days = balance.groups[i].days;
            // A group without days, as when nobody is in the household, is shown as a dash.
            EXPECT_EQ(days ? fixed_decimals(*days, 1) : std::string("–"), plan.days[i]);
        }
        EXPECT_EQ(balance.scarcest, plan.scarcest);
        EXPECT_EQ(balance.not_counted, plan.not_counted);
    }
}

TEST(FoodGroups, DaysLineOfTheWorkedExampleAndNoneWithoutHousehold) {
    // The days line names the groups in table order, each with its days to one decimal, joined by
    // a middle dot.
    EXPECT_EQ(checklist_days_line(plan_of(balance_cases()[0])),
              "Tage je Gruppe (Checkliste 10 Tage): Getreide 8.2 · Gemüse 3.1 · Obst 0.8 · Milch 7.4 · "
              "Fisch/Fleisch/Eier 3.8 · Fette 13.4");
    // Without a household no group has days, and the line is left empty.
    EXPECT_EQ(checklist_days_line(plan_of(balance_cases()[1])), "");
}

TEST(FoodGroups, EveryBuiltInFoodHasItsGroup) {
    const std::vector<std::pair<const char*, FoodGroup>> expected = {
        {"zwieback", FoodGroup::Grain},         {"kartoffeln", FoodGroup::Grain},
        {"tomatenmark", FoodGroup::Vegetables}, {"kichererbsen", FoodGroup::Vegetables},
        {"rosinen", FoodGroup::Fruit},          {"trockenmilch", FoodGroup::Milk},
        {"cornedbeef", FoodGroup::FishMeatEggs}, {"eipulver", FoodGroup::FishMeatEggs},
        {"sonnenblumenoel", FoodGroup::Fats},   {"honig", FoodGroup::AsOneLikes},
        {"bruehe", FoodGroup::AsOneLikes},      {"kekse", FoodGroup::AsOneLikes},
        {"kaffee", FoodGroup::AsOneLikes},      {"trinkwasser", FoodGroup::Drinks},
    };
    for (const auto& entry : expected) {
        const std::string id = entry.first;
        // Each id is looked up in the built-in table first, so a renamed or dropped food fails
        // here rather than in food_group.
        const auto food = std::find_if(DEFAULT_ITEMS().begin(), DEFAULT_ITEMS().end(),
                                       [&](const FoodItem& item) { return item.id == id; });
        ASSERT_NE(food, DEFAULT_ITEMS().end()) << id;
        EXPECT_EQ(food_group(*food), entry.second) << id;
    }
}

TEST(FoodGroups, TheChecklistAmounts) {
    std::vector<double> kg;
    for (const ChecklistGroup& group : CHECKLIST_GROUPS) kg.push_back(group.kg_per_ten_days);
    // Worked through the rule of the cases above: the 3.5 kg of grain for ten days is 350 g a day
    // for a person of 2200 kcal, and the fats' 0.357 kg is 35.7 g a day.
    EXPECT_EQ(kg, (std::vector<double>{3.5, 4.0, 2.5, 2.6, 1.5, 0.357}));
}

}  // namespace
}  // namespace proviantor
