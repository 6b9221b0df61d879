#pragma once
// A themed label: text colour (one colour or a light/dark pair), optional background, kit font
// size and weight, alignment, and a wrap width, all in kit units.

#include "kit/color.h"
#include "kit/theme.h"

#include <QLabel>

#include <optional>

namespace proviantor::kit {

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& text = {}, QWidget* parent = nullptr);

    Label& set_text_color(std::optional<Color> color);  // nothing: the theme's text colour
    Label& set_bg_color(const Color& color);             // transparent unless set
    Label& set_font_size(double units);
    Label& set_bold(bool bold);
    // Where the text sits in the label (anchor) and how its lines line up (justify).
    Label& set_anchor(Qt::Alignment alignment);
    // Wraps lines longer than `units` (0: no wrapping).
    Label& set_wrap_width(double units);
    // Wraps lines at the label's own width, whatever that is.
    Label& set_word_wrap(bool wrap);
    Label& set_width(double units);   // the label's least width; 0: as wide as its text
    // The width the label takes where there is room; where there is not, it narrows down to its text.
    Label& set_preferred_width(double units);
    Label& set_height(double units);  // the label's least height; 0: as high as its text
    // A label that acts when clicked: it also takes the focus by Tab, acts on Space and Return,
    // and is a link with the Press action to screen readers.
    Label& set_clickable();
    bool clickable() const { return clickable_; }

    double wrap_width() const { return wrap_width_; }
    std::optional<Color> text_color() const { return text_color_; }
    void restyle();
    QSize sizeHint() const override;

signals:
    void clicked();  // left mouse button pressed on the label

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<Color> text_color_;
    Color bg_;
    double font_size_ = Theme::DEFAULT_FONT_SIZE;
    bool bold_ = false;
    double wrap_width_ = 0;
    bool word_wrap_ = false;
    double width_ = 0;
    double preferred_width_ = 0;
    double height_ = 0;
    bool clickable_ = false;
};

}  // namespace proviantor::kit
