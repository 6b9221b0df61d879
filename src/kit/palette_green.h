#pragma once
// The colours of the kit's green theme, the default look of every kit widget.

#include "kit/color.h"

namespace proviantor::kit::green {

inline const Color WINDOW{"gray92", "gray14"};
inline const Color TEXT{"gray14", "gray84"};
inline const Color TEXT_DISABLED{"gray60", "gray45"};

inline const Color FRAME{"gray86", "gray17"};
inline const Color FRAME_TOP{"gray81", "gray20"};  // a default frame on a default frame
inline const Color FRAME_BORDER{"gray65", "gray28"};

inline const Color BUTTON{"#35794d", "#2f6e47"};
inline const Color BUTTON_HOVER{"#285d3b", "#245638"};
inline const Color BUTTON_TEXT{"gray98", "#e6ece8"};
inline const Color BUTTON_TEXT_DISABLED{"gray78", "gray55"};

inline const Color ENTRY{"#f9f9fa", "#343638"};
// The edge of every control: 3:1 on the window, on frames and on frames within frames.
inline const Color CONTROL_EDGE{"#6b7075", "#90969b"};

inline const Color ENTRY_BORDER = CONTROL_EDGE;
inline const Color ENTRY_FOCUS_BORDER{"#35794d", "#4f9a6a"};
inline const Color PLACEHOLDER{"gray45", "gray62"};  // 4.5:1 on ENTRY
inline const Color SELECTION{"#9cc7aa", "#3f6e50"};

inline const Color COMBO_BUTTON{"#979da2", "#565b5e"};
inline const Color COMBO_BUTTON_HOVER{"#6e7174", "#7a848d"};
inline const Color DROPDOWN{"gray95", "gray20"};
inline const Color DROPDOWN_HOVER{"gray80", "gray30"};

inline const Color CHECK_BORDER{"#3e454a", "#949a9f"};
inline const Color CHECK_MARK{"white", "gray95"};

// The track of bars, sliders and switches: the signal colours stand out from it by 3:1 (in the
// dark their lighter forms, kit::graphic_color); its edge (CONTROL_EDGE) from the card by 3:1.
inline const Color TRACK{"white", "gray8"};
inline const Color SWITCH_KNOB{"gray36", "#d5d9de"};
inline const Color SLIDER_PROGRESS{"gray40", "#aab0b5"};

// Thumbs stand out by 3:1 from every background they lie on (windows, frames, cards, text boxes).
inline const Color SCROLLBAR{"gray45", "gray52"};
inline const Color SCROLLBAR_HOVER{"gray35", "gray62"};

inline const Color TEXTBOX{"#f9f9fa", "#1d1e1e"};

inline const Color TAB{"gray78", "gray29"};
inline const Color TAB_HOVER{"gray70", "gray38"};
inline const Color TAB_TEXT{"gray10", "#dce4ee"};

}  // namespace proviantor::kit::green
