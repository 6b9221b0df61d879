#pragma once
// Colour values of the kit: one colour, a (light, dark) pair that the effective appearance picks
// from, or transparent. Names are Qt's colour names, "#rrggbb", or the X11 grey scale "grayN".

#include "look/palette.h"

#include <QColor>
#include <QString>

namespace proviantor::kit {

// A colour from its name; "gray0".."gray100" (also "grey") follow the X11 grey scale.
// An unknown name gives an invalid QColor.
QColor named_color(const QString& name);

// A colour of the palette.
inline QColor to_qcolor(palette::Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

class Color {
public:
    Color() = default;  // transparent
    Color(const char* name) : Color(QString::fromUtf8(name)) {}          // NOLINT: one colour for both modes
    Color(const QString& name) : Color(name, name) {}                    // NOLINT
    Color(const QString& light, const QString& dark);
    Color(const char* light, const char* dark) : Color(QString::fromUtf8(light), QString::fromUtf8(dark)) {}
    Color(palette::Rgb rgb) : Color(rgb, rgb) {}  // NOLINT: one colour for both modes
    Color(palette::Rgb light, palette::Rgb dark);
    Color(palette::RgbPair pair) : Color(pair.light, pair.dark) {}  // NOLINT
    static Color transparent() { return Color(); }

    bool is_transparent() const { return transparent_; }
    // The colour for the given appearance; transparent colours are QColor(0,0,0,0).
    QColor resolve(bool dark) const;
    // The colour for the current effective appearance of the kit.
    QColor current() const;

private:
    QColor light_{0, 0, 0, 0};
    QColor dark_{0, 0, 0, 0};
    bool transparent_ = true;
};

// "rgba(r,g,b,a)" for style sheets.
QString css(const QColor& color);

}  // namespace proviantor::kit
