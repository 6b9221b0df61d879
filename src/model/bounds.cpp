#include "bounds.h"

#include <cmath>

namespace proviantor {

double bound_limit(Bound bound) {
    switch (bound) {
    case Bound::Amount: return MAX_AMOUNT;
    case Bound::Kcal: return MAX_KCAL;
    case Bound::Weeks: return MAX_WEEKS;
    case Bound::HouseholdCount: return MAX_HOUSEHOLD_COUNT;
    }
    return 0;
}

bool within_bound(double value, Bound bound) {
    return std::isfinite(value) && std::fabs(value) <= bound_limit(bound);
}

}  // namespace proviantor
