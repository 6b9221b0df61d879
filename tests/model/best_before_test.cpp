/*
 * Tests the model's best-before planning: typed and stored dates, days and latest start from stock
 * and daily use, the eat-first ranking, the monthly coverage forecast, packs with their own dates,
 * reminders and calendar events. Each test builds a PlanState from default_state or a parsed file.
 * It changes the state through its setters, store_packs or take_from_earliest_packs, then reads it
 * through free functions such as food_plan, eat_first_plan and coverage_forecast. Many tests share
 * one worked example: a single member of type erw_m2650 eating 57.14 g of pasta a day, so 5000 g
 * lasts 87.5 days.
 */
#include "model/best_before.h"

#include "model/calculations.h"
#include "model/environment.h"
#include "model/json_text.h"
#include "model/state_file.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace proviantor;
using namespace std::chrono;

namespace {

// The household of the worked examples: the default state with one member of type erw_m2650. The
// traced figures below (2300 kcal a day, 400 g of pasta a week) hold for this state.
PlanState one_man() {
    PlanState state = default_state();
    state.set_household_count("erw_m2650", 1);
    return state;
}

// Dereferences get_item without a check, so the id must name a catalogue item or a custom item
// already added to this state; the item is returned by value.
FoodItem food(const PlanState& state, const char* id) { return *get_item(state, id); }

// A custom item whose id also fills its second field, with grams as unit. week_qty is the weekly
// amount, so 70 gives 10 g a day for one member (700 g then lasts 70 days), and 0 gives a food
// nobody eats.
FoodItem custom_food(const char* id, const char* category, double week_qty) {
    return FoodItem{id, id, category, std::nullopt, "g", Num::real(100), Num::real(week_qty), std::nullopt, true};
}

// The item ids of a plan in its order, so a whole ranking is compared in one expectation.
std::vector<std::string> ids(const std::vector<FoodPlan>& plans) {
    std::vector<std::string> out;
    for (const FoodPlan& plan : plans) out.push_back(plan.item->id);
    return out;
}

}  // namespace

// Month-only forms take the month's last day, including 29 February in 2028, and two-digit years
// read as 20xx. White space around the text, including a no-break space and an em space, is
// dropped. Impossible days, day 0, month 13, three- or five-digit years, trailing letters and
// commas are Invalid.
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
        {"31.12.27", DateEntry::Valid, "2027-12-31"},
        {"12.27", DateEntry::Valid, "2027-12-31"},
        {"1.2.99", DateEntry::Valid, "2099-02-01"},
        {"31.12.2027\u00a0", DateEntry::Valid, "2027-12-31"},  // a no-break space, as pasted text has
        {"\u2003 2027-12-31\t", DateEntry::Valid, "2027-12-31"},
        {"31.12.207", DateEntry::Invalid, ""},
        {"12.027", DateEntry::Invalid, ""},
        {"31.12.20270", DateEntry::Invalid, ""},
        {"01.01.0000", DateEntry::Invalid, ""},
        {"2027-02-30", DateEntry::Invalid, ""},
        {"31.12.2027x", DateEntry::Invalid, ""},
        {"31,12,2027", DateEntry::Invalid, ""},
        {"morgen", DateEntry::Invalid, ""},
    };
    // Only a valid entry carries a date, which must store as ISO text that reads back to the same
    // date; Empty and Invalid entries are checked by kind alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const DateEntry entry = parse_date_entry(c.typed);
        EXPECT_EQ(entry.kind, c.kind);
        if (c.kind == DateEntry::Valid) {
            EXPECT_EQ(iso_date_text(entry.date), c.stored);
            EXPECT_EQ(parse_iso_date(c.stored), entry.date) << "the stored text reads back";
        }
    }
    // German display text pads day and month to two digits.
    EXPECT_EQ(german_date_text(2027y / April / 3), "03.04.2027");
    // The file holds exactly "YYYY-MM-DD"; every other text reads as no date.
    for (const char* stored : {"2027-6-30", "30.06.2027", "2027-06-31", "2027-06-30 ", ""})
        EXPECT_EQ(parse_iso_date(stored), std::nullopt) << stored;
}

