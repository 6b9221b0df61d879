/*
 * Carries out the rules declared in bounds.h. bound_limit maps each Bound to its constant,
 * within_bound checks a value against that limit, and over_bound_text names the same limit in
 * German.
 */
#include "model/bounds.h"

#include "model/number_text.h"

#include <cmath>

namespace proviantor {

double bound_limit(Bound bound) {
    switch (bound) {
    case Bound::Amount: return MAX_AMOUNT;
    case Bound::Kcal: return MAX_KCAL;
    case Bound::Weeks: return MAX_WEEKS;
    }
    // Reached only for a value outside the enum. A limit of 0 then lets only zero pass
    // within_bound.
    return 0;
}

bool within_bound(double value, Bound bound) {
    return std::isfinite(value) && std::fabs(value) <= bound_limit(bound);
}

std::string over_bound_text(Bound bound, std::string_view unit) {
    switch (bound) {
    case Bound::Amount: {
        // MAX_AMOUNT counts base units, so in kg or l the shown limit is a thousandth as large:
        // 1e12 base units become 1e9.
        const bool thousandfold = unit == "kg" || unit == "l";
        const double limit = thousandfold ? MAX_AMOUNT / 1000 : MAX_AMOUNT;
        return "Die Menge darf höchstens " + thousands_dot(limit) + " " + std::string(unit) + " betragen.";
    }
    case Bound::Kcal:
        return "Der Kalorienwert darf höchstens " + thousands_dot(MAX_KCAL) + " kcal je 100 g/ml betragen.";
    case Bound::Weeks: return "Der Zeitraum darf höchstens " + thousands_dot(MAX_WEEKS) + " Wochen betragen.";
    }
    return {};
}

}  // namespace proviantor
