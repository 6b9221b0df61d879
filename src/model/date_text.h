#pragma once
// Dates as the file stores them ("2027-06-30") and as a user types and reads them ("30.06.2027").

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace proviantor {

using Date = std::chrono::year_month_day;

// The stored form "2027-06-30"; any other text or an impossible day gives nothing.
std::optional<Date> parse_iso_date(std::string_view text);
std::string iso_date_text(Date date);     // "2027-06-30"
std::string german_date_text(Date date);  // "30.06.2027"

// What the text of a date field stands for: "31.12.2027" (also "1.2.2027"), "12.2027" (the last
// day of that month) or "2027-12-31", white space around it allowed; an empty text removes the
// date. German forms take a two-digit year as 2000 to 2099 ("31.12.27", "12.27").
struct DateEntry {
    enum Kind { Empty, Valid, Invalid, OutOfRange } kind = Empty;
    Date date{};
};
DateEntry parse_date_entry(std::string_view text);
// The same, and a typed date outside `typed_date_range(today)` is OutOfRange.
DateEntry parse_date_entry(std::string_view text, Date today);

// The dates a user may type: from 1 January 2000 to the same day 50 years after today.
struct DateRange {
    Date first;
    Date last;
};
DateRange typed_date_range(Date today);

}  // namespace proviantor