// 5000 g at 57.14 g a day lasts 87.5 days, rounded up to 88 whole days before 30 June, which gives
// a latest start of 3 April 2027. The urgency then depends on the day: InTime before the 30 days
// up to the latest start, StartSoon within them, TooLate after it, Expired after the best-before
// date.
TEST(BestBefore, WorkedExampleOfFiveKilogramsOfPasta) {
    PlanState state = one_man();
    state.set_stock("nudeln", Num::real(5000));
    state.set_best_before_text("nudeln", "2027-06-30");
    const FoodItem nudeln = food(state, "nudeln");
    // 57.14 is 400 g a week over 7 days for this single member; the tolerance covers the remaining
    // decimals.
    EXPECT_NEAR(daily_use(state, nudeln), 57.14, 0.005);
    ASSERT_TRUE(days_lasting(state, nudeln));
    // 5000 / (400 / 7) gives 87.5, so EXPECT_DOUBLE_EQ, which allows only a few units in the last
    // place, is enough.
    EXPECT_DOUBLE_EQ(*days_lasting(state, nudeln), 87.5);

    // One day in each band of the example: 20 March lies within 30 days of 3 April, 4 April is
    // past it, 1 July is past 30 June, and 1 January comes before the StartSoon band.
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
        // The latest start stays 3 April while the stock is in date, so only the expired day needs
        // a different check.
        if (d.today == 2027y / July / 1) {
            // Past its date the stock no longer has a latest start: it has expired since its date.
            EXPECT_FALSE(plan.latest_start);
            EXPECT_EQ(plan.expired_since, 2027y / June / 30);
        } else {
            ASSERT_TRUE(plan.latest_start);
            EXPECT_EQ(*plan.latest_start, 2027y / April / 3);
        }
        ASSERT_TRUE(plan.urgency);
        EXPECT_EQ(urgency_word(*plan.urgency), d.word);
    }
    // The last day of the 30 counts as soon; the day it falls on is still in time.
    EXPECT_EQ(urgency_on(2027y / March / 4, 2027y / June / 30, 2027y / April / 3), Urgency::StartSoon);
    // 3 March is 31 days before 3 April, one day outside the StartSoon band, so it is still
    // InTime.
    EXPECT_EQ(urgency_on(2027y / March / 3, 2027y / June / 30, 2027y / April / 3), Urgency::InTime);
    // On the best-before date itself the food is not yet Expired; its latest start has passed, so
    // it reads TooLate.
    EXPECT_EQ(urgency_on(2027y / June / 30, 2027y / June / 30, 2027y / April / 3), Urgency::TooLate);
}

// The pasta in an empty household and a custom item with a weekly amount of 0 both have no daily
// use. While in date they get no days, no latest start and no urgency, but after their date they
// still turn Expired.
TEST(BestBefore, NothingEatenGivesNoDaysAndNoStartButStillExpires) {
    PlanState state = default_state();  // nobody in the household
    state.add_custom_item(custom_food("custom_1", "Getreide & Beilagen", 0));
    state.set_stock("nudeln", Num::real(5000));
    state.set_stock("custom_1", Num::real(100));
    state.set_best_before_text("nudeln", "2027-06-30");
    state.set_best_before_text("custom_1", "2027-06-30");
    // A copy with one member, so the zero-weekly custom item is also checked in a household that
    // eats.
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
    // In the empty household no forecast point has a food or water figure.
    for (const ForecastPoint& point : coverage_forecast(state, 2027y / March / 1)) {
        EXPECT_FALSE(point.food_days);
        EXPECT_FALSE(point.water_days);
    }
    // Without any daily need there is no 90-day expiring figure either.
    EXPECT_FALSE(food_days_expiring(state, 2027y / March / 1));
    // A stock too large for the calendar starts on its first day, without overflow.
    EXPECT_EQ(latest_start(2027y / June / 30, 1e300), 1y / January / 1);
}

// With 700 g each for one member, pasta lasts 12.25 days and rice and oat flakes 16.33 days, so
// their latest starts are 17, 13 and 9 June. custom_grain lasts 70 days, which gives 9 April.
// These come by latest start, then the expired uneaten item, then the undated foods.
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
    // custom_grain leads with the earliest latest start, although on 1 March every food with a
    // latest start is still InTime (9 April less 30 days is 10 March).
    EXPECT_EQ(plan[0].latest_start, 2027y / April / 9);
    EXPECT_EQ(plan[1].latest_start, 2027y / June / 9);
    // The uneaten item has no latest start but is past 1 January 2027, so it is Expired.
    EXPECT_EQ(plan[4].urgency, Urgency::Expired);
    // An undated food carries no urgency.
    EXPECT_FALSE(plan[5].urgency);
}

// A food's energy counts on each monthly point up to its best-before date and not after. The pasta
// dated 1 March still counts on 1 March, and the undated oat flakes count throughout. Water of 20
// l at 2 l a day gives 10 days until its date at the end of 2027.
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
    // One point for the first of each month from the month after today: 1 February 2027 to 1
    // January 2029.
    ASSERT_EQ(points.size(), 24u);
    EXPECT_EQ(points.front().day, 2027y / February / 1);
    EXPECT_EQ(points.back().day, 2029y / January / 1);
    // The whole stock's days at 2300 kcal a day, this household's daily need.
    const double all = total_stock_kcal(state) / 2300;
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(german_date_text(points[i].day));
        // Points 0 and 1 are 1 February and 1 March, so the pasta counts there. Points 2 to 4
        // (April to June) keep rice and oat flakes, and from 1 July only the oat flakes remain.
        const double food = i < 2 ? all : i < 5 ? (7000.0 + 3700.0) / 2300 : 3700.0 / 2300;
        ASSERT_TRUE(points[i].food_days);
        EXPECT_NEAR(*points[i].food_days, food, 1e-9);
        // Water counts through point 10 (1 December 2027) and is 0 from 1 January 2028.
        EXPECT_DOUBLE_EQ(*points[i].water_days, i < 11 ? 10.0 : 0.0);
    }
    // Exact equality, not the tolerance above: the first point must match the overview's own
    // figure bit for bit.
    EXPECT_EQ(*points[0].food_days, all) << "as the overview computes it while nothing has passed its date";
    // Within 90 days of 15 January 2027 only the pasta passes its date.
    EXPECT_DOUBLE_EQ(*food_days_expiring(state, 2027y / January / 15), 17500.0 / 2300);
    EXPECT_DOUBLE_EQ(*food_days_expiring(state, 2027y / March / 2), 0.0) << "already past its date";
}

