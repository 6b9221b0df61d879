#include "model/power_cut.h"

#include "model/calculations.h"
#include "model/json_text.h"
#include "model/state_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace proviantor;

namespace {

// One man of 26-50 years: 2300 kcal and 2000 ml of drinking water a day.
PlanState man_of_26_to_50() {
    PlanState state = default_state();
    state.set_household_count("erw_m2650", 1);
    return state;
}

FoodItem own_food(const char* id, bool cooked) {
    FoodItem item{id, "Eigenes", "Getreide & Beilagen", std::nullopt, "g", Num::real(230), Num::real(10), std::nullopt, true};
    item.needsCooking = cooked;
    return item;
}

}  // namespace

TEST(PowerCut, WorkedExampleBesideTheOverviewsFigures) {
    PlanState state = man_of_26_to_50();
    state.set_stock("nudeln", Num::real(2000));      // 350 kcal and 1000 ml of water per 100 g
    state.set_stock("thunfisch", Num::real(1600));   // 200 kcal, no water
    state.set_stock("zwieback", Num::real(1000));    // 380 kcal, no water
    state.set_stock("trinkwasser", Num::real(30000));

    // The overview's figures stay as they are: 14,000 kcal for 6.1 days, water for 15 days.
    EXPECT_EQ(total_stock_kcal(state), 14000.0);
    EXPECT_EQ(stored_water_ml(state) / daily_water_need_ml(state), 15.0);

    const PowerCutFigures figures = power_cut_figures(state);
    ASSERT_TRUE(figures.days_without_cooking);
    EXPECT_EQ(*figures.days_without_cooking, (3200.0 + 3800.0) / 2300.0);
    EXPECT_EQ(figures.cooking_water_ml, 20000.0);
    ASSERT_TRUE(figures.water_days_after_cooking);
    EXPECT_EQ(*figures.water_days_after_cooking, 5.0);
}

