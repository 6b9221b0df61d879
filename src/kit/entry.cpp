#include "kit/entry.h"

#include "kit/follow_theme.h"
#include "kit/palette_green.h"

#include <QFocusEvent>

namespace proviantor::kit {

Entry::Entry(QWidget* parent, const QString& placeholder) : QLineEdit(parent) {
    setPlaceholderText(placeholder);
    if (!placeholder.isEmpty()) setAccessibleName(placeholder);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);  // kit entries keep their width
    connect(this, &QLineEdit::returnPressed, this, &Entry::committed);
    follow_theme(this);
}

Entry& Entry::set_width(double units) {
    width_ = units;
    restyle();
    return *this;
}

Entry& Entry::set_height(double units) {
    height_ = units;
    restyle();
    return *this;
}

Entry& Entry::set_corner_radius(double units) {
    radius_ = units;
    restyle();
    return *this;
}

Entry& Entry::set_font_size(double units) {
    font_size_ = units;
    restyle();
    return *this;
}

Entry& Entry::set_shrinkable(bool shrinkable) {
    shrinkable_ = shrinkable;
    setSizePolicy(shrinkable ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    restyle();
    return *this;
}

void Entry::restyle() {
    const int border = std::max(1, px(2));
    setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;border:%3px solid %4;border-radius:%5px;"
                                 "padding:0px %6px;selection-background-color:%7;selection-color:%2;}"
                                 "QLineEdit:focus{border-color:%8;}")
                      .arg(css(green::ENTRY.current()), css(green::TEXT.current()))
                      .arg(border)
                      .arg(css(green::ENTRY_BORDER.current()))
                      .arg(std::max(0, px(radius_)))
                      .arg(px(4))
                      .arg(css(green::SELECTION.current()), css(green::ENTRY_FOCUS_BORDER.current())));
    // The style sheet gives the placeholder the text colour at half strength, too faint to read:
    // it is polished in first, so that the placeholder's own colour set next stays.
    ensurePolished();
    QPalette p = palette();
    p.setColor(QPalette::PlaceholderText, green::PLACEHOLDER.current());
    setPalette(p);
    setFont(Theme::instance().font(font_size_));
    setFixedHeight(std::max(1, px(height_)));
    setMinimumWidth(shrinkable_ ? 0 : std::max(1, px(width_)));
    updateGeometry();
}

QSize Entry::sizeHint() const {
    const int width = std::max(1, px(width_));
    return {shrinkable_ ? std::max(width, minimumSizeHint().width()) : width, std::max(1, px(height_))};
}

QSize Entry::minimumSizeHint() const {
    if (!shrinkable_) return sizeHint();
    // The placeholder whole, inside the border, the padding and the two pixels that QLineEdit keeps.
    const int text = fontMetrics().horizontalAdvance(placeholderText());
    return {text + 2 * (std::max(1, px(2)) + px(4) + 2) + 2, std::max(1, px(height_))};
}

void Entry::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup (the entry's own context menu) takes the focus only for a moment.
    if (event->reason() != Qt::PopupFocusReason) emit committed();
}

}  // namespace proviantor::kit