// A fresh state's JSON has no bestBefore member. The member is appended last when the first date
// is set and disappears with its last entry, so the text returns to the default byte for byte.
TEST(BestBefore, FileGetsTheMemberWithTheFirstDateAndLosesItWithTheLast) {
    PlanState state = default_state();
    const std::string default_text = to_json_text(state.json());
    EXPECT_EQ(default_text.find("bestBefore"), std::string::npos);
    state.add_custom_item(custom_food("custom_1", "Getreide & Beilagen", 10));
    state.set_best_before_text("nudeln", "2027-06-30");
    state.set_best_before_text("custom_1", "2027-01-31");
    EXPECT_EQ(state.json().back(), Json::parse(R"({"nudeln": "2027-06-30", "custom_1": "2027-01-31"})"))
        << "appended after the known members";
    // Deleting a custom item drops its date entry as well.
    state.delete_custom_item("custom_1");
    EXPECT_EQ(state.best_before_text("custom_1"), "");
    state.remove_best_before("nudeln");
    EXPECT_FALSE(state.json().contains("bestBefore"));
    // Deleting the same custom item a second time must leave the text unchanged.
    state.delete_custom_item("custom_1");
    EXPECT_EQ(to_json_text(state.json()), default_text);

    // Entries that are no date stay as they are while other foods get dates; a member of the wrong
    // kind reads as no dates.
    PlanState odd = *merge_state(Json::parse(R"({"bestBefore": {"nudeln": 20270630, "reis": "bald"}})"));
    // A number and a text that is no date both read as no best-before date.
    EXPECT_EQ(best_before(odd, food(odd, "nudeln")), std::nullopt);
    EXPECT_EQ(best_before(odd, food(odd, "reis")), std::nullopt);
    // Setting another food's date keeps the unreadable entries in the file untouched.
    odd.set_best_before_text("gries", "2027-06-30");
    EXPECT_EQ(odd.json()["bestBefore"], Json::parse(R"({"nudeln": 20270630, "reis": "bald", "gries": "2027-06-30"})"));
    // A bestBefore member that is an array instead of an object gives no dates, and removing a
    // date leaves the array as it was.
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
    // Every count, stock and kcal override is set to the largest double, so a plain sum or product
    // of any two would reach infinity; each figure below must still be finite.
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
    // The overview's figure is itself finite, so forecast points and the expiring figure are
    // compared to it exactly.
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

// The overview adds each step held finite; so does the forecast when an odd file's negative energy
// brings a sum that went beyond the largest value back down.
TEST(BestBefore, ForecastAddsANegativeEnergyAsTheOverviewDoes) {
    constexpr double MAX = std::numeric_limits<double>::max();
    PlanState state = one_man();
    for (const char* id : {"nudeln", "reis", "mehl"}) state.set_stock(id, Num::real(MAX));
    state.set_kcal_override("nudeln", Num::real(MAX));
    state.set_kcal_override("reis", Num::real(MAX));
    state.set_kcal_override("mehl", Num::real(-MAX));
    // The overview's figure for this state; the first forecast point must reach exactly the same
    // value.
    const double overview_days = total_stock_kcal(state) / total_daily_kcal(state);
    const std::vector<ForecastPoint> points = coverage_forecast(state, 2027y / January / 15);
    ASSERT_TRUE(points.front().food_days);
    EXPECT_EQ(*points.front().food_days, overview_days);
}

// The state keeps each food's dates as read until their entry changes: every way of changing it
// is read anew, and a copy reads its own.
TEST(BestBefore, DatesAreReadAnewAfterEveryChangeOfTheirEntry) {
    PlanState state = one_man();
    state.set_stock("nudeln", Num::real(5000));
    state.set_stock("reis", Num::real(1000));
    // Reads the earliest date anew at each call, returning "-" when there is none, so every step
    // sees what the state holds at that moment.
    const auto earliest = [&state](const char* id) {
        const auto date = best_before(state, food(state, id));
        return date ? iso_date_text(*date) : std::string("-");
    };
    state.set_best_before_text("nudeln", "2027-06-30");
    EXPECT_EQ(earliest("nudeln"), "2027-06-30");
    // store_packs replaces the single date with two packs, and the earlier one, 1 May, becomes the
    // food's date.
    store_packs(state, "nudeln", {{2000, 2027y / May / 1}, {3000, 2027y / December / 31}});
    EXPECT_EQ(earliest("nudeln"), "2027-05-01") << "changed in place";
    EXPECT_EQ(stock_dates(state, food(state, "nudeln")).form, StockDates::Form::Packs);
    state.set_best_before_text("reis", "2027-03-01");
    EXPECT_EQ(earliest("reis"), "2027-03-01") << "added after the others were read";
    // Lowering the stock from 5000 g to 2500 g takes 2000 g from the 1 May pack and 500 g from the
    // December one, which leaves only 31 December.
    take_from_earliest_packs(state, food(state, "nudeln"), 5000, 2500);
    EXPECT_EQ(earliest("nudeln"), "2027-12-31") << "the first pack eaten";
    // A copy taken here must keep its own dates while the original changes.
    const PlanState copy = state;
    state.remove_best_before("nudeln");
    EXPECT_EQ(earliest("nudeln"), "-");
    EXPECT_EQ(earliest("reis"), "2027-03-01") << "its place in the map moved";
    // A text that is no date replaces the earlier date, so the food has none rather than keeping
    // the old one.
    state.set_best_before_text("reis", "kein Datum");
    EXPECT_EQ(earliest("reis"), "-");
    EXPECT_EQ(best_before(copy, food(copy, "nudeln")), 2027y / December / 31);
    EXPECT_EQ(best_before(copy, food(copy, "reis")), 2027y / March / 1);
}

// Typed dates count from 1 January 2000 to the same day fifty years on. With today 7 March 2025
// the last valid day is 7 March 2075, and "31.12.99" reads as 2099, so it is OutOfRange. An
// impossible date stays Invalid and empty text stays Empty.
TEST(BestBefore, TypedDatesFromTheYear2000ToFiftyYearsAhead) {
    const Date today = 2025y / March / 7;
    const struct {
        const char* typed;
        DateEntry::Kind kind;
    } cases[] = {
        {"31.12.0207", DateEntry::OutOfRange},  // a typo of 2027
        {"31.12.1999", DateEntry::OutOfRange},
        {"01.01.2000", DateEntry::Valid},
        {"1.1.00", DateEntry::Valid},
        {"07.03.2075", DateEntry::Valid},
        {"08.03.2075", DateEntry::OutOfRange},
        {"31.12.49", DateEntry::Valid},
        {"31.12.99", DateEntry::OutOfRange},
        {"2100-01-01", DateEntry::OutOfRange},
        {"29.02.2027", DateEntry::Invalid},
        {"", DateEntry::Empty},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_date_entry(c.typed, today).kind, c.kind) << c.typed;
    EXPECT_EQ(typed_date_range(today).first, 2000y / January / 1);
    // Fifty years on from 29 February 2028 there is no 29 February, so the range ends on the 28th.
    EXPECT_EQ(typed_date_range(2028y / February / 29).last, 2078y / February / 28);
    // Stored dates are read whatever their year: the range is for typing.
    PlanState state = default_state();
    state.set_stock("nudeln", Num::real(100));
    // A stored year before 2000 is still read; the range applies only to typed entries checked
    // against a today.
    state.set_best_before_text("nudeln", "1999-12-31");
    EXPECT_EQ(best_before(state, food(state, "nudeln")), 1999y / December / 31);
}

namespace {

// One member with 5000 g of pasta and a list of packs. Only the first two elements are valid
// packs: 3000 g on 31 December and 2000 g on 30 June 2027, which together cover the stock exactly.
// The text amount, the text date, the zero amount and the bare number are to be left out.
const char* const PACKS_FILE = R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 5000.0},
    "bestBefore": {"nudeln": [{"amount": 3000.0, "date": "2027-12-31"}, {"amount": 2000.0, "date": "2027-06-30"},
                              {"amount": "viel", "date": "2027-01-01"}, {"amount": 100.0, "date": "bald"},
                              {"amount": 0, "date": "2027-01-01"}, 7]}})";

