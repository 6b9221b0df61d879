#pragma once
// A themed multi-line text box with word wrap; made read-only, it can be scrolled and read but
// not changed.

#include "kit/theme.h"

#include <QPlainTextEdit>

namespace proviantor::kit {

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    TextBox& set_corner_radius(double units);
    TextBox& set_font_size(double units);
    void restyle();

private:
    double radius_ = 6;
    double font_size_ = Theme::DEFAULT_FONT_SIZE;
};

}  // namespace proviantor::kit
