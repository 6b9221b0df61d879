/*
 * Builds the list rows' colours for the light or dark appearance from paired palette entries and
 * works out the row font size from a font scale. current_row_palette picks the palette by the
 * Theme singleton's dark flag, and scaled_font builds on row_font_points.
 */
#include "kit/row_palette.h"

#include "kit/color.h"
#include "kit/theme.h"
#include "look/palette.h"

#include <algorithm>
#include <cmath>

namespace proviantor::kit {

namespace {

RowPalette row_palette(bool dark) {
    // The lambda takes the dark or light half of each pair. The order of the brace list must
    // follow RowPalette's fields: bg, fg, entry_bg, muted, cat, bad.
    const auto pick = [dark](palette::RgbPair pair) { return to_qcolor(dark ? pair.dark : pair.light); };
    return {pick(palette::ROW_BG),    pick(palette::ROW_FG),  pick(palette::ROW_ENTRY_BG),
            pick(palette::ROW_MUTED), pick(palette::ROW_CAT), pick(palette::ROW_BAD)};
}

}  // namespace

RowPalette light_row_palette() { return row_palette(false); }

RowPalette dark_row_palette() { return row_palette(true); }

RowPalette current_row_palette() { return Theme::instance().dark() ? dark_row_palette() : light_row_palette(); }

int row_font_points(double font_scale, int base) {
    constexpr int MIN_POINTS = 9;
    constexpr double MAX_POINTS = 1000;  // far beyond any scale the settings allow
    const double size = base * font_scale;
    // A NaN or infinite product returns the floor of 9 before the cast, which would otherwise be
    // undefined.
    if (!std::isfinite(size)) return MIN_POINTS;
    // The cap at 1000 keeps the cast within int. With the default rounding mode, base 13 at scale
    // 1.5 gives 19.5 and rounds to 20; scale 0.5 gives 6.5, which rounds to 6 and is raised to 9.
    return std::max(MIN_POINTS, static_cast<int>(std::nearbyint(std::min(size, MAX_POINTS))));
}

QFont scaled_font(double font_scale, int base, bool bold) {
    QFont font(QStringLiteral("Helvetica"), row_font_points(font_scale, base));
    font.setBold(bold);
    return font;
}

}  // namespace proviantor::kit