// Turns packs into amount and ISO text pairs, so whole lists compare in one expectation with
// readable failures.
std::vector<std::pair<double, std::string>> packs_of(const StockDates& dates) {
    std::vector<std::pair<double, std::string>> out;
    for (const Pack& pack : dates.packs) out.emplace_back(pack.amount, iso_date_text(pack.date));
    return out;
}

}  // namespace

// Reads PACKS_FILE's packs in date order, fits them to stocks other than the stored one, and
// writes them back.
TEST(BestBefore, PacksInDateOrderCoverTheStockAndKeepTheirFileForm) {
    PlanState state = *merge_state(Json::parse(PACKS_FILE));
    const Json stored = state.json()["bestBefore"];
    using Packs = std::vector<std::pair<double, std::string>>;
    // Elements that are no pack are left out; the rest come in date order.
    StockDates dates = stock_dates(state, food(state, "nudeln"));
    EXPECT_EQ(dates.form, StockDates::Form::Packs);
    EXPECT_EQ(packs_of(dates), (Packs{{2000, "2027-06-30"}, {3000, "2027-12-31"}}));
    EXPECT_EQ(dates.undated, 0);
    // More stock: the rest has no date. Less: the earliest packs were eaten.
    EXPECT_EQ(stock_dates(state, "nudeln", 6500).undated, 1500);
    EXPECT_EQ(packs_of(stock_dates(state, "nudeln", 4000)), (Packs{{1000, "2027-06-30"}, {3000, "2027-12-31"}}));
    EXPECT_EQ(state.json()["bestBefore"], stored) << "reading changes nothing";

    // Written as a list in date order, amounts as reals; a single date keeps its text form.
    store_packs(state, "nudeln", {{3000, 2027y / December / 31}, {2000, 2027y / June / 30}, {0, 2027y / May / 1}});
    // Rice gets a single date so both written forms show side by side: a list of objects sorted by
    // date with the zero-amount pack dropped, and a plain string.
    state.set_best_before_text("reis", "2027-03-01");
    // With a newline separator the text is indented two spaces per level, and whole gram amounts
    // are written with ".0".
    EXPECT_EQ(to_json_text(state.json()["bestBefore"], "\n"),
              "{\n  \"nudeln\": [\n    {\n      \"amount\": 2000.0,\n      \"date\": \"2027-06-30\"\n    },\n"
              "    {\n      \"amount\": 3000.0,\n      \"date\": \"2027-12-31\"\n    }\n  ],\n"
              "  \"reis\": \"2027-03-01\"\n}");
    // An empty list of packs removes the food's entry; after rice's removal the member goes too.
    store_packs(state, "nudeln", {});
    state.remove_best_before("reis");
    EXPECT_FALSE(state.json().contains("bestBefore"));
    // A list without a single pack reads as no date, as a text that is none.
    PlanState odd = *merge_state(Json::parse(R"({"stock": {"reis": 100.0}, "bestBefore": {"reis": [{"amount": -1.0, "date": "2027-01-01"}]}})"));
    // A negative amount is no pack, so this list has none and the form is None.
    EXPECT_EQ(stock_dates(odd, food(odd, "reis")).form, StockDates::Form::None);
}

