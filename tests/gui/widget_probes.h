#pragma once
// What the user sees of widgets, read the same way by every test: texts and colours.

#include "label.h"
#include "text_colors.h"

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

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

// A signal colour as the overview's large figures show it.
inline QColor figure_colour(const char* colour) { return kit::large_text_color(colour).current(); }

}  // namespace proviantor::test_support