TEST(PowerCut, EdgesOfHouseholdAndStock) {
    struct Case {
        const char* name;
        double persons;
        double nudeln, reis, zwieback, water;
        std::optional<double> days;
        double cooking_water;
        std::optional<double> water_days;
    };
    const Case cases[] = {
        // Nobody in the household: no days, but the cooking water of the stock is still known.
        {"empty household", 0, 2000, 0, 1000, 30000, std::nullopt, 20000, std::nullopt},
        // Only foods that must be cooked: nothing to eat cold.
        {"only cooked foods", 1, 2000, 1000, 0, 30000, 0.0, 20000 + 2000, 4.0},
        // Less water than the cooking takes: none left, never negative.
        {"water short of the cooking", 1, 2000, 0, 0, 5000, 0.0, 20000, 0.0},
        {"no stock at all", 1, 0, 0, 0, 0, 0.0, 0, 0.0},
        // A stock below 0 (only from a file written elsewhere) counts as no stock.
        {"negative stock", 1, -5000, 0, -1000, 4000, 0.0, 0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanState state = default_state();
        state.set_household_count("erw_m2650", c.persons);
        state.set_stock("nudeln", Num::real(c.nudeln));
        state.set_stock("reis", Num::real(c.reis));
        state.set_stock("zwieback", Num::real(c.zwieback));
        state.set_stock("trinkwasser", Num::real(c.water));
        const PowerCutFigures figures = power_cut_figures(state);
        EXPECT_EQ(figures.days_without_cooking, c.days);
        EXPECT_EQ(figures.cooking_water_ml, c.cooking_water);
        EXPECT_EQ(figures.water_days_after_cooking, c.water_days);
    }
}

TEST(PowerCut, OwnFoodsCountAsReadyToEatUnlessMarkedAndCalorieOverridesApply) {
    PlanState state = man_of_26_to_50();
    state.add_custom_item(own_food("custom_1", false));
    state.add_custom_item(own_food("custom_2", true));
    state.set_stock("custom_1", Num::real(1000));  // 2300 kcal: one day
    state.set_stock("custom_2", Num::real(3000));  // marked: no energy, and no water amount to add
    state.set_stock("thunfisch", Num::real(1000));
    state.set_kcal_override("thunfisch", Num::whole(0));
    state.set_stock("trinkwasser", Num::real(2000));

    EXPECT_FALSE(needs_cooking(state.custom_items()[0]));
    EXPECT_TRUE(needs_cooking(state.custom_items()[1]));
    const PowerCutFigures figures = power_cut_figures(state);
    EXPECT_EQ(figures.days_without_cooking, 1.0);
    EXPECT_EQ(figures.cooking_water_ml, 0.0);
    EXPECT_EQ(figures.water_days_after_cooking, 1.0);

    // The built-in foods that need water are exactly those that need cooking.
    for (const FoodItem& item : DEFAULT_ITEMS()) EXPECT_EQ(needs_cooking(item), item.waterMl100.has_value()) << item.id;
}

TEST(PowerCut, StoredValuesAsLargeAsADoubleHoldsGiveFiniteFigures) {
    const double max = std::numeric_limits<double>::max();
    PlanState state = man_of_26_to_50();
    state.set_stock("nudeln", Num::real(max));
    state.set_stock("reis", Num::real(max));
    state.set_stock("zwieback", Num::real(max));
    state.set_kcal_override("zwieback", Num::real(1e300));
    state.set_stock("trinkwasser", Num::real(max));
    PowerCutFigures figures = power_cut_figures(state);
    ASSERT_TRUE(figures.days_without_cooking && figures.water_days_after_cooking);
    EXPECT_TRUE(std::isfinite(*figures.days_without_cooking));
    EXPECT_TRUE(std::isfinite(figures.cooking_water_ml));
    EXPECT_EQ(*figures.water_days_after_cooking, 0.0) << "the cooking water is held at the largest finite value";

    state.set_household_count("erw_m2650", 1e308);
    state.set_stock("nudeln", Num::whole(0));
    state.set_stock("reis", Num::whole(0));
    state.set_stock("trinkwasser", Num::real(1e-300));
    figures = power_cut_figures(state);
    EXPECT_TRUE(std::isfinite(*figures.days_without_cooking));
    EXPECT_TRUE(std::isfinite(*figures.water_days_after_cooking));
}

// "needsCooking" is written only when set, counts only as true and stays through a save and a
// read like every other member of the food, unknown ones included.
TEST(PowerCut, TheMarkInTheFile) {
    PlanState state = default_state();
    state.add_custom_item(own_food("custom_1", false));
    state.add_custom_item(own_food("custom_2", true));
    const Json& items = state.json()["customItems"];
    EXPECT_FALSE(items[0].contains("needsCooking"));
    EXPECT_EQ(to_json_text(items[1], "\n"), "{\n  \"id\": \"custom_2\",\n  \"name\": \"Eigenes\",\n  \"category\": "
                                      "\"Getreide & Beilagen\",\n  \"unit\": \"g\",\n  \"kcal100\": 230.0,\n  "
                                      "\"weekQty\": 10.0,\n  \"isCustom\": true,\n  \"needsCooking\": true\n}");

    const char* const file = R"({"customItems": [
        {"id": "custom_1", "name": "A", "category": "Getreide & Beilagen", "unit": "g", "kcal100": 1,
         "weekQty": 1, "isCustom": true, "needsCooking": true, "note": "im Keller"},
        {"id": "custom_2", "name": "B", "category": "Getreide & Beilagen", "unit": "g", "kcal100": 1,
         "weekQty": 1, "isCustom": true, "needsCooking": "ja"},
        {"id": "custom_3", "name": "C", "category": "Getreide & Beilagen", "unit": "g", "kcal100": 1,
         "weekQty": 1, "isCustom": true, "needsCooking": false},
        {"id": "custom_4", "name": "D", "category": "Getreide & Beilagen", "unit": "g", "kcal100": 1,
         "weekQty": 1, "isCustom": true}]})";
    const PlanState read = *merge_state(Json::parse(file));
    const auto& foods = read.custom_items();
    ASSERT_EQ(foods.size(), 4u);
    EXPECT_TRUE(foods[0].needsCooking);
    EXPECT_FALSE(foods[1].needsCooking);
    EXPECT_FALSE(foods[2].needsCooking);
    EXPECT_FALSE(foods[3].needsCooking);

    // Written back as read: the mark, its odd values and the unknown member in their places.
    const PlanState again = *merge_state(Json::parse(to_json_text(read.json())));
    EXPECT_EQ(to_json_text(again.json()["customItems"]), to_json_text(Json::parse(file)["customItems"]));
    EXPECT_TRUE(again.custom_items()[0].needsCooking);
}

