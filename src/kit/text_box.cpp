/*
 * TextBox is a frameless QPlainTextEdit that wraps lines at the widget's width, breaking at word
 * boundaries where it can. Its look comes from `restyle`, which builds a style sheet and font from
 * the current green colours and its own radius and font size. Both setters store their value and
 * restyle at once, so they can be chained in any order.
 */
#include "kit/text_box.h"

#include "kit/follow_theme.h"
#include "kit/palette_green.h"
#include "kit/scroll_bar_style.h"

#include <QScrollBar>

namespace proviantor::kit {

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word longer than the line is broken anywhere, so the text never needs a horizontal scroll.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setFrameShape(QFrame::NoFrame);
    follow_theme(this);
}

TextBox& TextBox::set_corner_radius(double units) {
    radius_ = units;
    restyle();
    return *this;
}

TextBox& TextBox::set_font_size(double units) {
    font_size_ = units;
    restyle();
    return *this;
}

void TextBox::restyle() {
    // Padding is half the radius plus 2 units: the default radius of 6 gives 5. A negative radius
    // draws square corners. Selected text keeps the ordinary text colour.
    setStyleSheet(QStringLiteral("QPlainTextEdit{background:%1;color:%2;border:none;border-radius:%3px;"
                                 "padding:%4px;selection-background-color:%5;selection-color:%2;}")
                      .arg(css(green::TEXTBOX.current()), css(green::TEXT.current()))
                      .arg(std::max(0, px(radius_)))
                      .arg(px(radius_ / 2 + 2))
                      .arg(css(green::SELECTION.current())));
    verticalScrollBar()->setStyleSheet(scroll_bar_style(Qt::Vertical));
    setFont(Theme::instance().font(font_size_));
}

}  // namespace proviantor::kit
