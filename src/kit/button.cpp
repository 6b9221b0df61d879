#include "button.h"

#include "follow_theme.h"
#include "palette_green.h"
#include "spoken_text.h"

#include <QFontMetrics>

namespace proviantor::kit {

Button::Button(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFocusPolicy(Qt::TabFocus);  // a mouse click does not leave a focus ring behind
    setCursor(Qt::PointingHandCursor);
    if (const QString spoken = spoken_text(text); spoken != text) setAccessibleName(spoken);
    follow_theme(this);
}

#define KIT_SETTER(name, member, type)     \
    Button& Button::name(type value) {     \
        member = std::move(value);         \
        restyle();                         \
        return *this;                      \
    }
KIT_SETTER(set_fg_color, fg_, std::optional<Color>)
KIT_SETTER(set_hover_color, hover_, std::optional<Color>)
KIT_SETTER(set_text_color, text_, std::optional<Color>)
KIT_SETTER(set_text_color_disabled, text_disabled_, std::optional<Color>)
KIT_SETTER(set_corner_radius, radius_, double)
KIT_SETTER(set_width, width_, double)
KIT_SETTER(set_height, height_, double)
KIT_SETTER(set_font_size, font_size_, double)
KIT_SETTER(set_bold, bold_, bool)
KIT_SETTER(set_round, round_, bool)
#undef KIT_SETTER

Button& Button::set_border(double width_units, const Color& color) {
    border_width_ = width_units;
    border_color_ = color;
    restyle();
    return *this;
}

void Button::restyle() {
    setFont(Theme::instance().font(font_size_, bold_));
    const QColor fg = (fg_ ? *fg_ : green::BUTTON).current();
    const QColor hover = (hover_ ? *hover_ : green::BUTTON_HOVER).current();
    const QColor text = (text_ ? *text_ : green::BUTTON_TEXT).current();
    const QColor text_disabled = (text_disabled_ ? *text_disabled_ : green::BUTTON_TEXT_DISABLED).current();
    // Without a border of its own a button still shows its edge, whatever its fill.
    const int border = border_width_ > 0 ? std::max(1, px(border_width_)) : 1;
    const QColor border_color = border_width_ > 0 ? border_color_.current() : green::CONTROL_EDGE.current();
    const int height = round_ ? sizeHint().height() : std::max(1, px(height_));
    const QString sheet = QStringLiteral("QPushButton{background:%1;color:%2;border:%3px solid %4;border-radius:%5px;"
                                         "padding:0px %6px;}"
                                         "QPushButton:hover,QPushButton:pressed{background:%7;}"
                                         "QPushButton:disabled{color:%8;}")
                              .arg(css(fg), css(text))
                              .arg(border)
                              .arg(css(border_color))
                              .arg(round_ ? height / 2 : std::clamp(px(radius_), 0, height / 2))
                              .arg(px(4))
                              .arg(css(hover), css(text_disabled));
    // Setting a sheet makes Qt parse it and polish the button again, even when nothing changed.
    if (sheet != styleSheet()) setStyleSheet(sheet);
    setFixedHeight(height);
    if (round_) setFixedWidth(height);
    updateGeometry();
}

Button& Button::set_choice() {
    choice_ = true;
    setCheckable(true);
    return *this;
}

void Button::nextCheckState() {
    if (!choice_) QPushButton::nextCheckState();
}

QSize Button::sizeHint() const {
    const QFontMetrics metrics(font());
    int text_width = 0;
    for (const QString& line : text().split(QLatin1Char('\n'))) text_width = std::max(text_width, metrics.horizontalAdvance(line));
    if (round_) {
        // The text inside the circle, clear of its rim.
        const int side = std::max({1, px(std::max(width_, height_)), text_width + 2 * px(6), metrics.height() + 2 * px(4)});
        return {side, side};
    }
    const int padding = 2 * px(std::max(6.0, radius_ / 2 + 4));
    return {std::max(px(width_), text_width + padding), std::max(1, px(height_))};
}

QSize Button::minimumSizeHint() const {
    if (round_) return sizeHint();
    return {std::max(1, px(width_)), std::max(1, px(height_))};
}

}  // namespace proviantor::kit
