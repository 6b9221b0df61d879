#pragma once
// Arithmetic on stored numbers, which may be as large as a double holds. A result beyond the
// finite range is held at the largest finite value of its sign: a figure that overflows shows that
// value, never "inf" or "nan", and no later step or cast to an integer meets a non-finite number.

#include <cmath>
#include <limits>

namespace proviantor {

inline double held_finite(double value) {
    if (std::isnan(value)) return 0;
    if (std::isinf(value)) return std::copysign(std::numeric_limits<double>::max(), value);
    return value;
}

// Sum, product and quotient of finite numbers, held finite.
inline double finite_sum(double a, double b) { return held_finite(a + b); }
inline double finite_product(double a, double b) { return held_finite(a * b); }
inline double finite_quotient(double a, double b) { return held_finite(a / b); }

}  // namespace proviantor
