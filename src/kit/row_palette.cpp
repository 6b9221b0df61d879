#include "row_palette.h"

#include "constants.h"
#include "theme.h"

#include <algorithm>
#include <cmath>

namespace proviantor::kit {

RowPalette light_row_palette() {
    return {QColor("#f2f2f2"), QColor("#111111"), QColor("#ffffff"), QColor("#555555"), QColor(ACCENT), QColor(BAD)};
}

RowPalette dark_row_palette() {
    // BAD on the dark button background (#333333) would be 2.5:1; this is the nearest red that
    // reaches 3:1, enough for the large "✕".
    return {QColor("#242424"), QColor("#dddddd"), QColor("#333333"), QColor("#aaaaaa"), QColor("#7fc296"),
            QColor("#c75a55")};
}

RowPalette _tk_colors() { return Theme::instance().dark() ? dark_row_palette() : light_row_palette(); }

int row_font_points(double font_scale, int base) {
    constexpr int MIN_POINTS = 9;
    constexpr double MAX_POINTS = 1000;  // far beyond any scale the settings allow
    const double size = base * font_scale;
    if (!std::isfinite(size)) return MIN_POINTS;
    return std::max(MIN_POINTS, static_cast<int>(std::nearbyint(std::min(size, MAX_POINTS))));
}

QFont _tk_font(double font_scale, int base, bool bold) {
    QFont font(QStringLiteral("Helvetica"), row_font_points(font_scale, base));
    font.setBold(bold);
    return font;
}

}  // namespace proviantor::kit