TEST(BestBefore, WorkedExampleOfTwoPacksOfPasta) {
    PlanState state = *merge_state(Json::parse(PACKS_FILE));
    const FoodItem nudeln = food(state, "nudeln");
    const FoodPlan plan = food_plan(state, nudeln, 2027y / March / 1);
    ASSERT_TRUE(plan.days);
    EXPECT_DOUBLE_EQ(*plan.days, 87.5) << "reicht für 87.5 Tage, as before";
    ASSERT_EQ(plan.packs.size(), 2u);
    EXPECT_EQ(plan.packs[0].latest_start, 2027y / May / 26) << "35 days for the first pack";
    EXPECT_EQ(plan.packs[1].latest_start, 2027y / October / 4) << "88 days (87.5 rounded up) for both";
    EXPECT_EQ(plan.latest_start, 2027y / May / 26);
    EXPECT_EQ(plan.best_before, 2027y / June / 30);
    EXPECT_EQ(plan.urgency, Urgency::InTime);
    // 1 May is within 30 days of 26 May, so the food is StartSoon.
    EXPECT_EQ(food_plan(state, nudeln, 2027y / May / 1).urgency, Urgency::StartSoon);
    state.set_best_before_text("nudeln", "2027-06-30");  // one date for all 5 kg
    // With one date for all 5000 g the single-date example returns: 88 days before 30 June is 3
    // April.
    EXPECT_EQ(food_plan(state, nudeln, 2027y / March / 1).latest_start, 2027y / April / 3);

    // Once the first pack has expired it no longer counts: the second alone, 52.5 days.
    store_packs(state, "nudeln", {{2000, 2027y / June / 30}, {3000, 2027y / December / 31}});
    // On 1 July only the 3000 g pack counts: 52.5 days, rounded up to 53 before 31 December, gives
    // 8 November.
    const FoodPlan later = food_plan(state, nudeln, 2027y / July / 1);
    EXPECT_EQ(later.packs[0].urgency, Urgency::Expired);
    EXPECT_FALSE(later.packs[0].latest_start);
    EXPECT_EQ(later.latest_start, 2027y / November / 8);
    // Any expired pack makes the food Expired, while expired holds only the 2000 g past their
    // date.
    EXPECT_EQ(later.urgency, Urgency::Expired);
    EXPECT_EQ(later.expired, 2000);
    EXPECT_FALSE(later.expired_since) << "not all of it";
    // Once the last pack is past its date there is no latest start, and expired_since is that
    // pack's date.
    const FoodPlan gone = food_plan(state, nudeln, 2028y / January / 1);
    EXPECT_FALSE(gone.latest_start);
    EXPECT_EQ(gone.expired_since, 2027y / December / 31);
    // The forecast and the overview's expired days count the packs by their own dates.
    const auto points = coverage_forecast(state, 2027y / March / 15);
    EXPECT_EQ(points[2].day, 2027y / June / 1);
    EXPECT_NEAR(*points[2].food_days, 5000 * 3.5 / 2300, 1e-9);
    EXPECT_NEAR(*points[3].food_days, 3000 * 3.5 / 2300, 1e-9);  // 1 July 2027
    // The 2000 g pack counts as expired from the day after its date, not on the date itself.
    EXPECT_NEAR(*food_days_expired(state, 2027y / July / 1), 2000 * 3.5 / 2300, 1e-9);
    EXPECT_EQ(*food_days_expired(state, 2027y / June / 30), 0.0);
}

