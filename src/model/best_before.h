#pragma once
// Best-before dates and the eat-first plan: how fast the household eats each stored food, by which
// day it has to start eating it at its normal pace to finish it before its date, and how many days
// the stock that is still within its date covers on the first day of each coming month.

#include "catalogue.h"
#include "plan_state.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace proviantor {

using Date = std::chrono::year_month_day;

// --- date texts ---

// The stored form "2027-06-30"; any other text or an impossible day gives nothing.
std::optional<Date> parse_iso_date(std::string_view text);
std::string iso_date_text(Date date);     // "2027-06-30"
std::string german_date_text(Date date);  // "30.06.2027"

// What the text of a date field stands for: "31.12.2027" (also "1.2.2027"), "12.2027" (the last
// day of that month) or "2027-12-31", blanks around it allowed; an empty text removes the date.
// Years have four digits.
struct DateEntry {
    enum Kind { Empty, Valid, Invalid } kind = Empty;
    Date date{};
};
DateEntry parse_date_entry(std::string_view text);

// Today's local date, from the program's clock.
Date today();

// --- one food ---

// The food's best-before date; nothing without an entry or with one that is no valid date text.
std::optional<Date> best_before(const PlanState& state, const FoodItem& item);

// Base units the household eats a day: weekQty / 7 times the adult equivalents.
double daily_use(const PlanState& state, const FoodItem& item);
// Days the stock lasts at that pace; nothing when nothing is eaten.
std::optional<double> days_lasting(const PlanState& state, const FoodItem& item);
// The best-before date less the days rounded up to whole days (never before 1 January of the year 1).
Date latest_start(Date best_before, double days);

enum class Urgency { Expired, TooLate, StartSoon, InTime };
inline constexpr int START_SOON_DAYS = 30;
// "abgelaufen", "zu spät", "bald anfangen", "rechtzeitig".
std::string_view urgency_word(Urgency urgency);
// Expired when the date is before today; without a latest start (nothing is eaten) no other state.
std::optional<Urgency> urgency_on(Date today, Date best_before, std::optional<Date> latest_start);

// --- the plan ---

// The plan of a food refers to the food, which lives in the catalogue or in the state's list of
// own foods (or wherever the caller of `food_plan` keeps it): a plan is read before the state
// changes again, as the tab and the printout do.
struct FoodPlan {
    const FoodItem* item = nullptr;
    double stock = 0;                 // base units, above 0
    std::optional<Date> best_before;
    std::optional<double> days;       // how long the stock lasts
    std::optional<Date> latest_start; // with a date and a daily use
    std::optional<Urgency> urgency;   // with a date
};

// The plan of one food with stock on the given day; it refers to `item`.
FoodPlan food_plan(const PlanState& state, const FoodItem& item, Date today);

// Every food with stock above 0, most urgent first: by latest start, then by best-before date;
// dated foods that nobody eats follow by date, foods without a date come last in list order.
// The plans refer to the foods of the catalogue and of `state`, valid until the state changes.
std::vector<FoodPlan> eat_first_plan(const PlanState& state, Date today);

// --- coverage still within its date ---

struct ForecastPoint {
    Date day;
    std::optional<double> food_days;   // nothing without a daily kcal need
    std::optional<double> water_days;  // nothing without a daily water need
};
inline constexpr int FORECAST_MONTHS = 24;
// On the first day of each of the next 24 months: the days that the stock not yet past its date
// covers, food by its kcal as the overview computes days, and drinking water.
std::vector<ForecastPoint> coverage_forecast(const PlanState& state, Date today);

// The food days of the stock whose date falls within the next `days` days from today (today
// included); nothing without a daily kcal need.
std::optional<double> food_days_expiring(const PlanState& state, Date today, int days = 90);

}  // namespace proviantor
