#include "best_before.h"

#include "ascii_digit.h"
#include "calculations.h"
#include "environment.h"
#include "finite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>

namespace proviantor {

namespace {

using namespace std::chrono;

constexpr int MIN_YEAR = 1;
constexpr int MAX_YEAR = 9999;


// A run of 1 to `max_digits` digits at `pos`, read as a number; `pos` moves past it.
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

std::optional<Date> checked_date(int y, int m, int d) {
    if (y < MIN_YEAR || y > MAX_YEAR) return std::nullopt;
    const Date date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    if (m < 1 || m > 12 || d < 1 || !date.ok()) return std::nullopt;
    return date;
}

// "2027-12-31"; with `strict` exactly two digits for month and day, as the file holds it.
std::optional<Date> parse_iso(std::string_view text, bool strict) {
    std::size_t pos = 0;
    const std::size_t min_digits = strict ? 2 : 1;
    auto y = read_number(text, pos, 4, 4);
    if (!y || !read_char(text, pos, '-')) return std::nullopt;
    auto m = read_number(text, pos, min_digits, 2);
    if (!m || !read_char(text, pos, '-')) return std::nullopt;
    auto d = read_number(text, pos, min_digits, 2);
    if (!d || pos != text.size()) return std::nullopt;
    return checked_date(*y, *m, *d);
}

// "31.12.2027" or "12.2027" (the month's last day).
std::optional<Date> parse_german(std::string_view text) {
    std::size_t pos = 0;
    auto first = read_number(text, pos, 1, 2);
    if (!first || !read_char(text, pos, '.')) return std::nullopt;
    std::size_t after_first = pos;
    auto second = read_number(text, pos, 1, 2);
    if (second && read_char(text, pos, '.')) {
        auto y = read_number(text, pos, 4, 4);
        if (!y || pos != text.size()) return std::nullopt;
        return checked_date(*y, *second, *first);
    }
    pos = after_first;
    auto y = read_number(text, pos, 4, 4);
    if (!y || pos != text.size() || *first < 1 || *first > 12) return std::nullopt;
    const year_month_day_last last{year(*y), month_day_last(month(static_cast<unsigned>(*first)))};
    return checked_date(*y, *first, static_cast<int>(static_cast<unsigned>(last.day())));
}

std::string_view trimmed(std::string_view text) {
    auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

long long day_number(Date date) { return sys_days(date).time_since_epoch().count(); }

}  // namespace

std::optional<Date> parse_iso_date(std::string_view text) { return parse_iso(text, true); }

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
    text = trimmed(text);
    if (text.empty()) return {DateEntry::Empty, {}};
    std::optional<Date> date = text.find('-') != std::string_view::npos ? parse_iso(text, false) : parse_german(text);
    if (!date) return {DateEntry::Invalid, {}};
    return {DateEntry::Valid, *date};
}

Date today() {
    // The clock's local time, through the one place that formats it.
    if (auto date = parse_iso_date(local_time_text("%Y-%m-%d"))) return *date;
    return Date{year(1970), January, day(1)};  // a clock beyond the four-digit years
}

std::optional<Date> best_before(const PlanState& state, const FoodItem& item) {
    return parse_iso_date(state.best_before_text(item.id));
}

double daily_use(const PlanState& state, const FoodItem& item) {
    return finite_product(item_week_qty(item).value / 7, total_equivalents(state));
}

namespace {

// The days the stock lasts for a household of `equivalents`, computed once per plan.
// Days that `stock` lasts at a daily use of `use`; nothing when nothing is eaten.
std::optional<double> days_at(double stock, double use) {
    if (!(use > 0)) return std::nullopt;
    return std::max(finite_quotient(stock, use), 0.0);
}

std::optional<double> days_lasting(const PlanState& state, const FoodItem& item, double equivalents) {
    return days_at(item_stock(state, item).value, finite_product(item_week_qty(item).value / 7, equivalents));
}

FoodPlan food_plan(const PlanState& state, const FoodItem& item, Date today, double equivalents, double stock) {
    const std::optional<double> days = days_at(stock, finite_product(item_week_qty(item).value / 7, equivalents));
    FoodPlan plan{&item, stock, best_before(state, item), days, {}, {}};
    if (plan.best_before) {
        if (plan.days) plan.latest_start = latest_start(*plan.best_before, *plan.days);
        plan.urgency = urgency_on(today, *plan.best_before, plan.latest_start);
    }
    return plan;
}

}  // namespace

std::optional<double> days_lasting(const PlanState& state, const FoodItem& item) {
    return days_lasting(state, item, total_equivalents(state));
}

Date latest_start(Date best_before, double days) {
    const Date earliest{year(MIN_YEAR), January, day(1)};
    const double whole_days = std::ceil(std::max(days, 0.0));
    // Compared as doubles: a stock that lasts longer than the calendar goes back starts on its first day.
    if (!(whole_days <= static_cast<double>(day_number(best_before) - day_number(earliest)))) return earliest;
    return Date{sys_days(best_before) - std::chrono::days(static_cast<long long>(whole_days))};
}

std::string_view urgency_word(Urgency urgency) {
    switch (urgency) {
    case Urgency::Expired:
        return "abgelaufen";
    case Urgency::TooLate:
        return "zu spät";
    case Urgency::StartSoon:
        return "bald anfangen";
    case Urgency::InTime:
        break;
    }
    return "rechtzeitig";
}

std::optional<Urgency> urgency_on(Date today, Date best_before, std::optional<Date> latest_start) {
    if (sys_days(best_before) < sys_days(today)) return Urgency::Expired;
    if (!latest_start) return std::nullopt;
    if (sys_days(*latest_start) < sys_days(today)) return Urgency::TooLate;
    if (sys_days(*latest_start) <= sys_days(today) + std::chrono::days(START_SOON_DAYS)) return Urgency::StartSoon;
    return Urgency::InTime;
}

FoodPlan food_plan(const PlanState& state, const FoodItem& item, Date today) {
    return food_plan(state, item, today, total_equivalents(state), item_stock(state, item).value);
}

std::vector<FoodPlan> eat_first_plan(const PlanState& state, Date today) {
    // Most urgent first: tier (with a latest start, dated, undated), start, date, list order; the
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
        FoodPlan plan = food_plan(state, item, today, equivalents, stock);
        const int tier = plan.latest_start ? 0 : plan.best_before ? 1 : 2;
        const long long start = plan.latest_start ? day_number(*plan.latest_start) : 0;
        const long long date = plan.best_before ? day_number(*plan.best_before) : 0;
        keys.emplace_back(tier, start, date, category, group->number, plans.size());
        plans.push_back(plan);
    };
    for (const FoodItem& item : DEFAULT_ITEMS()) add(item);
    for (const FoodItem& item : custom) add(item);
    std::sort(keys.begin(), keys.end());
    std::vector<FoodPlan> ordered;
    ordered.reserve(plans.size());
    for (const Key& key : keys) ordered.push_back(plans[std::get<5>(key)]);
    return ordered;
}

