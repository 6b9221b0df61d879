#include "model/best_before.h"

#include "model/ascii_digit.h"
#include "model/calculations.h"
#include "model/environment.h"
#include "model/finite.h"
#include "model/number_text.h"
#include "model/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <span>

namespace proviantor {

namespace {

using namespace std::chrono;

long long day_number(Date date) { return sys_days(date).time_since_epoch().count(); }
Date date_of(long long number) { return Date{sys_days{days{number}}}; }

// The first day of the calendar: a stock that lasts longer than the calendar goes back starts there.
const long long FIRST_DAY = day_number(Date{year(1), January, day(1)});

// Below this share of a quotient of days, its distance from a whole number is the rounding of
// the division, not a part of a day: 1200 g at 300 g a week take 28 days, not 28.000000000000004.
constexpr double WHOLE_DAY_SHARE = 1e-9;

// The days rounded up to whole days; days that are whole but for the rounding of the division
// stay that number.
double whole_days_up(double days) {
    days = std::max(days, 0.0);
    const double nearest = std::round(days);
    if (std::fabs(days - nearest) <= nearest * WHOLE_DAY_SHARE) return nearest;
    return std::ceil(days);
}

// The latest start, as a day number, that finishes `days` of eating by the day `best_before`.
long long latest_start_day(long long best_before, double days) {
    const double whole_days = whole_days_up(days);
    // Compared as doubles: whole_days may be far beyond any whole number of days.
    if (!(whole_days <= static_cast<double>(best_before - FIRST_DAY))) return FIRST_DAY;
    return best_before - static_cast<long long>(whole_days);
}

// urgency_on for day numbers: a long plan compares its dates without converting them each time.
std::optional<Urgency> urgency_on_day(long long today, long long best_before, std::optional<long long> latest_start) {
    const long long soon = today + START_SOON_DAYS;
    if (best_before < today) return Urgency::Expired;
    if (!latest_start) {
        if (best_before <= soon) return Urgency::ExpiresSoon;
        return std::nullopt;
    }
    if (*latest_start < today) return Urgency::TooLate;
    if (*latest_start <= soon) return Urgency::StartSoon;
    return Urgency::InTime;
}

// Below this share of the stock, what packs leave over or hold too much is rounding, not stock.
constexpr double ROUNDING_SHARE = 1e-9;

bool negligible(double amount, double stock) { return amount <= std::fabs(stock) * ROUNDING_SHARE; }

// Takes `amount` from the earliest packs; packs that reach 0 go.
void take_from_earliest(std::vector<Pack>& packs, double amount) {
    std::size_t gone = 0;
    for (; gone < packs.size() && amount > 0; ++gone) {
        if (packs[gone].amount > amount) {
            packs[gone].amount -= amount;
            break;
        }
        amount -= packs[gone].amount;
    }
    packs.erase(packs.begin(), packs.begin() + static_cast<std::ptrdiff_t>(gone));
}

double packs_total(const std::vector<Pack>& packs) {
    double total = 0;
    for (const Pack& pack : packs) total = finite_sum(total, pack.amount);
    return total;
}

// Valid dates compare field by field, without a conversion to a day number.
bool before(Date a, Date b) { return a < b; }

}  // namespace

Date today() {
    // The clock's local time, through the one place that formats it.
    if (auto date = parse_iso_date(local_time_text("%Y-%m-%d"))) return *date;
    return Date{year(1970), January, day(1)};  // a clock beyond the four-digit years
}

// --- how a food's stock is dated ---

namespace {

// stock_dates into `dates`, whose list of packs keeps its memory: a long plan reads every food's
// dates into one.
void read_stock_dates(const PlanState& state, std::string_view food_id, double stock, StockDates& dates) {
    dates.form = StockDates::Form::None;
    dates.packs.clear();
    dates.undated = stock;
    const PlanState::ReadDates* read = state.best_before_dates(food_id);
    if (!read) return;
    if (read->whole) {
        dates.form = StockDates::Form::Whole;
        dates.packs.push_back({stock, read->packs.front().date});
        dates.undated = 0;
        return;
    }
    dates.form = StockDates::Form::Packs;
    std::vector<Pack>& packs = dates.packs;
    packs.assign(read->packs.begin(), read->packs.end());
    // Packs that hold more than the stock were eaten from first, as the household eats them.
    const double excess = finite_sum(packs_total(packs), -stock);
    if (excess > 0 && !negligible(excess, stock)) take_from_earliest(packs, excess);
    const double undated = finite_sum(stock, -packs_total(packs));
    dates.undated = negligible(std::fabs(undated), stock) ? 0.0 : undated;
}

}  // namespace

StockDates stock_dates(const PlanState& state, std::string_view food_id, double stock) {
    StockDates dates;
    read_stock_dates(state, food_id, stock, dates);
    return dates;
}

StockDates stock_dates(const PlanState& state, const FoodItem& item) {
    return stock_dates(state, item.id, item_stock(state, item).value);
}

std::optional<Date> best_before(const PlanState& state, const FoodItem& item) {
    const StockDates dates = stock_dates(state, item);
    if (dates.packs.empty()) return std::nullopt;
    return dates.packs.front().date;
}

void store_packs(PlanState& state, const std::string& food_id, std::vector<Pack> packs) {
    std::erase_if(packs, [](const Pack& pack) { return !(pack.amount > 0); });
    if (packs.empty()) {
        state.remove_best_before(food_id);
        return;
    }
    std::stable_sort(packs.begin(), packs.end(), [](const Pack& a, const Pack& b) { return before(a.date, b.date); });
    std::vector<PlanState::StoredPack> stored;
    stored.reserve(packs.size());
    for (const Pack& pack : packs) stored.push_back({pack.amount, iso_date_text(pack.date)});
    state.set_best_before_packs(food_id, stored);
}

void take_from_earliest_packs(PlanState& state, const FoodItem& item, double old_stock, double new_stock) {
    if (!(new_stock < old_stock)) return;
    StockDates dates = stock_dates(state, item.id, old_stock);
    if (dates.form != StockDates::Form::Packs) return;
    take_from_earliest(dates.packs, finite_sum(old_stock, -std::max(new_stock, 0.0)));
    store_packs(state, item.id, std::move(dates.packs));
}

// --- one food ---

double daily_use(const PlanState& state, const FoodItem& item) {
    return finite_product(item_week_qty(item).value / 7, total_equivalents(state));
}

namespace {

// Days that `amount` lasts when the household eats `weekly` base units a week (the food's weekly
// amount times its equivalents); nothing when nothing is eaten. Seven times the amount over the
// week's use: a stock of an exact number of weeks' use gives its days exactly.
std::optional<double> days_at(double amount, double weekly) {
    if (!(weekly > 0)) return std::nullopt;
    return std::max(finite_quotient(finite_product(7, amount), weekly), 0.0);
}

double weekly_use(const FoodItem& item, double equivalents) {
    return finite_product(item_week_qty(item).value, equivalents);
}

// The plan of a food, and the day that orders the foods eaten by the household: the latest start
// of its packs still good, or, when every pack has expired, the day it should have been started
// to finish them all in time.
struct PlannedFood {
    FoodPlan plan;
    std::optional<long long> schedule;  // of every pack, the expired ones included
    std::optional<long long> good_start;  // of the packs still good (the plan's latest start)
    std::size_t first_pack = 0;  // where its packs begin in the store of the plan's packs

