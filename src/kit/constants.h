#pragma once
// Colours and sizes shared by every view of the program.

#include "color.h"

namespace proviantor::kit {

inline const char* const ACCENT = "#2c5b3a";
inline const char* const ACCENT_HOVER = "#20422b";
inline const char* const MUTED = "#6b7a70";
inline const char* const BAD = "#c0453f";
inline const char* const WARN = "#c9822c";
inline const char* const GOOD = "#3f7a52";
inline const char* const WATER = "#2f6690";
inline const Color SCROLL_BG{"gray86", "gray17"};
inline const Color TEXT_SECONDARY{"gray30", "gray70"};  // explanations and notes
inline const Color ROOT_BG{"gray92", "gray14"};         // the main window and the tab strip

inline constexpr int GAUGE_BAR_HEIGHT = 16;
inline constexpr int CATBAR_HEIGHT = 9;
inline constexpr double FONT_SCALE_BASELINE = 1.5;

}  // namespace proviantor::kit
