#pragma once
// The appearance modes. The state file and the settings' buttons name them "Light", "Dark" and
// "System"; the program passes the enum and turns it into text only there.

#include <array>
#include <string_view>

namespace proviantor {

enum class AppearanceMode { Light, Dark, System };

// In the order of the settings' buttons.
inline constexpr std::array<AppearanceMode, 3> APPEARANCE_MODES{AppearanceMode::Light, AppearanceMode::Dark,
                                                                AppearanceMode::System};

constexpr std::string_view appearance_mode_text(AppearanceMode mode) {
    switch (mode) {
    case AppearanceMode::Light:
        return "Light";
    case AppearanceMode::Dark:
        return "Dark";
    case AppearanceMode::System:
        break;
    }
    return "System";
}

// The mode of its text; any other text counts as "System".
constexpr AppearanceMode appearance_mode_of(std::string_view text) {
    for (AppearanceMode mode : APPEARANCE_MODES)
        if (appearance_mode_text(mode) == text) return mode;
    return AppearanceMode::System;
}

}  // namespace proviantor
