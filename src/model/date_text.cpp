/*
 * Reads and writes dates in two forms: "2027-12-31" for the file and day.month.year for the user.
 * Typed text containing a hyphen is read as ISO, anything else as German. Every path ends in
 * checked_date, which limits years to 1–9999 and refuses days a month lacks. parse_iso_date
 * accepts only the strict ten-character file form, while typed ISO also allows one-digit months
 * and days. The overload taking today also marks dates before 2000 or more than 50 years ahead as
 * out of range.
 */
#include "model/date_text.h"

#include "model/ascii_digit.h"
#include "model/white_space.h"

#include <cstdio>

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
    // A digit right after the run means the number was too long. With a maximum of 2, "123" is
    // refused rather than read as 12.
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
    // Two digits count from 2000, so "27" gives 2027. Three digits fall through and are refused.
    if (pos - start == 2) return FIRST_TYPED_YEAR + *y;
    if (pos - start == 4) return y;
    return std::nullopt;
}

std::optional<Date> checked_date(int y, int m, int d) {
    if (y < MIN_YEAR || y > MAX_YEAR) return std::nullopt;
    const Date date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    // m and d are range-checked here because the cast to unsigned would turn a negative into a
    // large value. date.ok() then refuses days such as 31.04 or 29.02 outside a leap year.
    if (m < 1 || m > 12 || d < 1 || !date.ok()) return std::nullopt;
    return date;
}

// The file's own form, "2027-12-31" with exactly these digits, read directly: every pack of a
// long list is read each time the plan is drawn.
std::optional<Date> parse_file_date(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int digits[8];
    // The positions of the eight digits, skipping the hyphens at 4 and 7.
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
    // Only a second number followed by a dot makes a full date. Otherwise the text is read as
    // month and year.
    if (second && read_char(text, pos, '.')) {
        auto y = read_year(text, pos);
        if (!y) return std::nullopt;
        return checked_date(*y, *second, *first);
    }
    // In "12.27", 27 is first read as a day, but no dot follows. pos returns to after the first
    // dot, and 27 is read again as the year, 2027. In "12.2027" the second read fails outright
    // because a third digit follows two.
    pos = after_first;
    auto y = read_year(text, pos);
    if (!y || *first < 1 || *first > 12) return std::nullopt;
    // The month's last day, leap years included: "2.28" gives 29.02.2028.
    const year_month_day_last last{year(*y), month_day_last(month(static_cast<unsigned>(*first)))};
    return checked_date(*y, *first, static_cast<int>(static_cast<unsigned>(last.day())));
}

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
    // The hyphen alone decides the form, so "31-12-2027" is tried as ISO and refused.
    std::optional<Date> date = text.find('-') != std::string_view::npos ? parse_typed_iso(text) : parse_german(text);
    if (!date) return {DateEntry::Invalid, {}};
    return {DateEntry::Valid, *date};
}

DateEntry parse_date_entry(std::string_view text, Date today) {
    DateEntry entry = parse_date_entry(text);
    const DateRange range = typed_date_range(today);
    // An out-of-range entry keeps its parsed date, so the caller can still show it.
    if (entry.kind == DateEntry::Valid && (entry.date < range.first || range.last < entry.date))
        entry.kind = DateEntry::OutOfRange;
    return entry;
}

DateRange typed_date_range(Date today) {
    const year last_year = today.year() + years(TYPED_YEARS_AHEAD);
    Date last{last_year, today.month(), today.day()};
    // From 29.02.2024, fifty years ahead is 2074, which is no leap year, so the range ends on
    // 28.02.2074.
    if (!last.ok()) last = year_month_day_last(last_year, month_day_last(today.month()));  // 29 February
    // The range always starts on 1 January 2000, the earliest year a two-digit entry can give.
    return {Date{year(FIRST_TYPED_YEAR), January, day(1)}, last};
}

}  // namespace proviantor