TEST(BestBefore, LoweringTheStockTakesFromTheEarliestPack) {
    PlanState state = *merge_state(Json::parse(PACKS_FILE));
    const FoodItem nudeln = food(state, "nudeln");
    using Packs = std::vector<std::pair<double, std::string>>;
    // 6000 g adds 1000 g without a date. 4500 g takes its 1500 g from the 30 June pack even though
    // undated stock exists. 3000 g empties that pack (500 g) and takes 1000 g from the next. 3500
    // g adds again and leaves the packs alone.
    const struct {
        double stock;
        Packs packs;
    } steps[] = {
        {6000, {{2000, "2027-06-30"}, {3000, "2027-12-31"}}},  // more bought: no date yet
        {4500, {{500, "2027-06-30"}, {3000, "2027-12-31"}}},   // 1.5 kg eaten from the first pack
        {3000, {{2000, "2027-12-31"}}},                        // the first pack went
        {3500, {{2000, "2027-12-31"}}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.stock);
        // take_from_earliest_packs compares the old stock with the new one, so it is called before
        // set_stock changes the stock.
        take_from_earliest_packs(state, nudeln, item_stock(state, nudeln).value, step.stock);
        state.set_stock("nudeln", Num::real(step.stock));
        EXPECT_EQ(packs_of(stock_dates(state, nudeln)), step.packs);
    }
    // Taking all 3500 g removes the last pack and with it the whole bestBefore member.
    take_from_earliest_packs(state, nudeln, 3500, 0);
    EXPECT_FALSE(state.json().contains("bestBefore")) << "the last pack went";
    // One date for the whole stock stays as it is.
    state.set_best_before_text("nudeln", "2027-06-30");
    // A single date has no packs to take from, so lowering the stock keeps its text.
    take_from_earliest_packs(state, nudeln, 3500, 1000);
    EXPECT_EQ(state.best_before_text("nudeln"), "2027-06-30");
}

TEST(BestBefore, StateOfADateAlone) {
    // Nothing eaten: expired, expires soon within 30 days, else no state.
    const Date date = 2027y / June / 30;
    EXPECT_EQ(urgency_on(2027y / July / 1, date, std::nullopt), Urgency::Expired);
    // 31 May is 30 days before 30 June, the first day counted as soon; 30 May is one day outside.
    EXPECT_EQ(urgency_on(2027y / May / 31, date, std::nullopt), Urgency::ExpiresSoon);
    EXPECT_EQ(urgency_on(2027y / May / 30, date, std::nullopt), std::nullopt);
    EXPECT_EQ(urgency_word(Urgency::ExpiresSoon), "läuft bald ab");
}

// due_reminders lists foods whose current urgency has no note yet, and note_reminded records that
// urgency under bestBeforeReminded. A food is therefore listed again only after its state changes.
TEST(BestBefore, RemindersComeOnceForEachNewState) {
    PlanState state = one_man();
    state.set_stock("nudeln", Num::real(5000));  // latest start 3 April 2027
    state.set_best_before_text("nudeln", "2027-06-30");
    const std::string text = to_json_text(state.json());
    using Names = std::vector<std::string>;
    auto names = [](const std::vector<DueReminder>& reminders) {
        Names out;
        for (const DueReminder& r : reminders) out.push_back(r.food_id + " " + std::string(urgency_word(r.urgency)));
        return out;
    };
    // Due and seen by the user at once.
    auto due = [&](Date day) {
        const std::vector<DueReminder> reminders = due_reminders(state, day);
        note_reminded(state, reminders);
        return names(reminders);
    };
    // On 1 January the pasta is InTime, so nothing is due and no reminder member is written.
    EXPECT_EQ(due(2027y / January / 1), Names{});
    EXPECT_EQ(to_json_text(state.json()), text) << "no member until it is used";
    // Shown but not seen (the program closed before the user read it): due again, and not noted.
    EXPECT_EQ(names(due_reminders(state, 2027y / March / 20)), Names{"nudeln bald anfangen"});
    EXPECT_EQ(state.reminded("nudeln"), "");
    EXPECT_EQ(due(2027y / March / 20), Names{"nudeln bald anfangen"});
    // The note stores the state's key text, startSoon, not the displayed word.
    EXPECT_EQ(state.reminded("nudeln"), "startSoon");
    EXPECT_EQ(due(2027y / March / 21), Names{}) << "once";
    // Dated now and expired already: the user saw it, nothing to remind of.
    state.set_stock("reis", Num::real(1000));
    state.set_best_before_text("reis", "2027-01-31");
    // note_reminder_state records rice's present state, Expired, without listing it, so only the
    // pasta, now TooLate, is due on 4 April.
    note_reminder_state(state, food(state, "reis"), 2027y / April / 4);
    EXPECT_EQ(due(2027y / April / 4), Names{"nudeln zu spät"});
    // Out of the state (a later date): the note goes, with the member when it was the last.
    state.set_best_before_text("nudeln", "2030-01-01");
    state.set_stock("reis", Num::whole(0));
    EXPECT_EQ(due(2027y / April / 5), Names{});
    EXPECT_FALSE(state.json().contains("bestBeforeReminded"));
    state.set_best_before_text("nudeln", "2027-06-30");
    EXPECT_EQ(due(2027y / April / 6), Names{"nudeln zu spät"}) << "back in it: reminded again";
    state.remove_best_before("nudeln");
    EXPECT_EQ(due(2027y / April / 7), Names{});
    EXPECT_EQ(state.reminded("nudeln"), "") << "without a date, still stored: no state";
}