    std::optional<long long> order_day() const { return good_start ? good_start : schedule; }
};

// `dates`: where the food's dates are read to, kept from food to food. Its packs go to the end of
// `store`; the plan's list of packs is empty until they are handed out (`hand_out_packs`).
PlannedFood plan_food(const PlanState& state, const FoodItem& item, Date today, double equivalents, double stock,
                      StockDates& dates, std::vector<PackPlan>& store) {
    const double weekly = weekly_use(item, equivalents);
    read_stock_dates(state, item.id, stock, dates);
    PlannedFood planned;
    FoodPlan& plan = planned.plan;
    plan.item = &item;
    plan.stock = stock;
    plan.form = dates.form;
    plan.undated = dates.undated;
    plan.days = days_at(stock, weekly);
    planned.first_pack = store.size();
    double eaten_in_time = 0;  // the packs so far that have not expired
    double eaten_all = 0;      // and with those that have
    bool all_expired = true;
    const long long today_number = day_number(today);
    for (const Pack& pack : dates.packs) {
        PackPlan pack_plan{pack, {}, {}};
        const long long pack_day = day_number(pack.date);
        eaten_all = finite_sum(eaten_all, pack.amount);
        if (plan.days) {
            const long long start = latest_start_day(pack_day, *days_at(eaten_all, weekly));
            planned.schedule = planned.schedule ? std::min(*planned.schedule, start) : start;
        }
        if (pack_day < today_number) {
            pack_plan.urgency = Urgency::Expired;
            plan.expired = finite_sum(plan.expired, pack.amount);
            plan.expired_since = pack.date;  // the packs come in date order
        } else {
            all_expired = false;
            eaten_in_time = finite_sum(eaten_in_time, pack.amount);
            std::optional<long long> start;
            if (plan.days) {
                start = latest_start_day(pack_day, *days_at(eaten_in_time, weekly));
                pack_plan.latest_start = date_of(*start);
            }
            pack_plan.urgency = urgency_on_day(today_number, pack_day, start);
            if (start && (!planned.good_start || *start < *planned.good_start)) {
                planned.good_start = start;
                plan.latest_start = pack_plan.latest_start;
            }
        }
        if (pack_plan.urgency && (!plan.urgency || *pack_plan.urgency < *plan.urgency)) plan.urgency = pack_plan.urgency;
        store.push_back(pack_plan);
    }
    if (!dates.packs.empty()) plan.best_before = dates.packs.front().date;
    if (!all_expired || dates.packs.empty()) plan.expired_since.reset();
    return planned;
}

// Hands each plan its packs: all plans of one call share one store of packs (one allocation
// instead of one a food). `first_packs[i]` is where the packs of `plans[i]` begin in `store`.
void hand_out_packs(std::vector<PackPlan> store, std::vector<FoodPlan>& plans,
                    const std::vector<std::size_t>& first_packs) {
    auto shared = std::make_shared<const std::vector<PackPlan>>(std::move(store));
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const std::size_t end = i + 1 < plans.size() ? first_packs[i + 1] : shared->size();
        plans[i].packs = std::span<const PackPlan>(shared->data() + first_packs[i], end - first_packs[i]);
        plans[i].pack_store = shared;
    }
}

}  // namespace

