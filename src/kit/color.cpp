/*
 * Turns colour names and palette values into colours for a light and a dark appearance.
 * named_color handles "transparent" and the grey scale itself and hands other names to
 * QColor::fromString; a Color keeps the pair, resolve picks one side, current picks by the theme's
 * flag at the moment of the call, and css formats a result for style sheets.
 */
#include "kit/color.h"

#include "kit/theme.h"

#include <array>

namespace proviantor::kit {

namespace {

// The X11 grey scale, gray0 to gray100 (rgb.txt rounds them unevenly, so they are listed).
constexpr std::array<int, 101> X11_GRAYS = {
    0,   3,   5,   8,   10,  13,  15,  18,  20,  23,  26,  28,  31,  33,  36,  38,  41,  43,  46,  48,  51,
    54,  56,  59,  61,  64,  66,  69,  71,  74,  77,  79,  82,  84,  87,  89,  92,  94,  97,  99,  102, 105,
    107, 110, 112, 115, 117, 120, 122, 125, 127, 130, 133, 135, 138, 140, 143, 145, 148, 150, 153, 156, 158,
    161, 163, 166, 168, 171, 173, 176, 179, 181, 184, 186, 189, 191, 194, 196, 199, 201, 204, 207, 209, 212,
    214, 217, 219, 222, 224, 227, 229, 232, 235, 237, 240, 242, 245, 247, 250, 252, 255};

}  // namespace

QColor named_color(const QString& name) {
    const QString lower = name.trimmed().toLower();
    if (lower == QLatin1String("transparent")) return QColor(0, 0, 0, 0);
    // "grey50" gives n = 50 and entry 50 for red, green and blue; a bare "gray" leaves an empty
    // tail, so ok is false and the name falls through to fromString.
    if (lower.startsWith(QLatin1String("gray")) || lower.startsWith(QLatin1String("grey"))) {
        bool ok = false;
        const int n = lower.mid(4).toInt(&ok);
        if (ok && n >= 0 && n <= 100) {
            const int v = X11_GRAYS[static_cast<size_t>(n)];
            return QColor(v, v, v);
        }
    }
    return QColor::fromString(name.trimmed());
}

Color::Color(const QString& light, const QString& dark)
    : light_(named_color(light)), dark_(named_color(dark)), transparent_(false) {
    // An unknown name becomes fully transparent on its own side only; the colour counts as
    // transparent just when both sides have alpha 0.
    if (!light_.isValid()) light_ = QColor(0, 0, 0, 0);
    if (!dark_.isValid()) dark_ = QColor(0, 0, 0, 0);
    transparent_ = light_.alpha() == 0 && dark_.alpha() == 0;
}

// Palette colours are always opaque, so transparent_ is set false without a check.
Color::Color(palette::Rgb light, palette::Rgb dark)
    : light_(to_qcolor(light)), dark_(to_qcolor(dark)), transparent_(false) {}

QColor Color::resolve(bool dark) const {
    if (transparent_) return QColor(0, 0, 0, 0);
    return dark ? dark_ : light_;
}

// Nothing is tracked: a caller that keeps the result must ask again after the appearance changes.
QColor Color::current() const { return resolve(Theme::instance().dark()); }

QString css(const QColor& color) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

}  // namespace proviantor::kit