// Events are made on 1 March from PACKS_FILE's pasta and a custom item with three packs. Rice
// dated 31 January is already expired and gries has no date, so 4 events remain.
TEST(BestBefore, CalendarEventsOnEachPacksLatestStart) {
    PlanState state = *merge_state(Json::parse(PACKS_FILE));
    state.add_custom_item(custom_food("custom_ä 1", "Getreide & Beilagen", 700));
    state.set_stock("custom_ä 1", Num::real(1500));
    store_packs(state, "custom_ä 1", {{500, 2027y / August / 1}, {500, 2027y / August / 1}, {500, 2027y / August / 20}});
    state.set_stock("reis", Num::real(1000));
    state.set_best_before_text("reis", "2027-01-31");  // expired: no event
    state.set_stock("gries", Num::real(1000));          // no date: no event
    // Events come food by food and, within a food, in pack date order; each title gives the amount
    // in kg and the best-before date.
    const std::vector<CalendarEvent> events = calendar_events(state, 2027y / March / 1);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].title, "Nudeln anfangen (2 kg, mindestens haltbar bis 30.06.2027)");
    EXPECT_EQ(events[0].day, 2027y / May / 26);
    EXPECT_EQ(events[0].uid, "proviantor-nudeln-packung-1@proviantor") << "the food and its pack, not its date";
    EXPECT_EQ(events[1].title, "Nudeln anfangen (3 kg, mindestens haltbar bis 31.12.2027)");
    EXPECT_EQ(events[1].day, 2027y / October / 4);
    EXPECT_EQ(events[1].uid, "proviantor-nudeln-packung-2@proviantor");
    // Only a pack with an earlier one says that those are eaten first.
    EXPECT_EQ(events[0].description.find("früherem Datum"), std::string::npos) << events[0].description;
    // The second pasta event counts the earlier pack as well (88 days for all 5000 g), and its
    // description says so.
    EXPECT_NE(events[1].description.find("(und die Packungen mit früherem Datum)"), std::string::npos);
    // Two packs of one date are one event (1 kg, finished by 1 August: 10 days before); odd
    // characters of an id are escaped.
    EXPECT_EQ(events[2].title, "custom_ä 1 anfangen (1 kg, mindestens haltbar bis 01.08.2027)");
    // The two 500 g packs of 1 August merge into one 1 kg event: at 100 g a day they last 10 days,
    // so 22 July.
    EXPECT_EQ(events[2].day, 2027y / July / 22);
    // The id's "ä" is percent-encoded as its two UTF-8 bytes and the space as %20. Packs are
    // numbered by event, so the merged pack is 1 and the 20 August pack is 2.
    EXPECT_EQ(events[2].uid, "proviantor-custom_%C3%A4%201-packung-1@proviantor");
    EXPECT_EQ(events[3].uid, "proviantor-custom_%C3%A4%201-packung-2@proviantor");
    for (const CalendarEvent& event : events) {
        EXPECT_FALSE(event.overdue);
        // No latest start has passed on 1 March, so no event is overdue and each keeps the usual
        // alarm lead.
        EXPECT_EQ(event.alarm_days, CALENDAR_ALARM_DAYS);
    }
    // One date for the whole stock: one event for all of it, under the same UID.
    state.set_best_before_text("nudeln", "2027-06-30");
    const std::vector<CalendarEvent> whole = calendar_events(state, 2027y / March / 1);
    EXPECT_EQ(whole[0].title, "Nudeln anfangen (5 kg, mindestens haltbar bis 30.06.2027)");
    EXPECT_EQ(whole[0].day, 2027y / April / 3);
    // The UID names the food and the event's position only, so it stays the same when date and
    // amount change.
    EXPECT_EQ(whole[0].uid, events[0].uid);
}

// Once the 3 April latest start has passed, the event moves to the export day, marked overdue,
// with no alarm lead and "überfällig" in its title. Its description keeps the original latest
// start, and after the best-before date there is no event.
TEST(BestBefore, AnEventWhoseLatestStartHasPassedStandsOnTheDayOfTheExport) {
    PlanState state = one_man();
    state.set_stock("nudeln", Num::real(5000));  // latest start 3 April 2027
    state.set_best_before_text("nudeln", "2027-06-30");
    const struct {
        Date today;
        bool overdue;
        Date day;
        int alarm_days;
        const char* title;
    } cases[] = {
        {2027y / April / 3, false, 2027y / April / 3, 7, "Nudeln anfangen (5 kg, mindestens haltbar bis 30.06.2027)"},
        {2027y / April / 4, true, 2027y / April / 4, 0,
         "Nudeln anfangen, überfällig (5 kg, mindestens haltbar bis 30.06.2027)"},
        {2027y / June / 30, true, 2027y / June / 30, 0,
         "Nudeln anfangen, überfällig (5 kg, mindestens haltbar bis 30.06.2027)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(german_date_text(c.today));
        const std::vector<CalendarEvent> events = calendar_events(state, c.today);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].overdue, c.overdue);
        EXPECT_EQ(events[0].day, c.day);
        EXPECT_EQ(events[0].alarm_days, c.alarm_days);
        EXPECT_EQ(events[0].title, c.title);
        if (c.overdue) {
            EXPECT_NE(events[0].description.find("Spätestens am 03.04.2027"), std::string::npos);
        }
    }
    EXPECT_TRUE(calendar_events(state, 2027y / July / 1).empty()) << "expired: no event";
}

