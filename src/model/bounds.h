#pragma once
// The one rule for what a typed value may be: finite and at most its bound. A typed value beyond
// its bound is refused (the caller keeps the old value and tells the user so, with the same title
// and a text that names the limit). Values stored in a file are not bounded: they are used as
// stored, and the arithmetic on them is guarded instead (finite.h).

#include <string>
#include <string_view>

namespace proviantor {

enum class Bound { Amount, Kcal, Weeks };

inline constexpr double MAX_AMOUNT = 1e12;  // base units of stock, shopping, weekly amount
inline constexpr double MAX_KCAL = 1e6;     // kcal per 100 base units
inline constexpr double MAX_WEEKS = 5200;   // period in weeks

double bound_limit(Bound bound);
// Finite and |value| <= bound.
bool within_bound(double value, Bound bound);

// The title and text that tell the user that a typed value was over its bound. An amount's limit
// is given in `unit`, the unit in which it was typed ("kg", "l" or a base unit).
inline constexpr const char OVER_BOUND_TITLE[] = "Wert zu groß";
std::string over_bound_text(Bound bound, std::string_view unit = {});

}  // namespace proviantor
