#pragma once
// The writer's defaults: every value that a document leaves unset takes its value from here.

#include "print/layout_types.h"

namespace proviantor::layout {

inline constexpr double DEFAULT_LEADING_FACTOR = 1.2;  // leading = 1.2 x font size
inline constexpr Color DEFAULT_TEXT_COLOR{0, 0, 0};
inline constexpr Align DEFAULT_ALIGNMENT = Align::Left;
inline constexpr double DEFAULT_SPACE_BEFORE = 0;
inline constexpr double DEFAULT_SPACE_AFTER = 0;

inline constexpr Padding DEFAULT_CELL_PADDING{6, 6, 3, 3};
inline constexpr Align DEFAULT_CELL_ALIGN = Align::Left;
inline constexpr VAlign DEFAULT_CELL_VALIGN = VAlign::Top;

// A table narrower than the frame stands in its middle.
inline constexpr Align DEFAULT_TABLE_ALIGN = Align::Center;
// The text frame keeps this distance inside the page margins on every side.
inline constexpr double DEFAULT_FRAME_PADDING = 6;

// Content that fits a room within rounding is taken to fit.
inline constexpr double FIT_TOLERANCE = 1e-6;

}  // namespace proviantor::layout
