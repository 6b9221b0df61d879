#pragma once
// What the user sees of widgets, read the same way by every test: texts and colours.

#include "kit/label.h"
#include "kit/text_colors.h"

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace proviantor::test_support {

// The texts of every label, entry field and button below `root`.
inline QStringList widget_texts(QWidget* root) {
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>()) texts << label->text();
    for (QLineEdit* entry : root->findChildren<QLineEdit*>()) texts << entry->text();
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) texts << button->text();
    return texts;
}

// A label's own text colour as it is drawn now (none: the theme's).
inline QColor colour_of(const kit::Label* label) {
    return label->text_color() ? label->text_color()->current() : QColor();
}

// A signal colour as the overview's day figures show it: legible as text of ordinary size.
inline QColor figure_colour(palette::Signal colour) { return kit::text_color(colour).current(); }

// The contrast ratio of two colours (WCAG 2.1): 1 for equal colours, 21 for black on white.
inline double contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace proviantor::test_support
