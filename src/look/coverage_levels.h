#pragma once
// How many days of food and of water count as short, medium and long coverage: the colours of the
// overview's figures and bars and the bands of the forecast chart.

#include "look/palette.h"

namespace proviantor {

struct CoverageLevels {
    double medium_from;  // below: short (BAD)
    double long_from;    // below: medium (WARN); from here: long (GOOD)
};

inline constexpr CoverageLevels FOOD_LEVELS{14, 30};
inline constexpr CoverageLevels WATER_LEVELS{3, 7};

// The signal colour of a coverage in days; the levels apply to the unrounded days.
constexpr palette::Signal coverage_signal(double days, CoverageLevels levels) {
    return days < levels.medium_from ? palette::Signal::Bad
           : days < levels.long_from ? palette::Signal::Warn
                                     : palette::Signal::Good;
}

}  // namespace proviantor