std::optional<double> days_lasting(const PlanState& state, const FoodItem& item) {
    return days_at(item_stock(state, item).value, weekly_use(item, total_equivalents(state)));
}

Date latest_start(Date best_before, double days) {
    return date_of(latest_start_day(day_number(best_before), days));
}

std::string_view urgency_word(Urgency urgency) {
    switch (urgency) {
    case Urgency::Expired:
        return "abgelaufen";
    case Urgency::TooLate:
        return "zu spät";
    case Urgency::StartSoon:
        return "bald anfangen";
    case Urgency::ExpiresSoon:
        return "läuft bald ab";
    case Urgency::InTime:
        break;
    }
    return "rechtzeitig";
}

std::string_view urgency_key(Urgency urgency) {
    switch (urgency) {
    case Urgency::Expired:
        return "expired";
    case Urgency::TooLate:
        return "tooLate";
    case Urgency::StartSoon:
        return "startSoon";
    case Urgency::ExpiresSoon:
        return "expiresSoon";
    case Urgency::InTime:
        break;
    }
    return "inTime";
}

palette::Signal urgency_signal(Urgency urgency) {
    switch (urgency) {
    case Urgency::Expired:
    case Urgency::TooLate:
        return palette::Signal::Bad;
    case Urgency::StartSoon:
    case Urgency::ExpiresSoon:
        return palette::Signal::Warn;
    case Urgency::InTime:
        break;
    }
    return palette::Signal::Good;
}

