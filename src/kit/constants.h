#pragma once
// Colours and sizes shared by every view of the program. The named colours (ACCENT, BAD, ...) are
// the palette's (palette.h).

#include "kit/color.h"

namespace proviantor::kit {

inline const Color SCROLL_BG{"gray86", "gray17"};
inline const Color TEXT_SECONDARY{"gray30", "gray70"};  // explanations and notes
inline const Color ROOT_BG{"gray92", "gray14"};         // the main window and the tab strip

inline constexpr int GAUGE_BAR_HEIGHT = 16;
inline constexpr int CATBAR_HEIGHT = 9;
inline constexpr double FONT_SCALE_BASELINE = 1.5;

}  // namespace proviantor::kit