TEST(PowerCut, OwnFoodsToCookCountTheirCookingWaterOnTheCardAlone) {
    PlanState state = man_of_26_to_50();
    state.set_stock("trinkwasser", Num::real(30000));
    FoodItem cooked = own_food("custom_1", true);
    cooked.cookingWaterMl100 = 200;  // as much as rice
    FoodItem ready = own_food("custom_2", false);
    ready.cookingWaterMl100 = 500;  // no water without the mark
    state.add_custom_item(cooked);
    state.add_custom_item(ready);
    state.set_stock("custom_1", Num::real(1000));
    state.set_stock("custom_2", Num::real(1000));
    const double shopping_water_before = daily_water_need_ml(state);

    const PowerCutFigures figures = power_cut_figures(state);
    EXPECT_EQ(figures.cooking_water_ml, 2000.0) << "1 kg at 200 ml per 100 g";
    EXPECT_EQ(*figures.water_days_after_cooking, 14.0);
    // Stored as "cookingWaterMl100" with the mark alone, never as "waterMl100".
    const Json& items = state.json()["customItems"];
    EXPECT_EQ(to_json_text(items[0]["cookingWaterMl100"]), "200.0");
    EXPECT_FALSE(items[0].contains("waterMl100"));
    EXPECT_FALSE(items[1].contains("cookingWaterMl100"));
    EXPECT_FALSE(state.custom_items()[0].waterMl100);
    EXPECT_EQ(daily_water_need_ml(state), shopping_water_before);

    // Read back from the file; values that are no positive number give none.
    const char* const file = R"({"household": {"erw_m2650": 1}, "stock": {"custom_1": 1000.0, "custom_2": 1000.0,
        "custom_3": 1000.0, "custom_4": 1000.0},
        "customItems": [
        {"id": "custom_1", "name": "A", "category": "Getreide & Beilagen", "unit": "g", "kcal100": 1,
         "weekQty": 1, "isCustom": true, "needsCooking": true, "cookingWaterMl100": 250},
        {"id": "custom_2", "name": "B", "category": "Getreide & Beilagen", "unit": "g", "kcal100": 1,
         "weekQty": 1, "isCustom": true, "needsCooking": true, "cookingWaterMl100": "viel"},
        {"id": "custom_3", "name": "C", "category": "Getreide & Beilagen", "unit": "g", "kcal100": 1,
         "weekQty": 1, "isCustom": true, "needsCooking": true, "cookingWaterMl100": -5.0},
        {"id": "custom_4", "name": "D", "category": "Getreide & Beilagen", "unit": "g", "kcal100": 1,
         "weekQty": 1, "isCustom": true, "cookingWaterMl100": 1000.0}]})";
    const PlanState read = *merge_state(Json::parse(file));
    const std::vector<double> read_water{read.custom_items()[0].cookingWaterMl100, read.custom_items()[1].cookingWaterMl100,
                                         read.custom_items()[2].cookingWaterMl100, read.custom_items()[3].cookingWaterMl100};
    EXPECT_EQ(read_water, (std::vector<double>{250, 0, 0, 0}));
    EXPECT_EQ(power_cut_figures(read).cooking_water_ml, 2500.0);
    EXPECT_EQ(to_json_text(Json::parse(read.json_text())["customItems"]), to_json_text(Json::parse(file)["customItems"]))
        << "written back as read";
}
