/*
 * Builds a Qt style sheet for one scroll bar orientation. Thickness, padding and the least handle
 * length scale through px, and colours are taken from the green palette's current appearance at
 * the time of the call. The line buttons are shrunk to nothing.
 */
#include "kit/scroll_bar_style.h"

#include "kit/follow_theme.h"
#include "kit/palette_green.h"

namespace proviantor::kit {

QString scroll_bar_style(Qt::Orientation orientation) {
    const int thickness = std::max(6, px(12));
    const int pad = std::max(1, px(2));
    // If px(12) is 12 and px(2) is 2, the handle is 12 − 4 = 8 px across with radius 4, so its
    // ends are fully round.
    const int radius = (thickness - 2 * pad) / 2;
    const bool vertical = orientation == Qt::Vertical;
    const QString bar = vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
    // Each chained arg fills the lowest remaining placeholders. %1 is the orientation in every
    // selector, %2 is width or height, %3 the thickness, %4 the handle colour, %5 the radius, %6
    // the pad, %7 min-height or min-width, %8 its length and %9 the hover colour.
    return QStringLiteral("QScrollBar:%1{background:transparent;border:none;%2:%3px;margin:0px;}"
                          "QScrollBar::handle:%1{background:%4;border-radius:%5px;margin:%6px;%7:%8px;}"
                          "QScrollBar::handle:%1:hover{background:%9;}"
                          "QScrollBar::add-line:%1,QScrollBar::sub-line:%1{width:0px;height:0px;border:none;}"
                          "QScrollBar::add-page:%1,QScrollBar::sub-page:%1{background:transparent;}")
        .arg(bar, vertical ? QStringLiteral("width") : QStringLiteral("height"))
        .arg(thickness)
        .arg(css(green::SCROLLBAR.current()))
        .arg(radius)
        .arg(pad)
        .arg(vertical ? QStringLiteral("min-height") : QStringLiteral("min-width"))
        .arg(px(24))
        .arg(css(green::SCROLLBAR_HOVER.current()));
}

}  // namespace proviantor::kit
