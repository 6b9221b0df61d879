#pragma once
// The one rule for what a typed value may be: finite and at most its bound. A value beyond its
// bound is refused (the caller keeps the old value); a stored value beyond it reads as the default.

namespace proviantor {

enum class Bound { Amount, Kcal, Weeks, HouseholdCount };

inline constexpr double MAX_AMOUNT = 1e12;         // base units of stock, shopping, weekly amount
inline constexpr double MAX_KCAL = 1e6;            // kcal per 100 base units
inline constexpr double MAX_WEEKS = 5200;          // period in weeks
inline constexpr double MAX_HOUSEHOLD_COUNT = 1e6; // persons of one type

double bound_limit(Bound bound);
// Finite and |value| <= bound.
bool within_bound(double value, Bound bound);

}  // namespace proviantor