std::optional<Urgency> urgency_on(Date today, Date best_before, std::optional<Date> latest_start) {
    std::optional<long long> latest_start_number;
    if (latest_start) latest_start_number = day_number(*latest_start);
    return urgency_on_day(day_number(today), day_number(best_before), latest_start_number);
}

FoodPlan food_plan(const PlanState& state, const FoodItem& item, Date today) {
    StockDates dates;
    std::vector<PackPlan> store;
    std::vector<FoodPlan> plans{plan_food(state, item, today, total_equivalents(state), item_stock(state, item).value,
                                          dates, store)
                                    .plan};
    hand_out_packs(std::move(store), plans, {0});
    return std::move(plans.front());
}

namespace {

// The energy of every dated part of the stock of each food with stock above 0, in all-foods
// order as the overview adds it, with the day number of its date (the largest number without one).
struct StoredEnergy {
    double kcal;
    long long date;
};

constexpr long long NO_DATE = std::numeric_limits<long long>::max();

// Adds the energy of the food's packs and of its stock without a date.
void add_energy(const PlanState& state, const FoodItem& item, const StockDates& dates, std::vector<StoredEnergy>& stored) {
    const double kcal = item_kcal(state, item).value;
    for (const Pack& pack : dates.packs) stored.push_back({finite_product(pack.amount / 100, kcal), day_number(pack.date)});
    if (dates.undated > 0) stored.push_back({finite_product(dates.undated / 100, kcal), NO_DATE});
}

enum class Foods { Stored, Dated };

// The plan of the stored foods, or of those with a date alone (which keeps their order among
// each other); with `energy`, also the energy of each food's stock, in all-foods order.
std::vector<FoodPlan> plan_foods(const PlanState& state, Date today, std::vector<StoredEnergy>* energy,
                                 Foods foods = Foods::Stored) {
    // Most urgent first: tier (eaten by the household, dated, undated), start (of the packs still
    // good, so that an expired pack does not hold a food at the top), date, list order
    // (category, group), and the food's place in `plans`.
    // Day numbers of the years 1 to 9999 and places in a state's lists fit 32 bits: a small key
    // sorts faster.
    struct Key {
        std::int32_t tier;
        std::int32_t start;
        std::int32_t date;
        std::uint32_t category;
        std::uint32_t group;
        std::uint32_t place;
        auto operator<=>(const Key&) const = default;
    };
    // Groups in the order of their first occurrence, per category, as the lists show them.
    struct Group {
        std::size_t category;
        const std::optional<std::string>* subcategory;
        std::size_t number;
    };
    std::vector<Group> groups;
    std::vector<std::size_t> groups_per_category(CATEGORIES.size() + 1, 0);
    auto category_rank = [](const std::string& name) {
        for (std::size_t i = 0; i < CATEGORIES.size(); ++i)
            if (CATEGORIES[i] == name) return i;
        return CATEGORIES.size();  // listed nowhere else: after every category
    };

    const std::vector<FoodItem>& custom = state.custom_items();
    const std::size_t count = DEFAULT_ITEMS().size() + custom.size();
    std::vector<FoodPlan> plans;
    std::vector<Key> keys;
    plans.reserve(count);
    keys.reserve(count);
    const double equivalents = total_equivalents(state);
    StockDates dates;
    std::vector<PackPlan> store;
    std::vector<std::size_t> first_packs;
    first_packs.reserve(count);
    const std::string* last_category = nullptr;  // foods come in runs of one category
    std::size_t category = 0;
    auto add = [&](const FoodItem& item) {
        const double stock = item_stock(state, item).value;
        if (!(stock > 0)) return;
        if (!last_category || *last_category != item.category) category = category_rank(item.category);
        last_category = &item.category;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.category == category && *g.subcategory == item.subcategory;
        });
        if (group == groups.end()) {
            groups.push_back({category, &item.subcategory, groups_per_category[category]++});
            group = std::prev(groups.end());
        }
        if (foods == Foods::Dated && !state.best_before_dates(item.id)) return;
        PlannedFood planned = plan_food(state, item, today, equivalents, stock, dates, store);
        const FoodPlan& plan = planned.plan;
        if (energy) add_energy(state, item, dates, *energy);
        const int tier = planned.order_day() ? 0 : plan.best_before ? 1 : 2;
        const long long date = plan.best_before ? day_number(*plan.best_before) : 0;
        keys.push_back({tier, static_cast<std::int32_t>(planned.order_day().value_or(0)), static_cast<std::int32_t>(date),
                        static_cast<std::uint32_t>(category), static_cast<std::uint32_t>(group->number),
                        static_cast<std::uint32_t>(plans.size())});
        first_packs.push_back(planned.first_pack);
        plans.push_back(std::move(planned.plan));
    };
    for (const FoodItem& item : DEFAULT_ITEMS()) add(item);
    for (const FoodItem& item : custom) add(item);
    hand_out_packs(std::move(store), plans, first_packs);
    std::sort(keys.begin(), keys.end());
    std::vector<FoodPlan> ordered;
    ordered.reserve(plans.size());
    for (const Key& key : keys) ordered.push_back(std::move(plans[key.place]));
    return ordered;
}

}  // namespace

