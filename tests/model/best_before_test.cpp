#include "best_before.h"

#include "calculations.h"
#include "json_text.h"
#include "state_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace proviantor;
using namespace std::chrono;

namespace {

PlanState one_man() {
    PlanState state = default_state();
    state.set_household_count("erw_m2650", 1);
    return state;
}

FoodItem food(const PlanState& state, const char* id) { return *get_item(state, id); }

FoodItem custom_food(const char* id, const char* category, double week_qty) {
    return FoodItem{id, id, category, std::nullopt, "g", Num::real(100), Num::real(week_qty), std::nullopt, true};
}

std::vector<std::string> ids(const std::vector<FoodPlan>& plans) {
    std::vector<std::string> out;
    for (const FoodPlan& plan : plans) out.push_back(plan.item->id);
    return out;
}

}  // namespace

TEST(BestBefore, DateEntriesInEveryFormAndImpossibleDates) {
    const struct {
        const char* typed;
        DateEntry::Kind kind;
        const char* stored;  // the date as the file holds it
    } cases[] = {
        {"31.12.2027", DateEntry::Valid, "2027-12-31"},
        {" 1.2.2027 ", DateEntry::Valid, "2027-02-01"},
        {"12.2027", DateEntry::Valid, "2027-12-31"},
        {"2.2028", DateEntry::Valid, "2028-02-29"},
        {"02.2027", DateEntry::Valid, "2027-02-28"},
        {"2027-12-31", DateEntry::Valid, "2027-12-31"},
        {"2027-4-3", DateEntry::Valid, "2027-04-03"},
        {"29.02.2028", DateEntry::Valid, "2028-02-29"},
        {"", DateEntry::Empty, ""},
        {"   ", DateEntry::Empty, ""},
        {"29.02.2027", DateEntry::Invalid, ""},
        {"31.04.2027", DateEntry::Invalid, ""},
        {"0.12.2027", DateEntry::Invalid, ""},
        {"13.2027", DateEntry::Invalid, ""},
        {"31.12.27", DateEntry::Invalid, ""},
        {"31.12.20270", DateEntry::Invalid, ""},
        {"01.01.0000", DateEntry::Invalid, ""},
        {"2027-02-30", DateEntry::Invalid, ""},
        {"31.12.2027x", DateEntry::Invalid, ""},
        {"31,12,2027", DateEntry::Invalid, ""},
        {"morgen", DateEntry::Invalid, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const DateEntry entry = parse_date_entry(c.typed);
        EXPECT_EQ(entry.kind, c.kind);
        if (c.kind == DateEntry::Valid) {
            EXPECT_EQ(iso_date_text(entry.date), c.stored);
            EXPECT_EQ(parse_iso_date(c.stored), entry.date) << "the stored text reads back";
        }
    }
    EXPECT_EQ(german_date_text(2027y / April / 3), "03.04.2027");
    // The file holds exactly "YYYY-MM-DD"; every other text reads as no date.
    for (const char* stored : {"2027-6-30", "30.06.2027", "2027-06-31", "2027-06-30 ", ""})
        EXPECT_EQ(parse_iso_date(stored), std::nullopt) << stored;
}

TEST(BestBefore, WorkedExampleOfFiveKilogramsOfPasta) {
    PlanState state = one_man();
    state.set_stock("nudeln", Num::real(5000));
    state.set_best_before_text("nudeln", "2027-06-30");
    const FoodItem nudeln = food(state, "nudeln");
    EXPECT_NEAR(daily_use(state, nudeln), 57.14, 0.005);
    ASSERT_TRUE(days_lasting(state, nudeln));
    EXPECT_DOUBLE_EQ(*days_lasting(state, nudeln), 87.5);

    const struct {
        Date today;
        const char* word;
    } days[] = {
        {2027y / March / 20, "bald anfangen"},
        {2027y / April / 4, "zu spät"},
        {2027y / July / 1, "abgelaufen"},
        {2027y / January / 1, "rechtzeitig"},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(german_date_text(d.today));
        const FoodPlan plan = food_plan(state, nudeln, d.today);
        ASSERT_TRUE(plan.latest_start);
        EXPECT_EQ(*plan.latest_start, 2027y / April / 3);
        ASSERT_TRUE(plan.urgency);
        EXPECT_EQ(urgency_word(*plan.urgency), d.word);
    }
    // The last day of the 30 counts as soon; the day it falls on is still in time.
    EXPECT_EQ(urgency_on(2027y / March / 4, 2027y / June / 30, 2027y / April / 3), Urgency::StartSoon);
    EXPECT_EQ(urgency_on(2027y / March / 3, 2027y / June / 30, 2027y / April / 3), Urgency::InTime);
    EXPECT_EQ(urgency_on(2027y / June / 30, 2027y / June / 30, 2027y / April / 3), Urgency::TooLate);
}

TEST(BestBefore, NothingEatenGivesNoDaysAndNoStartButStillExpires) {
    PlanState state = default_state();  // nobody in the household
    state.add_custom_item(custom_food("custom_1", "Getreide & Beilagen", 0));
    state.set_stock("nudeln", Num::real(5000));
    state.set_stock("custom_1", Num::real(100));
    state.set_best_before_text("nudeln", "2027-06-30");
    state.set_best_before_text("custom_1", "2027-06-30");
    PlanState with_man = state;
    with_man.set_household_count("erw_m2650", 1);

    const struct {
        const PlanState* state;
        const char* id;
    } cases[] = {{&state, "nudeln"}, {&state, "custom_1"}, {&with_man, "custom_1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const FoodItem item = food(*c.state, c.id);
        EXPECT_EQ(daily_use(*c.state, item), 0.0);
        const FoodPlan in_time = food_plan(*c.state, item, 2027y / March / 1);
        EXPECT_FALSE(in_time.days);
        EXPECT_FALSE(in_time.latest_start);
        EXPECT_FALSE(in_time.urgency);
        EXPECT_EQ(food_plan(*c.state, item, 2027y / July / 1).urgency, Urgency::Expired);
    }
    for (const ForecastPoint& point : coverage_forecast(state, 2027y / March / 1)) {
        EXPECT_FALSE(point.food_days);
        EXPECT_FALSE(point.water_days);
    }
    EXPECT_FALSE(food_days_expiring(state, 2027y / March / 1));
    // A stock too large for the calendar starts on its first day, without overflow.
    EXPECT_EQ(latest_start(2027y / June / 30, 1e300), 1y / January / 1);
}

TEST(BestBefore, MostUrgentFirstThenByDateThenUndatedInListOrder) {
    PlanState state = one_man();
    state.add_custom_item(custom_food("custom_uneaten", "Hülsenfrüchte", 0));
    state.add_custom_item(custom_food("custom_grain", "Getreide & Beilagen", 70));
    state.add_custom_item(custom_food("custom_undated", "Getreide & Beilagen", 70));
    for (const char* id : {"erbsen_getr", "linsen_rot", "custom_grain", "nudeln", "reis", "haferflocken",
                           "custom_uneaten", "custom_undated"})
        state.set_stock(id, Num::real(700));
    state.set_stock("gries", Num::whole(0));
    state.set_best_before_text("gries", "2026-01-01");         // no stock: not listed
    state.set_best_before_text("nudeln", "2027-06-30");        // 12.25 days: start 17 June
    state.set_best_before_text("reis", "2027-06-30");          // 16.33 days: start 13 June
    state.set_best_before_text("haferflocken", "2027-06-26");  // 16.33 days: start 9 June
    state.set_best_before_text("custom_grain", "2027-06-18");  // 70 days: start 9 April
    state.set_best_before_text("custom_uneaten", "2027-01-01");
    state.set_best_before_text("erbsen_getr", "kein Datum");   // reads as no date
    const std::vector<FoodPlan> plan = eat_first_plan(state, 2027y / March / 1);
    EXPECT_EQ(ids(plan), (std::vector<std::string>{"custom_grain", "haferflocken", "reis", "nudeln", "custom_uneaten",
                                                    "custom_undated", "linsen_rot", "erbsen_getr"}));
    EXPECT_EQ(plan[0].latest_start, 2027y / April / 9);
    EXPECT_EQ(plan[1].latest_start, 2027y / June / 9);
    EXPECT_EQ(plan[4].urgency, Urgency::Expired);
    EXPECT_FALSE(plan[5].urgency);
}

TEST(BestBefore, ForecastStepsDownWhenEachFoodPassesItsDate) {
    PlanState state = one_man();
    state.set_stock("nudeln", Num::real(5000));  // 17500 kcal
    state.set_stock("reis", Num::real(2000));    // 7000 kcal
    state.set_stock("haferflocken", Num::real(1000));  // 3700 kcal, no date
    state.set_stock("trinkwasser", Num::real(20000));  // 10 days at 2 l
    state.set_best_before_text("nudeln", "2027-03-01");  // good on its date: gone from 1 April
    state.set_best_before_text("reis", "2027-06-30");
    state.set_best_before_text("trinkwasser", "2027-12-31");

    const std::vector<ForecastPoint> points = coverage_forecast(state, 2027y / January / 15);
    ASSERT_EQ(points.size(), 24u);
    EXPECT_EQ(points.front().day, 2027y / February / 1);
    EXPECT_EQ(points.back().day, 2029y / January / 1);
    const double all = total_stock_kcal(state) / 2300;
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(german_date_text(points[i].day));
        const double food = i < 2 ? all : i < 5 ? (7000.0 + 3700.0) / 2300 : 3700.0 / 2300;
        ASSERT_TRUE(points[i].food_days);
        EXPECT_NEAR(*points[i].food_days, food, 1e-9);
        EXPECT_DOUBLE_EQ(*points[i].water_days, i < 11 ? 10.0 : 0.0);
    }
    EXPECT_EQ(*points[0].food_days, all) << "as the overview computes it while nothing has passed its date";
    // Within 90 days of 15 January 2027 only the pasta passes its date.
    EXPECT_DOUBLE_EQ(*food_days_expiring(state, 2027y / January / 15), 17500.0 / 2300);
    EXPECT_DOUBLE_EQ(*food_days_expiring(state, 2027y / March / 2), 0.0) << "already past its date";
}

TEST(BestBefore, FileGetsTheMemberWithTheFirstDateAndLosesItWithTheLast) {
    PlanState state = default_state();
    const std::string default_text = to_json_text(state.json());
    EXPECT_EQ(default_text.find("bestBefore"), std::string::npos);
    state.add_custom_item(custom_food("custom_1", "Getreide & Beilagen", 10));
    state.set_best_before_text("nudeln", "2027-06-30");
    state.set_best_before_text("custom_1", "2027-01-31");
    EXPECT_EQ(state.json().back(), Json::parse(R"({"nudeln": "2027-06-30", "custom_1": "2027-01-31"})"))
        << "appended after the known members";
    state.delete_custom_item("custom_1");
    EXPECT_EQ(state.best_before_text("custom_1"), "");
    state.remove_best_before("nudeln");
    EXPECT_FALSE(state.json().contains("bestBefore"));
    state.delete_custom_item("custom_1");
    EXPECT_EQ(to_json_text(state.json()), default_text);

    // Entries that are no date stay as they are while other foods get dates; a member of the wrong
    // kind reads as no dates.
    PlanState odd = *merge_state(Json::parse(R"({"bestBefore": {"nudeln": 20270630, "reis": "bald"}})"));
    EXPECT_EQ(best_before(odd, food(odd, "nudeln")), std::nullopt);
    EXPECT_EQ(best_before(odd, food(odd, "reis")), std::nullopt);
    odd.set_best_before_text("gries", "2027-06-30");
    EXPECT_EQ(odd.json()["bestBefore"], Json::parse(R"({"nudeln": 20270630, "reis": "bald", "gries": "2027-06-30"})"));
    PlanState listed = *merge_state(Json::parse(R"({"bestBefore": ["2027-06-30"]})"));
    EXPECT_EQ(best_before(listed, food(listed, "nudeln")), std::nullopt);
    listed.remove_best_before("nudeln");
    EXPECT_EQ(listed.json()["bestBefore"], Json::parse(R"(["2027-06-30"])"));
}

// Stored numbers may be as large as a double holds; every figure of the plan stays finite, held at
// the largest value as everywhere else, and the forecast reads as the overview computes days.
TEST(BestBefore, FiguresStayFiniteAtTheLargestDouble) {
    constexpr double MAX = std::numeric_limits<double>::max();
    PlanState state = default_state();
    for (const PersonType& type : PERSON_TYPES) state.set_household_count(std::string(type.id), MAX);
    for (const FoodItem& item : DEFAULT_ITEMS()) {
        state.set_stock(item.id, Num::real(MAX));
        state.set_kcal_override(item.id, Num::real(MAX));
    }
    state.set_best_before_text("nudeln", "2027-02-15");
    state.set_best_before_text("trinkwasser", "2027-12-31");
    const Date today = 2027y / January / 15;

    for (const FoodItem& item : DEFAULT_ITEMS()) {
        SCOPED_TRACE(item.id);
        EXPECT_TRUE(std::isfinite(daily_use(state, item)));
        const auto days = days_lasting(state, item);
        ASSERT_TRUE(days);
        EXPECT_TRUE(std::isfinite(*days));
    }
    for (const FoodPlan& plan : eat_first_plan(state, today)) {
        ASSERT_TRUE(plan.days) << plan.item->id;
        EXPECT_TRUE(std::isfinite(*plan.days)) << plan.item->id;
    }
    const double overview_days = total_stock_kcal(state) / total_daily_kcal(state);
    ASSERT_TRUE(std::isfinite(overview_days));
    for (const ForecastPoint& point : coverage_forecast(state, today)) {
        SCOPED_TRACE(german_date_text(point.day));
        ASSERT_TRUE(point.food_days && point.water_days);
        EXPECT_EQ(*point.food_days, overview_days);
        EXPECT_TRUE(std::isfinite(*point.water_days));
    }
    const auto expiring = food_days_expiring(state, today);
    ASSERT_TRUE(expiring);
    EXPECT_EQ(*expiring, overview_days) << "the pasta alone holds the largest energy";
}
