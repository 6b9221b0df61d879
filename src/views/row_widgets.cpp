#include "row_widgets.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace proviantor {

namespace {

const QColor RING_COLOR(0x88, 0x88, 0x88);  // the entry's ring, the same in both appearances
constexpr int RING = 1;
constexpr int ENTRY_PAD_X = 2;
constexpr int ENTRY_PAD_Y = 3;

}  // namespace

RowFrame::RowFrame(QWidget* parent) : QFrame(parent) { setFrameShape(QFrame::NoFrame); }

QColor RowFrame::bg() const { return palette().color(QPalette::Window); }

void RowFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect().adjusted(PAD_X, PAD_Y, -PAD_X, -PAD_Y), bg());
}

int char_width(const QFont& font, int chars) {
    return chars * QFontMetrics(font).horizontalAdvance(QLatin1Char('0'));
}

QLabel* fixed_width_label(QWidget* parent, const QString& text, const QFont& font, int width_chars) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFixedWidth(char_width(font, width_chars) + 2);
    return label;
}

RowEntry::RowEntry(QWidget* parent, const QFont& font, int width_chars) : QLineEdit(parent) {
    setFont(font);
    setFrame(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextMargins(RING + ENTRY_PAD_X, RING + ENTRY_PAD_Y, RING + ENTRY_PAD_X, RING + ENTRY_PAD_Y);
    setFixedWidth(char_width(font, width_chars) + 2 * (RING + ENTRY_PAD_X) + 4);
    connect(this, &QLineEdit::returnPressed, this, &RowEntry::committed);
}

void RowEntry::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    update();
    // The entry's own context menu takes the focus only for a moment.
    if (event->reason() != Qt::PopupFocusReason) emit committed();
}

void RowEntry::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    update();
}

void RowEntry::paintEvent(QPaintEvent* event) {
    // The entry's own fill; painting it here keeps the field out of the opaque-widget bookkeeping
    // that slows down building and throwing away long lists.
    QPainter(this).fillRect(rect(), palette().color(QPalette::Base));
    QLineEdit::paintEvent(event);
    if (hasFocus()) return;  // the ring shows only while the field does not have the focus
    QPainter p(this);
    p.setPen(RING_COLOR);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace proviantor
