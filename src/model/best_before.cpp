#include "model/best_before.h"

#include "model/ascii_digit.h"
#include "model/calculations.h"
#include "model/environment.h"
#include "model/finite.h"
#include "model/number_text.h"
#include "model/units.h"
#include "model/white_space.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>

namespace proviantor {

namespace {

using namespace std::chrono;

constexpr int MIN_YEAR = 1;
constexpr int MAX_YEAR = 9999;
constexpr int FIRST_TYPED_YEAR = 2000;
constexpr int TYPED_YEARS_AHEAD = 50;

// A run of `min_digits` to `max_digits` digits at `pos`, read as a number; `pos` moves past it.
std::optional<int> read_number(std::string_view text, std::size_t& pos, std::size_t min_digits,
                               std::size_t max_digits) {
    std::size_t start = pos;
    int value = 0;
    while (pos < text.size() && is_ascii_digit(text[pos]) && pos - start < max_digits) value = value * 10 + (text[pos++] - '0');
    if (pos - start < min_digits || (pos < text.size() && is_ascii_digit(text[pos]))) return std::nullopt;
    return value;
}

bool read_char(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// The year of a German date: four digits, or two for 2000 to 2099; the text must end with it.
std::optional<int> read_year(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    auto y = read_number(text, pos, 2, 4);
    if (!y || pos != text.size()) return std::nullopt;
    if (pos - start == 2) return FIRST_TYPED_YEAR + *y;
    if (pos - start == 4) return y;
    return std::nullopt;
}

std::optional<Date> checked_date(int y, int m, int d) {
    if (y < MIN_YEAR || y > MAX_YEAR) return std::nullopt;
    const Date date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    if (m < 1 || m > 12 || d < 1 || !date.ok()) return std::nullopt;
    return date;
}

// The file's own form, "2027-12-31" with exactly these digits, read directly: every pack of a
// long list is read each time the plan is drawn.
std::optional<Date> parse_file_date(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int digits[8];
    constexpr std::size_t DIGIT_AT[8] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (std::size_t i = 0; i < 8; ++i) {
        if (!is_ascii_digit(text[DIGIT_AT[i]])) return std::nullopt;
        digits[i] = text[DIGIT_AT[i]] - '0';
    }
    return checked_date(digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3], digits[4] * 10 + digits[5],
                        digits[6] * 10 + digits[7]);
}

// "2027-12-31" as typed: month and day may have one digit.
std::optional<Date> parse_typed_iso(std::string_view text) {
    std::size_t pos = 0;
    auto y = read_number(text, pos, 4, 4);
    if (!y || !read_char(text, pos, '-')) return std::nullopt;
    auto m = read_number(text, pos, 1, 2);
    if (!m || !read_char(text, pos, '-')) return std::nullopt;
    auto d = read_number(text, pos, 1, 2);
    if (!d || pos != text.size()) return std::nullopt;
    return checked_date(*y, *m, *d);
}

// "31.12.2027" or "31.12.27"; "12.2027" or "12.27" (the month's last day).
std::optional<Date> parse_german(std::string_view text) {
    std::size_t pos = 0;
    auto first = read_number(text, pos, 1, 2);
    if (!first || !read_char(text, pos, '.')) return std::nullopt;
    std::size_t after_first = pos;
    auto second = read_number(text, pos, 1, 2);
    if (second && read_char(text, pos, '.')) {
        auto y = read_year(text, pos);
        if (!y) return std::nullopt;
        return checked_date(*y, *second, *first);
    }
    pos = after_first;
    auto y = read_year(text, pos);
    if (!y || *first < 1 || *first > 12) return std::nullopt;
    const year_month_day_last last{year(*y), month_day_last(month(static_cast<unsigned>(*first)))};
    return checked_date(*y, *first, static_cast<int>(static_cast<unsigned>(last.day())));
}

long long day_number(Date date) { return sys_days(date).time_since_epoch().count(); }
Date date_of(long long number) { return Date{sys_days{days{number}}}; }

// The first day of the calendar: a stock that lasts longer than the calendar goes back starts there.
const long long FIRST_DAY = day_number(Date{year(MIN_YEAR), January, day(1)});

// The latest start, as a day number, that finishes `days` of eating by the day `best_before`.
long long latest_start_day(long long best_before, double days) {
    const double whole_days = std::ceil(std::max(days, 0.0));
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

// The packs of a list entry that have an amount above 0 and a date, in date order.
std::vector<Pack> listed_packs(const Json& list) {
    std::vector<Pack> packs;
    packs.reserve(list.size());
    for (const Json& record : list) {
        if (!record.is_object()) continue;
        // One pass over the record's members (its keys are unique) finds both.
        const Json* amount = nullptr;
        const Json* date = nullptr;
        for (const auto& [key, value] : record.get_ref<const Json::object_t&>()) {
            if (key == "amount") amount = &value;
            else if (key == "date") date = &value;
        }
        if (!amount || !date || !date->is_string()) continue;
        const std::optional<Num> value = json_number(*amount);
        const std::optional<Date> day = parse_iso_date(date->get_ref<const std::string&>());
        if (!value || !(value->value > 0) || !day) continue;
        packs.push_back({value->value, *day});
    }
    // Stored lists are in date order already: only others pay for a sort (which takes memory).
    const auto earlier = [](const Pack& a, const Pack& b) { return a.date < b.date; };
    if (!std::is_sorted(packs.begin(), packs.end(), earlier)) std::stable_sort(packs.begin(), packs.end(), earlier);
    return packs;
}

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

std::optional<Date> parse_iso_date(std::string_view text) { return parse_file_date(text); }

std::string iso_date_text(Date date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

std::string german_date_text(Date date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return buffer;
}

DateEntry parse_date_entry(std::string_view text) {
    text = strip_white_space(text);
    if (text.empty()) return {DateEntry::Empty, {}};
    std::optional<Date> date = text.find('-') != std::string_view::npos ? parse_typed_iso(text) : parse_german(text);
    if (!date) return {DateEntry::Invalid, {}};
    return {DateEntry::Valid, *date};
}

DateEntry parse_date_entry(std::string_view text, Date today) {
    DateEntry entry = parse_date_entry(text);
    const DateRange range = typed_date_range(today);
    if (entry.kind == DateEntry::Valid && (before(entry.date, range.first) || before(range.last, entry.date)))
        entry.kind = DateEntry::OutOfRange;
    return entry;
}

DateRange typed_date_range(Date today) {
    const year last_year = today.year() + years(TYPED_YEARS_AHEAD);
    Date last{last_year, today.month(), today.day()};
    if (!last.ok()) last = year_month_day_last(last_year, month_day_last(today.month()));  // 29 February
    return {Date{year(FIRST_TYPED_YEAR), January, day(1)}, last};
}

Date today() {
    // The clock's local time, through the one place that formats it.
    if (auto date = parse_iso_date(local_time_text("%Y-%m-%d"))) return *date;
    return Date{year(1970), January, day(1)};  // a clock beyond the four-digit years
}

// --- how a food's stock is dated ---

StockDates stock_dates(const PlanState& state, std::string_view food_id, double stock) {
    StockDates dates;
    dates.undated = stock;
    const Json* entry = state.best_before_entry(food_id);
    if (!entry) return dates;
    if (entry->is_string()) {
        if (const auto date = parse_iso_date(entry->get_ref<const std::string&>())) {
            dates.form = StockDates::Form::Whole;
            dates.packs.push_back({stock, *date});
            dates.undated = 0;
        }
        return dates;
    }
    if (!entry->is_array()) return dates;
    std::vector<Pack> packs = listed_packs(*entry);
    if (packs.empty()) return dates;
    dates.form = StockDates::Form::Packs;
    // Packs that hold more than the stock were eaten from first, as the household eats them.
    const double excess = finite_sum(packs_total(packs), -stock);
    if (excess > 0 && !negligible(excess, stock)) take_from_earliest(packs, excess);
    const double undated = finite_sum(stock, -packs_total(packs));
    dates.undated = negligible(std::fabs(undated), stock) ? 0.0 : undated;
    dates.packs = std::move(packs);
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

// Days that `stock` lasts at a daily use of `use`; nothing when nothing is eaten.
std::optional<double> days_at(double stock, double use) {
    if (!(use > 0)) return std::nullopt;
    return std::max(finite_quotient(stock, use), 0.0);
}

// The plan of a food, and when it should have been started to finish every pack in time, its
// expired packs included: the day that orders the foods eaten by the household.
struct PlannedFood {
    FoodPlan plan;
    std::optional<long long> schedule;
};

PlannedFood plan_food(const PlanState& state, const FoodItem& item, Date today, double equivalents, double stock) {
    const double use = finite_product(item_week_qty(item).value / 7, equivalents);
    StockDates dates = stock_dates(state, item.id, stock);
    PlannedFood planned;
    FoodPlan& plan = planned.plan;
    plan.item = &item;
    plan.stock = stock;
    plan.form = dates.form;
    plan.undated = dates.undated;
    plan.days = days_at(stock, use);
    plan.packs.reserve(dates.packs.size());
    double eaten_in_time = 0;  // the packs so far that have not expired
    double eaten_all = 0;      // and with those that have
    bool all_expired = true;
    const long long today_number = day_number(today);
    for (const Pack& pack : dates.packs) {
        PackPlan pack_plan{pack, {}, {}};
        const long long pack_day = day_number(pack.date);
        eaten_all = finite_sum(eaten_all, pack.amount);
        if (plan.days) {
            const long long start = latest_start_day(pack_day, finite_quotient(eaten_all, use));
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
                start = latest_start_day(pack_day, finite_quotient(eaten_in_time, use));
                pack_plan.latest_start = date_of(*start);
            }
            pack_plan.urgency = urgency_on_day(today_number, pack_day, start);
            if (pack_plan.latest_start && (!plan.latest_start || before(*pack_plan.latest_start, *plan.latest_start)))
                plan.latest_start = pack_plan.latest_start;
        }
        if (pack_plan.urgency && (!plan.urgency || *pack_plan.urgency < *plan.urgency)) plan.urgency = pack_plan.urgency;
        plan.packs.push_back(pack_plan);
    }
    if (!plan.packs.empty()) plan.best_before = plan.packs.front().pack.date;
    if (!all_expired || plan.packs.empty()) plan.expired_since.reset();
    return planned;
}

}  // namespace

std::optional<double> days_lasting(const PlanState& state, const FoodItem& item) {
    return days_at(item_stock(state, item).value, daily_use(state, item));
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
    return plan_food(state, item, today, total_equivalents(state), item_stock(state, item).value).plan;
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
void add_energy(const PlanState& state, const FoodPlan& food, std::vector<StoredEnergy>& stored) {
    const double kcal = item_kcal(state, *food.item).value;
    for (const PackPlan& pack : food.packs)
        stored.push_back({finite_product(pack.pack.amount / 100, kcal), day_number(pack.pack.date)});
    if (food.undated > 0) stored.push_back({finite_product(food.undated / 100, kcal), NO_DATE});
}

// The plan; with `energy`, also the energy of each food's stock, in all-foods order.
std::vector<FoodPlan> plan_foods(const PlanState& state, Date today, std::vector<StoredEnergy>* energy) {
    // Most urgent first: tier (eaten by the household, dated, undated), start, date, list order; the
    // last member is the food's place in `plans`.
    using Key = std::tuple<int, long long, long long, std::size_t, std::size_t, std::size_t>;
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
        PlannedFood planned = plan_food(state, item, today, equivalents, stock);
        const FoodPlan& plan = planned.plan;
        if (energy) add_energy(state, plan, *energy);
        const int tier = planned.schedule ? 0 : plan.best_before ? 1 : 2;
        const long long date = plan.best_before ? day_number(*plan.best_before) : 0;
        keys.emplace_back(tier, planned.schedule.value_or(0), date, category, group->number, plans.size());
        plans.push_back(std::move(planned.plan));
    };
    for (const FoodItem& item : DEFAULT_ITEMS()) add(item);
    for (const FoodItem& item : custom) add(item);
    std::sort(keys.begin(), keys.end());
    std::vector<FoodPlan> ordered;
    ordered.reserve(plans.size());
    for (const Key& key : keys) ordered.push_back(std::move(plans[std::get<5>(key)]));
    return ordered;
}

}  // namespace

std::vector<FoodPlan> eat_first_plan(const PlanState& state, Date today) { return plan_foods(state, today, nullptr); }

namespace {

std::vector<StoredEnergy> stored_energy(const PlanState& state) {
    std::vector<StoredEnergy> stored;
    auto add = [&](const std::vector<FoodItem>& items) {
        for (const FoodItem& item : items) {
            const double stock = item_stock(state, item).value;
            if (!(stock > 0)) continue;
            const double kcal = item_kcal(state, item).value;
            const StockDates dates = stock_dates(state, item.id, stock);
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

std::vector<ForecastPoint> forecast_of(const PlanState& state, Date today, const std::vector<StoredEnergy>& stored) {
    const double daily_kcal = total_daily_kcal(state);
    const double water_need = daily_water_need_ml(state);
    const StockDates water = stock_dates(state, WATER_ID, stored_water_ml(state));

    const year_month this_month = today.year() / today.month();
    std::array<long long, FORECAST_MONTHS> first_days{};
    for (int i = 0; i < FORECAST_MONTHS; ++i) first_days[i] = day_number((this_month + months(i + 1)) / day(1));

    // Each part of the stock counts in the months from whose first day on it is still good: one
    // pass over the stock, and each month's sum still adds in all-foods order.
    std::array<double, FORECAST_MONTHS> kcal{};
    if (daily_kcal > 0) {
        for (const StoredEnergy& food : stored) {
            const auto good_months = std::upper_bound(first_days.begin(), first_days.end(), food.date) - first_days.begin();
            for (std::ptrdiff_t i = 0; i < good_months; ++i) kcal[i] = finite_sum(kcal[i], food.kcal);
        }
    }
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

std::vector<DueReminder> take_due_reminders(PlanState& state, Date today) {
    struct Found {
        std::string id;
        std::string name;
        std::optional<Urgency> urgency;
    };
    std::vector<Found> found;
    {
        const std::vector<FoodPlan> plan = eat_first_plan(state, today);  // read before the state changes
        found.reserve(plan.size());
        for (const FoodPlan& food : plan) found.push_back({food.item->id, food.item->name, food.urgency});
    }
    std::vector<DueReminder> due;
    std::vector<std::string> listed;
    for (Found& food : found) {
        listed.push_back(food.id);
        const std::string noted = state.reminded(food.id);
        if (food.urgency && reminds(*food.urgency)) {
            if (noted == urgency_key(*food.urgency)) continue;
            state.set_reminded(food.id, std::string(urgency_key(*food.urgency)));
            due.push_back({std::move(food.id), std::move(food.name), *food.urgency});
        } else if (!noted.empty()) {
            state.remove_reminded(food.id);
        }
    }
    // Foods no longer stored have left their state, too.
    std::sort(listed.begin(), listed.end());
    for (const FoodItem& item : all_items(state))
        if (!std::binary_search(listed.begin(), listed.end(), item.id) && !state.reminded(item.id).empty())
            state.remove_reminded(item.id);
    std::stable_sort(due.begin(), due.end(), [](const DueReminder& a, const DueReminder& b) { return a.urgency < b.urgency; });
    return due;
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
        std::string last_date;
        int same_date = 0;
        for (const PackPlan& pack : food.packs) {
            if (!pack.latest_start) continue;  // expired, or nobody eats it
            const std::string date = iso_date_text(pack.pack.date);
            same_date = date == last_date ? same_date + 1 : 1;
            last_date = date;
            CalendarEvent event;
            event.uid = "proviantor-" + uid_part(item.id) + "-" + date;
            if (same_date > 1) event.uid.append("-").append(std::to_string(same_date));
            event.uid += "@proviantor";
            event.day = *pack.latest_start;
            const std::string amount = fmt_num(to_display(state, item, Num::real(pack.pack.amount)).value) + " " + unit;
            const std::string until = german_date_text(pack.pack.date);
            event.title = item.name + " anfangen (" + amount + ", mindestens haltbar bis " + until + ")";
            event.description = "Spätestens heute anfangen, „" + item.name +
                                "“ im normalen Verbrauch des Haushalts zu essen: Dann sind " + amount +
                                (food.packs.size() > 1 ? " (und die Packungen mit früherem Datum)" : "") +
                                " bis zum " + until + " aufgegessen. Erstellt mit dem Proviantor.";
            events.push_back(std::move(event));
        }
    }
    return events;
}

}  // namespace proviantor
