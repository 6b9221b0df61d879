#pragma once
// Plain values that the layout engine passes around. Lengths are in points (1/72 inch).

#include "look/palette.h"

#include <string_view>

namespace proviantor::layout {

inline constexpr double POINTS_PER_MM = 72.0 / 25.4;
constexpr double mm(double millimetres) { return millimetres * POINTS_PER_MM; }

enum class FontFace { Regular, Bold, Oblique };

struct Color {
    double r = 0, g = 0, b = 0;  // each 0..1

    static constexpr Color of(palette::Rgb rgb) { return {rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0}; }

    // "#rrggbb"; the caller passes a literal, so a malformed text is a programming error
    // that shows as black.
    static constexpr Color hex(std::string_view text) {
        if (text.size() != 7 || text[0] != '#') return {};
        double parts[3] = {};
        for (int i = 0; i < 3; ++i) {
            int value = 0;
            for (int j = 1; j <= 2; ++j) {
                const char c = text[static_cast<std::size_t>(2 * i + j)];
                const int digit = c >= '0' && c <= '9'   ? c - '0'
                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                         : 0;
                value = value * 16 + digit;
            }
            parts[i] = value / 255.0;
        }
        return {parts[0], parts[1], parts[2]};
    }
};

enum class Align { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct Padding {
    double left = 0, right = 0, top = 0, bottom = 0;
};

// A stroked line: a rule, a line below a cell, a box outline.
struct Stroke {
    double width = 1;
    Color color;
};

struct Size {
    double width = 0, height = 0;
};

}  // namespace proviantor::layout
