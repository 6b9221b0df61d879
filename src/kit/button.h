#pragma once
// A themed button: fill, hover fill, text colour, corner radius, width, height and font in kit
// units. The width is the least width; a longer text widens the button.

#include "kit/color.h"
#include "kit/theme.h"

#include <QPushButton>

#include <optional>

namespace proviantor::kit {

class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(const QString& text = {}, QWidget* parent = nullptr);

    // Nothing restores the theme's colour.
    Button& set_fg_color(std::optional<Color> color);
    Button& set_hover_color(std::optional<Color> color);
    Button& set_text_color(std::optional<Color> color);
    Button& set_text_color_disabled(std::optional<Color> color);
    Button& set_border(double width_units, const Color& color);
    Button& set_corner_radius(double units);
    Button& set_width(double units);
    Button& set_height(double units);
    Button& set_font_size(double units);
    Button& set_bold(bool bold);
    // One of an exclusive group of choices (ChoiceGroup): checkable and auto-exclusive, so that
    // screen readers see a radio button; the chosen one shows a check mark before its text.
    Button& set_choice();
    bool choice() const { return choice_; }
    // A round button: as wide as high, both at least the size that its text needs.
    Button& set_round(bool round);
    // The symbol that the button shows alone in its compact form (a narrow toolbar); its name
    // stays for screen readers (its accessible name) and in its tooltip.
    Button& set_compact_text(const QString& symbol);
    void set_compact(bool compact);
    bool compact() const { return compact_; }
    // The fill and text colour together (chips, period and appearance buttons).
    Button& set_colors(const Color& fg, const Color& text) { set_fg_color(fg); return set_text_color(text); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void restyle();

protected:
    void paintEvent(QPaintEvent* event) override;
    // In a dialog, Return on a choice presses the dialog's default button, as on a radio button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    int mark_room() const;  // the room of a choice's check mark at the left, in pixels

    std::optional<Color> fg_, hover_, text_, text_disabled_;
    double border_width_ = 0;
    Color border_color_;
    double radius_ = 6;
    double width_ = 140;
    double height_ = 28;
    double font_size_ = Theme::DEFAULT_FONT_SIZE;
    bool bold_ = false;
    bool choice_ = false;
    bool round_ = false;
    bool compact_ = false;
    QString full_text_, compact_text_;
};

}  // namespace proviantor::kit
