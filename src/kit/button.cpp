/*
 * Implements the kit's themed push button. Every setter stores a value in kit units, or an
 * optional colour, and calls restyle, which turns the values into a style sheet, a fixed height
 * and width limits in pixels, using the green palette where no colour is set. sizeHint and
 * minimumSizeHint work out the width from the text and padding, and set_compact swaps the text for
 * a symbol and back. A choice button draws its check mark over Qt's own painting and lets Return
 * pass to its dialog.
 */
#include "kit/button.h"

#include "kit/follow_theme.h"
#include "kit/palette_green.h"
#include "kit/spoken_text.h"

#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace proviantor::kit {

Button::Button(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFocusPolicy(Qt::TabFocus);  // a mouse click does not leave a focus ring behind
    setCursor(Qt::PointingHandCursor);
    // The accessible name is set only when spoken_text gives something other than the text itself,
    // so plain labels keep Qt's default name.
    if (const QString spoken = spoken_text(text); spoken != text) setAccessibleName(spoken);
    follow_theme(this);
}

// Each generated setter stores the value, restyles at once and returns the button, so every call
// of a chain restyles.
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
    // A round button takes its height from sizeHint, which depends on the font set above, so the
    // font must come first.
    const int height = round_ ? sizeHint().height() : std::max(1, px(height_));
    // The radius is clamped to half the height, e.g. a radius of 20 on a 28 px button becomes 14;
    // the left padding adds the check mark's room to the 4 px, so a choice's text starts right of
    // its mark.
    const QString sheet = QStringLiteral("QPushButton{background:%1;color:%2;border:%3px solid %4;border-radius:%5px;"
                                         "padding:0px %6px 0px %9px;}"
                                         "QPushButton:hover,QPushButton:pressed{background:%7;}"
                                         "QPushButton:disabled{color:%8;}")
                              .arg(css(fg), css(text))
                              .arg(border)
                              .arg(css(border_color))
                              .arg(round_ ? height / 2 : std::clamp(px(radius_), 0, height / 2))
                              .arg(px(4))
                              .arg(css(hover), css(text_disabled))
                              .arg(px(4) + mark_room());
    // Setting a sheet makes Qt parse it and polish the button again, even when nothing changed.
    if (sheet != styleSheet()) setStyleSheet(sheet);
    setFixedHeight(height);
    // A round button is fixed square; other buttons have their width limits lifted, so one that
    // was round can widen again.
    if (round_) {
        setFixedWidth(height);
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    updateGeometry();
}

// Checkable and auto-exclusive make sibling choices in one parent act as a radio group; restyle is
// needed because mark_room now widens the left padding.
Button& Button::set_choice() {
    choice_ = true;
    setCheckable(true);
    setAutoExclusive(true);
    restyle();
    return *this;
}

Button& Button::set_compact_text(const QString& symbol) {
    compact_text_ = symbol;
    return *this;
}

void Button::set_compact(bool compact) {
    // Without a compact symbol the call is ignored, as is a repeated value.
    if (compact == compact_ || compact_text_.isEmpty()) return;
    // The name is taken from the full text before it is swapped, so screen readers keep the name
    // in the compact form.
    if (accessibleName().isEmpty()) setAccessibleName(spoken_text(text()));
    // The full text is saved only on the way into the compact form, and that saved text is what
    // the full form restores.
    if (compact) full_text_ = text();
    compact_ = compact;
    setText(compact ? compact_text_ : full_text_);
    restyle();
}

int Button::mark_room() const {
    if (!choice_) return 0;
    // The mark's side, three fifths of the line height, plus a 4-unit gap; e.g. a 20 px line gives
    // 12 + px(4).
    return QFontMetrics(font()).height() * 3 / 5 + px(4);
}

void Button::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!choice_ || !isChecked()) return;
    // The chosen one is told by its shape too, not by its colour alone: a check mark before the text.
    const QFontMetrics metrics(font());
    const int text_width = [&] {
        int widest = 0;
        for (const QString& line : text().split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest;
    }();
    const double size = metrics.height() * 3 / 5.0;
    // The text is centred in the room right of the mark; the mark stands just before it.
    const double room_left = px(4) + mark_room();
    // E.g. at a scale where px(4) is 4, with width 140, room_left 20 and text 60 wide: text_left =
    // 20 + (140 - 20 - 4 - 60) / 2 = 48.
    const double text_left = room_left + (width() - room_left - px(4) - text_width) / 2.0;
    // The mark never starts left of 3 units, even when the text is wider than its room.
    const double left = std::max(double(px(3)), text_left - px(4) - size);
    const QRectF box(left, (height() - size) / 2.0, size, size);
    QPainterPath mark;
    mark.moveTo(box.left(), box.top() + size * 0.55);
    mark.lineTo(box.left() + size * 0.38, box.bottom() - size * 0.1);
    mark.lineTo(box.right(), box.top() + size * 0.12);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor text = (text_ ? *text_ : green::BUTTON_TEXT).current();
    // The pen grows with the mark's size but never drops below 1.5 px.
    p.setPen(QPen(text, std::max(1.5, size / 6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark);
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
    // Each side gets half the radius plus 4 units, at least 6 units; e.g. a radius of 8 gives 8
    // units a side.
    const int padding = 2 * px(std::max(6.0, radius_ / 2 + 4)) + mark_room();
    // Compact: at least as wide as high, whatever width the full form has.
    return {std::max(px(compact_ ? height_ : width_), text_width + padding), std::max(1, px(height_))};
}

QSize Button::minimumSizeHint() const {
    if (round_) return sizeHint();
    // A compact button may shrink to its height, any other button to its set width.
    return {std::max(1, px(compact_ ? height_ : width_)), std::max(1, px(height_))};
}

void Button::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only a plain or keypad Return on a choice inside a QDialog is ignored, so it goes on to the
    // dialog, which presses its default button; every other key reaches QPushButton.
    if (choice_ && enter && !(event->modifiers() & ~Qt::KeypadModifier) && qobject_cast<QDialog*>(window())) {
        event->ignore();  // on to the dialog
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace proviantor::kit
