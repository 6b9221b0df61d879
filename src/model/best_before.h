#pragma once
// Best-before dates and the eat-first plan: how fast the household eats each stored food, by which
// day it has to start eating it at its normal pace to finish it before its date, and how many days
// the stock that is still within its date covers on the first day of each coming month.
//
// A food's stock has one date for all of it, or is split into packs with an amount and a date
// each; what the packs leave of the stock has no date.

#include "look/palette.h"
#include "model/catalogue.h"
#include "model/date_text.h"
#include "model/plan_state.h"

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace proviantor {

// Today's local date, from the program's clock.
Date today();

// --- how a food's stock is dated ---

struct StockDates {
    enum class Form {
        None,   // no date (or an entry that is none)
        Whole,  // one date for the whole stock, whatever it is
        Packs,  // a list of packs
    } form = Form::None;
    // In date order. The whole stock is one pack; packs that together hold more than the stock
    // count without the excess, taken from the earliest as the household eats them.
    std::vector<Pack> packs;
    double undated = 0;  // the stock that no pack holds
};

// The dates of the food's stock (`stock`: the food's stock in base units).
StockDates stock_dates(const PlanState& state, std::string_view food_id, double stock);
StockDates stock_dates(const PlanState& state, const FoodItem& item);

// The food's earliest date; nothing without one.
std::optional<Date> best_before(const PlanState& state, const FoodItem& item);

// Writes the food's packs as a list in date order (packs of no amount left out); no packs
// remove its entry.
void store_packs(PlanState& state, const std::string& food_id, std::vector<Pack> packs);
// After the food's stock went down from `old_stock` to `new_stock`: what was eaten is taken from
// the earliest pack first, and a pack that reaches 0 goes. One date for the whole stock stays.
void take_from_earliest_packs(PlanState& state, const FoodItem& item, double old_stock, double new_stock);

// --- one food ---

// Base units the household eats a day: weekQty / 7 times the adult equivalents.
double daily_use(const PlanState& state, const FoodItem& item);
// Days the stock lasts at that pace; nothing when nothing is eaten.
std::optional<double> days_lasting(const PlanState& state, const FoodItem& item);
// The best-before date less the days rounded up to whole days (never before 1 January of the year 1).
Date latest_start(Date best_before, double days);

// In order of urgency, the most urgent first.
enum class Urgency { Expired, TooLate, StartSoon, ExpiresSoon, InTime };
inline constexpr int START_SOON_DAYS = 30;
// "abgelaufen", "zu spät", "bald anfangen", "läuft bald ab", "rechtzeitig".
std::string_view urgency_word(Urgency urgency);
// A short name of each state for the state file: "expired", "tooLate", "startSoon", "expiresSoon",
// "inTime".
std::string_view urgency_key(Urgency urgency);
// The colour of the state word on screen and on paper: BAD when expired or too late, WARN when
// soon, GOOD in time.
palette::Signal urgency_signal(Urgency urgency);
// Expired when the date is before today. With a latest start: too late, soon or in time by that
// day. Without one (nothing is eaten) the date alone: expires soon within the next 30 days.
std::optional<Urgency> urgency_on(Date today, Date best_before, std::optional<Date> latest_start);

// --- the plan ---

struct PackPlan {
    Pack pack;
    std::optional<Date> latest_start;  // the latest start that finishes the packs up to this one
    std::optional<Urgency> urgency;
};

// The plan of a food refers to the food, which lives in the catalogue or in the state's list of
// own foods (or wherever the caller of `food_plan` keeps it): a plan is read before the state
// changes again, as the tab and the printout do.
struct FoodPlan {
    const FoodItem* item = nullptr;
    double stock = 0;                 // base units, above 0
    StockDates::Form form = StockDates::Form::None;
    std::span<const PackPlan> packs;  // in date order; one date for the whole stock is one pack
    // Holds the packs: the plans of one call share one store, which lives as long as any of them.
    std::shared_ptr<const std::vector<PackPlan>> pack_store;
    double undated = 0;               // base units without a date
    std::optional<Date> best_before;  // the earliest date
    std::optional<double> days;       // how long the stock lasts
    // The smallest latest start of its packs that have not expired, with a daily use: eating in
    // date order, pack i is finished in time when the food is started d_i - ceil((a_1 + ... + a_i) / use)
    // days before. Expired packs no longer count.
    std::optional<Date> latest_start;
    std::optional<Urgency> urgency;   // the most urgent state of its packs
    double expired = 0;                // base units past their date
    std::optional<Date> expired_since; // the latest date of those, when every dated pack has expired
};

// The plan of one food with stock on the given day; it refers to `item`.
FoodPlan food_plan(const PlanState& state, const FoodItem& item, Date today);

// Every food with stock above 0, most urgent first: foods eaten by the household by the latest
// start of their packs still good (a food whose every pack has expired by the day it should have
// been started to finish them all), then foods with a date that nobody eats by
// their earliest date, then foods without a date in list order. The plans refer to the foods of
// the catalogue and of `state`, valid until the state changes.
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
// The food days of the stock already past its date; nothing without a daily kcal need.
std::optional<double> food_days_expired(const PlanState& state, Date today);

// What the tab shows, read from the state in one pass: the plan, the forecast and the food days
// expiring within `expiring_days`, each as the functions above give it.
struct BestBeforeFigures {
    std::vector<FoodPlan> plan;
    std::vector<ForecastPoint> forecast;
    std::optional<double> expiring;
};
BestBeforeFigures best_before_figures(const PlanState& state, Date today, int expiring_days = 90);

// --- reminders ---

// Whether the state is one the program reminds of: expired, too late, start soon, expires soon.
bool reminds(Urgency urgency);
struct DueReminder {
    std::string food_id;
    std::string name;
    Urgency urgency;
};
// The foods whose state has become one to remind of since they were last reminded of it (or
// since they were dated), most urgent first. Foods that have left such a state lose their note,
// so that they are reminded again when they come back. The due foods are not noted: a reminder
// counts as given once the user has seen it (`note_reminded`).
std::vector<DueReminder> due_reminders(PlanState& state, Date today);
// Notes the state of each food as the one the user was reminded of.
void note_reminded(PlanState& state, const std::vector<DueReminder>& given);
// Notes the food's present state as known (after the user dated it): it is not reminded of it.
void note_reminder_state(PlanState& state, const FoodItem& item, Date today);

// --- the calendar ---

inline constexpr int CALENDAR_ALARM_DAYS = 7;
// One all-day event on the latest start of a dated food's pack (packs of one date count as one),
// with a reminder seven days before it. A pack whose latest start has passed has its event on the
// day of the export, "überfällig", with a reminder at once.
struct CalendarEvent {
    // The food and the number of its pack in date order: a corrected date changes the event
    // rather than adding one.
    std::string uid;
    std::string food_id;
    Date day;
    bool overdue = false;
    int alarm_days = CALENDAR_ALARM_DAYS;  // before the day; 0: at once
    std::string title;        // "Nudeln anfangen (5 kg, mindestens haltbar bis 30.06.2027)"
    std::string description;  // what the date means
};
// The events of every food with stock that the household eats, for packs that have not expired.
std::vector<CalendarEvent> calendar_events(const PlanState& state, Date today);

}  // namespace proviantor