namespace {

// The energy of every food with stock above 0, in all-foods order as the overview adds it, with
// the day number of its date (the largest number without one).
struct StoredEnergy {
    double kcal;
    long long date;
};

std::vector<StoredEnergy> stored_energy(const PlanState& state) {
    std::vector<StoredEnergy> stored;
    auto add = [&](const std::vector<FoodItem>& items) {
        for (const FoodItem& item : items) {
            const double stock = item_stock(state, item).value;
            if (!(stock > 0)) continue;
            const auto date = best_before(state, item);
            stored.push_back({finite_product(stock / 100, item_kcal(state, item).value),
                              date ? day_number(*date) : std::numeric_limits<long long>::max()});
        }
    };
    add(DEFAULT_ITEMS());
    add(state.custom_items());
    return stored;
}

}  // namespace

std::vector<ForecastPoint> coverage_forecast(const PlanState& state, Date today) {
    const double daily_kcal = total_daily_kcal(state);
    const double water_need = daily_water_need_ml(state);
    const std::vector<StoredEnergy> stored = stored_energy(state);
    const auto water = get_item(state, WATER_ID);
    const std::optional<Date> water_date = water ? best_before(state, *water) : std::nullopt;
    const double water_stock = stored_water_ml(state);

    std::vector<ForecastPoint> points;
    points.reserve(FORECAST_MONTHS);
    const year_month this_month = today.year() / today.month();
    for (int i = 1; i <= FORECAST_MONTHS; ++i) {
        const Date first = (this_month + months(i)) / day(1);
        const long long first_number = day_number(first);
        ForecastPoint point{first, {}, {}};
        if (daily_kcal > 0) {
            double kcal = 0.0;
            for (const StoredEnergy& food : stored)
                if (food.date >= first_number) kcal = finite_sum(kcal, food.kcal);
            point.food_days = finite_quotient(kcal, daily_kcal);
        }
        if (water_need > 0) {
            const bool good = !water_date || day_number(*water_date) >= first_number;
            point.water_days = finite_quotient(good ? water_stock : 0.0, water_need);
        }
        points.push_back(point);
    }
    return points;
}

std::optional<double> food_days_expiring(const PlanState& state, Date today, int days) {
    const double daily_kcal = total_daily_kcal(state);
    if (!(daily_kcal > 0)) return std::nullopt;
    const long long from = day_number(today);
    const long long until = from + days;
    double kcal = 0.0;
    for (const StoredEnergy& food : stored_energy(state))
        if (food.date >= from && food.date < until) kcal = finite_sum(kcal, food.kcal);
    return finite_quotient(kcal, daily_kcal);
}

}  // namespace proviantor
