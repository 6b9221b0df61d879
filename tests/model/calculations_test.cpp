/*
 * Checks the calculations against hand-worked figures for a couple, an empty household and zero
 * weeks, against half-to-even rounding of missing amounts, and against energy overrides, user
 * foods and household ids outside the catalogue. Each test builds its PlanState from
 * default_state() or from merged JSON and reads the figures back directly.
 */
#include "model/calculations.h"

#include "model/state_file.h"

#include <gtest/gtest.h>

using namespace proviantor;

namespace {

// One adult of each of two groups; the tests below read 2 persons and 4100 kcal a day from it.
PlanState couple() {
    PlanState state = default_state();
    state.set_household_count("erw_m2650", 1);
    state.set_household_count("erw_w2650", 1);
    return state;
}

FoodItem item(const PlanState& state, const char* id) { return *get_item(state, id); }

// A user food with the given id, category and unit; the other fields are fixed, so the tests
// differ only in those three.
FoodItem own_food_in(const char* id, const char* category, const char* unit) {
    return FoodItem{id, "Eigenes", category, std::nullopt, unit, Num::real(100), Num::real(10), std::nullopt, true};
}

}  // namespace

TEST(Calculations, WorkedExampleOfTwoAdultsForFourWeeks) {
    PlanState state = couple();
    EXPECT_EQ(total_person_count(state), 2);
    EXPECT_EQ(total_daily_kcal(state), 4100);
    // One member's 2300 kcal count as one equivalent and the other's 1800 kcal as 1800/2300,
    // giving 4100/2300 ≈ 1.7826.
    EXPECT_DOUBLE_EQ(total_equivalents(state), 1.7826086956521738);
    EXPECT_EQ(total_equivalents(state), 1.0 + 1800.0 / 2300.0);
    // 400 g a week × 1.7826 equivalents × 4 weeks = 2852.17 g, and the needed count drops the
    // fraction to 2852.
    EXPECT_EQ(target_qty(state, item(state, "nudeln")), 2852.173913043478);
    EXPECT_EQ(needed_qty(state, item(state, "nudeln")), 2852);
    EXPECT_EQ(daily_water_need_ml(state), 3565.2173913043475);
    EXPECT_EQ(cooking_water_addon(state), 73800.0);
    // Drinking water is 2000 ml × 1.7826 a day over 28 days (99826.09 ml) plus the 73800 ml
    // cooking addon.
    EXPECT_EQ(target_qty(state, item(state, "trinkwasser")), 173626.08695652173);
    EXPECT_EQ(needed_qty(state, item(state, "trinkwasser")), 173626);

    state.set_stock("nudeln", Num::real(2500));
    // 2500 g of pasta give 8750 kcal, 3.5 kcal per gram, all of it in the first of the 11 category
    // entries.
    EXPECT_EQ(total_stock_kcal(state), 8750.0);
    auto per_category = category_stock_kcal(state);
    ASSERT_EQ(per_category.size(), 11u);
    EXPECT_EQ(per_category[0].first, "Getreide & Beilagen");
    EXPECT_EQ(per_category[0].second, 8750.0);
    EXPECT_EQ(per_category[1].second, 0.0);
    EXPECT_EQ(needed_qty(state, item(state, "nudeln")), 352);
}

TEST(Calculations, EmptyHouseholdAndEmptyPeriodNeedNothing) {
    PlanState empty = default_state();
    EXPECT_EQ(total_daily_kcal(empty), 0);
    EXPECT_EQ(total_person_count(empty), 0);
    EXPECT_EQ(total_equivalents(empty), 0.0);
    EXPECT_EQ(daily_water_need_ml(empty), 0.0);

    PlanState no_weeks = couple();
    no_weeks.set_weeks(0);
    // A null weeks value in a loaded file behaves like zero weeks.
    PlanState null_weeks = *merge_state(Json::parse(R"({"weeks": null, "household": {"erw_m2650": 1}})"));
    for (const PlanState* state : {&empty, &no_weeks, &null_weeks}) {
        for (const FoodItem& food : all_items(*state)) {
            EXPECT_EQ(target_qty(*state, food), 0.0) << food.id;
            EXPECT_EQ(needed_qty(*state, food), 0) << food.id;
        }
    }
}

TEST(Calculations, MissingAmountsRoundHalfToEvenAndNeverGoNegative) {
    PlanState state = default_state();
    state.set_household_count("erw_m2650", 1);  // nudeln: 400 g x 1 x 4 weeks = 1600 g
    const FoodItem nudeln = item(state, "nudeln");
    struct Case {
        double stock;
        double missing;
    };
    // 1600 − 1247.5 = 352.5 rounds down to 352 and 1600 − 1246.5 = 353.5 up to 354; stock at or
    // above the target needs 0.
    for (Case c : {Case{1247.5, 352}, Case{1246.5, 354}, Case{1600, 0}, Case{5000, 0}, Case{0, 1600}}) {
        state.set_stock("nudeln", Num::real(c.stock));
        EXPECT_EQ(needed_qty(state, nudeln), c.missing) << c.stock;
    }
}

TEST(Calculations, EnergyFollowsOverridesAndSkipsCalorieFreeFoods) {
    PlanState state = default_state();
    state.set_stock("salz", Num::real(100000));
    state.set_stock("reis", Num::real(1000));
    // Only the rice counts: 1000 g give 3500 kcal, while 100 kg of salt add nothing.
    EXPECT_EQ(total_stock_kcal(state), 3500.0);
    state.set_kcal_override("reis", Num::whole(0));
    EXPECT_EQ(item_kcal(state, item(state, "reis")), Num::whole(0));
    EXPECT_EQ(total_stock_kcal(state), 0.0);
    state.remove_kcal_override("reis");
    EXPECT_EQ(total_stock_kcal(state), 3500.0);
    state.set_stock("reis", Num::real(-50));
    EXPECT_EQ(total_stock_kcal(state), 0.0) << "only stock above 0 counts";
}

TEST(Calculations, UserFoodsAndUnknownIds) {
    PlanState state = couple();
    const double water_before = target_qty(state, item(state, "trinkwasser"));
    state.add_custom_item(own_food_in("custom_1", "Hülsenfrüchte", "Stk"));
    state.add_custom_item(own_food_in("custom_2", "Anderswo", "g"));
    // The two user foods follow the 54 catalogue foods, in the order they were added.
    EXPECT_EQ(all_items(state).size(), 56u);
    EXPECT_EQ(all_items(state)[54].id, "custom_1");
    EXPECT_EQ(target_qty(state, item(state, "trinkwasser")), water_before) << "user foods need no cooking water";

    state.set_stock("custom_1", Num::real(200));
    state.set_stock("custom_2", Num::real(100));
    EXPECT_EQ(total_stock_kcal(state), 300.0);
    double category_sum = 0;
    for (auto& [name, kcal] : category_stock_kcal(state)) category_sum += kcal;
    // The total of 300 kcal includes 100 kcal from custom_2, which has no category entry, so the
    // entries add up to only 200.
    EXPECT_EQ(category_sum, 200.0) << "a category outside the list counts in no category entry";

    PlanState alien = *merge_state(Json::parse(R"({"household": {"erw_m2650": 1, "alien": 2}})"));
    // An unknown household id still counts as persons but adds no kcal and no equivalents.
    EXPECT_EQ(total_person_count(alien), 3);
    EXPECT_EQ(total_daily_kcal(alien), 2300);
    EXPECT_EQ(total_equivalents(alien), 1.0);
    EXPECT_FALSE(get_item(alien, "nothing"));
}