std::vector<FoodPlan> eat_first_plan(const PlanState& state, Date today) { return plan_foods(state, today, nullptr); }

namespace {

std::vector<StoredEnergy> stored_energy(const PlanState& state) {
    std::vector<StoredEnergy> stored;
    StockDates dates;
    auto add = [&](const std::vector<FoodItem>& items) {
        for (const FoodItem& item : items) {
            const double stock = item_stock(state, item).value;
            if (!(stock > 0)) continue;
            const double kcal = item_kcal(state, item).value;
            read_stock_dates(state, item.id, stock, dates);
            for (const Pack& pack : dates.packs)
                stored.push_back({finite_product(pack.amount / 100, kcal), day_number(pack.date)});
            if (dates.undated > 0) stored.push_back({finite_product(dates.undated / 100, kcal), NO_DATE});
        }
    };
    add(DEFAULT_ITEMS());
    add(state.custom_items());
    return stored;
}

// The drinking water that is still good on the given day.
double water_good_on(const StockDates& water, long long day) {
    double good = water.undated;
    for (const Pack& pack : water.packs)
        if (day_number(pack.date) >= day) good = finite_sum(good, pack.amount);
    return good;
}

// Each part of the stock counts in the months from whose first day on it is still good: one
// pass over the stock, and each month's sum still adds in all-foods order.
std::array<double, FORECAST_MONTHS> monthly_kcal(const std::vector<StoredEnergy>& stored,
                                                 const std::array<long long, FORECAST_MONTHS>& first_days) {
    std::array<double, FORECAST_MONTHS> kcal{};
    // Sums of parts that are none of them negative only grow: adding plainly and holding the end
    // finite gives the same sums as holding each step, at a fraction of the cost. A negative
    // energy (an odd file's calorie value) takes the careful way.
    const bool growing = std::all_of(stored.begin(), stored.end(), [](const StoredEnergy& food) { return food.kcal >= 0; });
    for (const StoredEnergy& food : stored) {
        const auto good_months = std::upper_bound(first_days.begin(), first_days.end(), food.date) - first_days.begin();
        if (growing) {
            for (std::ptrdiff_t i = 0; i < good_months; ++i) kcal[i] += food.kcal;
        } else {
            for (std::ptrdiff_t i = 0; i < good_months; ++i) kcal[i] = finite_sum(kcal[i], food.kcal);
        }
    }
    for (double& sum : kcal) sum = held_finite(sum);
    return kcal;
}

std::vector<ForecastPoint> forecast_of(const PlanState& state, Date today, const std::vector<StoredEnergy>& stored) {
    const double daily_kcal = total_daily_kcal(state);
    const double water_need = daily_water_need_ml(state);
    const StockDates water = stock_dates(state, WATER_ID, stored_water_ml(state));

    const year_month this_month = today.year() / today.month();
    std::array<long long, FORECAST_MONTHS> first_days{};
    for (int i = 0; i < FORECAST_MONTHS; ++i) first_days[i] = day_number((this_month + months(i + 1)) / day(1));

    std::array<double, FORECAST_MONTHS> kcal{};
    if (daily_kcal > 0) kcal = monthly_kcal(stored, first_days);
    std::vector<ForecastPoint> points;
    points.reserve(FORECAST_MONTHS);
    for (int i = 0; i < FORECAST_MONTHS; ++i) {
        ForecastPoint point{date_of(first_days[i]), {}, {}};
        if (daily_kcal > 0) point.food_days = finite_quotient(kcal[i], daily_kcal);
        if (water_need > 0) point.water_days = finite_quotient(water_good_on(water, first_days[i]), water_need);
        points.push_back(point);
    }
    return points;
}

// The food days of the stock whose date lies in [from, until).
std::optional<double> food_days_dated_between(const PlanState& state, const std::vector<StoredEnergy>& stored,
                                              long long from, long long until) {
    const double daily_kcal = total_daily_kcal(state);
    if (!(daily_kcal > 0)) return std::nullopt;
    double kcal = 0.0;
    for (const StoredEnergy& food : stored)
        if (food.date >= from && food.date < until) kcal = finite_sum(kcal, food.kcal);
    return finite_quotient(kcal, daily_kcal);
}

std::optional<double> food_days_dated_between(const PlanState& state, long long from, long long until) {
    return food_days_dated_between(state, stored_energy(state), from, until);
}

}  // namespace

