#pragma once
// Number texts and the rules by which typed text becomes a number. A text of a number that is not
// finite shows the largest finite value of its sign (finite.h), "0" for not-a-number.

#include <optional>
#include <string>
#include <string_view>

namespace proviantor {

// Rounds to n decimal places from the exact binary value, exact ties to the even digit.
double round_to_places(double value, int places);
// Exactly `places` decimals with a point, correctly rounded from the exact value (2.134 -> "2.1").
std::string fixed_decimals(double value, int places);

// Rounds to a whole number, halves to the even neighbour.
double round_half_even(double value);

std::string fmt_num(std::optional<double> n);
inline std::string fmt_num(double n) { return fmt_num(std::optional<double>(n)); }

// A count printed whole, whatever kind of number holds it: 2.7 -> "2", -0 -> "0", not finite -> "0".
std::string whole_number_text(double value);

// The decimal entry rule: comma as decimal point, unreadable or non-finite text is 0.
double parse_decimal_entry(std::string_view text);

// The thousands-dot rule: 4100 -> "4.100".
std::string thousands_dot(double kcal);

}  // namespace proviantor