// Whole-day stocks must not gain a day through rounding, even in households whose equivalents are
// no exact binary fraction.
TEST(BestBefore, AWholeNumberOfDaysStaysWhole) {
    // Stocks of an exact number of days' use: the latest start is the date less those days, in
    // households whose equivalents are no exact binary fraction too.
    const struct {
        const char* person;
        int persons;
        const char* food;
        double week_qty;
        int days;
    } cases[] = {
        {"erw_m2650", 1, "reis", 300, 28},       // 1200 g: 7 × 1200 / 300
        {"erw_m2650", 1, "zwieback", 150, 14},   // 300 g
        {"erw_w1925", 3, "reis", 300, 28},
        {"kind79", 7, "nudeln", 400, 10},
        {"erw_w5165", 5, "haferflocken", 0, 21},  // week_qty from the catalogue
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.person) + " " + c.food);
        PlanState state = default_state();
        state.set_household_count(c.person, c.persons);
        const FoodItem item = food(state, c.food);
        const double week_qty = c.week_qty > 0 ? c.week_qty : item.weekQty.value;
        ASSERT_EQ(item.weekQty.value, week_qty);
        // The stock lasting exactly c.days: weekly amount times equivalents times days over 7,
        // e.g. 300 g × 1 × 28 / 7 = 1200 g of rice.
        const double stock = week_qty * total_equivalents(state) * c.days / 7;
        state.set_stock(c.food, Num::real(stock));
        state.set_best_before_text(c.food, "2027-05-01");
        // Converting to sys_days and back subtracts whole days across month ends.
        const Date expected = Date{sys_days{2027y / May / 1} - days{c.days}};
        EXPECT_EQ(food_plan(state, item, 2027y / March / 1).latest_start, expected);
        EXPECT_EQ(calendar_events(state, 2027y / March / 1).front().day, expected);
        // A gram more takes a day more.
        state.set_stock(c.food, Num::real(stock + 1));
        // One gram over the exact stock gives a fractional day count that rounds up, which moves
        // the start one day earlier.
        EXPECT_EQ(food_plan(state, item, 2027y / March / 1).latest_start, Date{sys_days{expected} - days{1}});
    }
    // A day count one unit in the last place above 28 still counts as 28 days, while 28.001 rounds
    // up to 29 and gives 2 April.
    EXPECT_EQ(latest_start(2027y / May / 1, 28.000000000000004), 2027y / April / 3);
    EXPECT_EQ(latest_start(2027y / May / 1, 28.001), 2027y / April / 2);
}

// Rice at 300 g a week: 1200 g last 28 days before 1 May, so 3 April, and on that very day it is
// StartSoon. Zwieback at 150 g a week: 300 g last 14 days before 15 April, so 1 April.
TEST(BestBefore, TheWorkedExamplesOfWholeDays) {
    PlanState state = one_man();
    state.set_stock("reis", Num::real(1200));
    state.set_best_before_text("reis", "2027-05-01");
    state.set_stock("zwieback", Num::real(300));
    state.set_best_before_text("zwieback", "2027-04-15");
    const FoodPlan reis = food_plan(state, food(state, "reis"), 2027y / April / 3);
    EXPECT_EQ(reis.latest_start, 2027y / April / 3);
    EXPECT_EQ(reis.urgency, Urgency::StartSoon) << "bald anfangen, not zu spät";
    EXPECT_EQ(*reis.days, 28.0);
    EXPECT_EQ(food_plan(state, food(state, "zwieback"), 2027y / March / 1).latest_start, 2027y / April / 1);
}

// The expired rice pack marks rice Expired, but its rank follows the good pack's latest start.
// 2000 g at 300/7 g a day last 46.67 days, rounded up to 47 before 31 December: 14 November, after
// the pasta's 3 April. Gries, wholly expired, comes first.
TEST(BestBefore, AnExpiredPackDoesNotHoldItsFoodAtTheTop) {
    PlanState state = one_man();
    // Reis: 1 kg expired, 2 kg good until the end of 2027 (latest start in November).
    state.set_stock("reis", Num::real(3000));
    store_packs(state, "reis", {{1000, 2027y / February / 1}, {2000, 2027y / December / 31}});
    // Nudeln: to be started in April.
    state.set_stock("nudeln", Num::real(5000));
    state.set_best_before_text("nudeln", "2027-06-30");
    // Grieß: every pack expired.
    state.set_stock("gries", Num::real(500));
    state.set_best_before_text("gries", "2027-01-31");
    const std::vector<FoodPlan> plan = eat_first_plan(state, 2027y / March / 1);
    EXPECT_EQ(ids(plan)[0], "gries");
    EXPECT_EQ(ids(plan)[1], "nudeln");
    EXPECT_EQ(ids(plan)[2], "reis");
    EXPECT_EQ(plan[2].latest_start, 2027y / November / 14);
    EXPECT_EQ(plan[2].urgency, Urgency::Expired);
}

// With the local zone UTC under TempHome and the clock fixed by override_clock, the time left is
// exact: 500 ms from 23:59:59.5, and 12 hours from noon on 31 December across the turn of the
// year.
TEST(BestBefore, TimeToTheNextLocalMidnight) {
    test_support::TempHome home;  // the local time zone is UTC
    override_clock([] { return sys_days{2027y / April / 3} + hours(23) + minutes(59) + seconds(59) + milliseconds(500); });
    EXPECT_EQ(time_to_local_midnight(), milliseconds(500));
    override_clock([] { return sys_days{2027y / December / 31} + hours(12); });
    EXPECT_EQ(time_to_local_midnight(), hours(12));
}