std::vector<ForecastPoint> coverage_forecast(const PlanState& state, Date today) {
    return forecast_of(state, today, stored_energy(state));
}

std::optional<double> food_days_expiring(const PlanState& state, Date today, int days) {
    const long long from = day_number(today);
    return food_days_dated_between(state, from, from + days);
}

BestBeforeFigures best_before_figures(const PlanState& state, Date today, int expiring_days) {
    BestBeforeFigures figures;
    std::vector<StoredEnergy> stored;
    figures.plan = plan_foods(state, today, &stored);
    figures.forecast = forecast_of(state, today, stored);
    const long long from = day_number(today);
    figures.expiring = food_days_dated_between(state, stored, from, from + expiring_days);
    return figures;
}

std::optional<double> food_days_expired(const PlanState& state, Date today) {
    return food_days_dated_between(state, std::numeric_limits<long long>::min(), day_number(today));
}

// --- reminders ---

bool reminds(Urgency urgency) { return urgency != Urgency::InTime; }

std::vector<DueReminder> due_reminders(PlanState& state, Date today) {
    struct Found {
        std::string id;
        std::string name;
        Urgency urgency;
    };
    // The foods in a state to remind of, in eat-first order: only dated foods have a state.
    std::vector<Found> found;
    {
        const std::vector<FoodPlan> plan = plan_foods(state, today, nullptr, Foods::Dated);  // read before the state changes
        for (const FoodPlan& food : plan)
            if (food.urgency && reminds(*food.urgency)) found.push_back({food.item->id, food.item->name, *food.urgency});
    }
    std::vector<DueReminder> due;
    std::vector<std::string> reminding;
    for (Found& food : found) {
        reminding.push_back(food.id);
        if (state.reminded(food.id) == urgency_key(food.urgency)) continue;
        due.push_back({std::move(food.id), std::move(food.name), food.urgency});
    }
    // Foods that have left such a state (no longer stored, dated or urgent) lose their note.
    std::sort(reminding.begin(), reminding.end());
    for (const std::string& id : state.reminded_ids())
        if (!std::binary_search(reminding.begin(), reminding.end(), id) && get_item(state, id)) state.remove_reminded(id);
    std::stable_sort(due.begin(), due.end(), [](const DueReminder& a, const DueReminder& b) { return a.urgency < b.urgency; });
    return due;
}

void note_reminded(PlanState& state, const std::vector<DueReminder>& given) {
    for (const DueReminder& food : given)
        if (state.reminded(food.food_id) != urgency_key(food.urgency))
            state.set_reminded(food.food_id, std::string(urgency_key(food.urgency)));
}

void note_reminder_state(PlanState& state, const FoodItem& item, Date today) {
    const FoodPlan plan = food_plan(state, item, today);
    if (plan.stock > 0 && plan.urgency && reminds(*plan.urgency))
        state.set_reminded(item.id, std::string(urgency_key(*plan.urgency)));
    else if (!state.reminded(item.id).empty())
        state.remove_reminded(item.id);
}

// --- the calendar ---

namespace {

// The food id as it may stand in a UID: letters, digits, "_" and "-" as they are, other bytes as %XX.
std::string uid_part(std::string_view id) {
    std::string out;
    for (unsigned char c : id) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_ascii_digit(static_cast<char>(c)) || c == '_' || c == '-') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

std::vector<CalendarEvent> calendar_events(const PlanState& state, Date today) {
    std::vector<CalendarEvent> events;
    for (const FoodPlan& food : eat_first_plan(state, today)) {
        const FoodItem& item = *food.item;
        const std::string unit = item_display_unit(state, item);
        int number = 0;
        for (std::size_t i = 0; i < food.packs.size(); ++i) {
            if (!food.packs[i].latest_start) continue;  // expired, or nobody eats it
            // Packs of one date are one: they are finished by the latest start of the last of them.
            double amount = food.packs[i].pack.amount;
            while (i + 1 < food.packs.size() && food.packs[i + 1].pack.date == food.packs[i].pack.date &&
                   food.packs[i + 1].latest_start) {
                ++i;
                amount = finite_sum(amount, food.packs[i].pack.amount);
            }
            const PackPlan& pack = food.packs[i];
            ++number;
            CalendarEvent event;
            event.uid = "proviantor-" + uid_part(item.id) + "-packung-" + std::to_string(number) + "@proviantor";
            event.food_id = item.id;
            event.overdue = *pack.latest_start < today;
            event.day = event.overdue ? today : *pack.latest_start;
            event.alarm_days = event.overdue ? 0 : CALENDAR_ALARM_DAYS;
            const std::string amount_text = fmt_num(to_display(state, item, Num::real(amount)).value) + " " + unit;
            const std::string until = german_date_text(pack.pack.date);
            // The packs before it in the plan are eaten first: they are part of the days it takes.
            const std::string earlier = number > 1 ? " (und die Packungen mit früherem Datum)" : "";
            const std::string what = amount_text + ", mindestens haltbar bis " + until;
            if (event.overdue) {
                event.title = item.name + " anfangen, überfällig (" + what + ")";
                event.description = "Überfällig: Spätestens am " + german_date_text(*pack.latest_start) +
                                    " hätte der Haushalt anfangen sollen, „" + item.name +
                                    "“ im normalen Verbrauch zu essen, damit " + amount_text + earlier +
                                    " bis zum " + until + " aufgegessen sind. Am besten gleich anfangen. "
                                    "Erstellt mit dem Proviantor.";
            } else {
                event.title = item.name + " anfangen (" + what + ")";
                event.description = "Spätestens heute anfangen, „" + item.name +
                                    "“ im normalen Verbrauch des Haushalts zu essen: Dann sind " + amount_text +
                                    earlier + " bis zum " + until + " aufgegessen. Erstellt mit dem Proviantor.";
            }
            events.push_back(std::move(event));
        }
    }
    return events;
}

}  // namespace proviantor
