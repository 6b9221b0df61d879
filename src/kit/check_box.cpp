/*
 * Paints the kit's check box and switch by hand over QCheckBox, which keeps the checked state, the
 * keys and the signals. Both measure in kit units through px, share with_text for their size and
 * draw_text for the label to the right of the box or track, and restyle when their font size
 * changes. The switch also reports a height for a given width, so a long label can wrap under
 * large type while the track stays centred beside it.
 */
#include "kit/check_box.h"

#include "kit/follow_theme.h"
#include "kit/palette_green.h"

#include <QPainter>
#include <QPainterPath>

namespace proviantor::kit {

namespace {

constexpr double TEXT_GAP = 6;      // between the box and the text, kit units
constexpr double SWITCH_WIDTH = 36;
constexpr double SWITCH_HEIGHT = 18;

// Box plus gap plus text width, with 2 px to spare, and the taller of box and line; e.g. a 28 px
// box, a 6 px gap and 100 px of text give 136 wide.
QSize with_text(const QAbstractButton* button, QSize box) {
    if (button->text().isEmpty()) return box;
    const QFontMetrics metrics(button->font());
    return {box.width() + px(TEXT_GAP) + metrics.horizontalAdvance(button->text()) + 2,
            std::max(box.height(), metrics.height())};
}

// The text fills the rest of the widget from `left`, wrapped and centred vertically, in the
// disabled colour when the button is disabled.
void draw_text(QPainter& p, const QAbstractButton* button, int left) {
    if (button->text().isEmpty()) return;
    p.setPen((button->isEnabled() ? green::TEXT : green::TEXT_DISABLED).current());
    p.setFont(button->font());
    p.drawText(QRect(left, 0, button->width() - left, button->height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, button->text());
}

}  // namespace

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    setFocusPolicy(Qt::TabFocus);  // the focus ring shows for the keyboard (FocusRing)
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);  // repaint when the mouse enters and leaves
    follow_theme(this);
}

CheckBox& CheckBox::set_box_size(double width_units, double height_units) {
    box_width_ = width_units;
    box_height_ = height_units;
    restyle();
    return *this;
}

CheckBox& CheckBox::set_font_size(double units) {
    font_size_ = units;
    restyle();
    return *this;
}

void CheckBox::restyle() {
    setFont(Theme::instance().font(font_size_));
    updateGeometry();
    update();
}

// The box gets 2 px of room on each side; paintEvent draws it 2 px from the left.
QSize CheckBox::sizeHint() const { return with_text(this, QSize(px(box_width_) + 4, px(box_height_) + 4)); }

void CheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = px(box_width_), h = px(box_height_);
    const QRectF box(2, (height() - h) / 2.0, w, h);
    // The border is at least 1 px, and the radius scales with the box: 6 units on a 24-unit box.
    const double border = std::max(1, px(2));
    const double radius = px(6) * std::min(w, h) / px(24);
    const bool on = isChecked();
    // The outline is inset by half the pen, so its stroke stays inside the box.
    const QRectF inner = box.adjusted(border / 2, border / 2, -border / 2, -border / 2);
    if (on) {
        p.setPen(Qt::NoPen);
        // Under the mouse the fill takes the hover colour, which is why the constructor turns on
        // WA_Hover.
        p.setBrush((underMouse() ? green::BUTTON_HOVER : green::BUTTON).current());
        p.drawRoundedRect(box, radius, radius);
        QPainterPath mark;
        // The mark's points are fractions of the box, so the mark scales with set_box_size.
        mark.moveTo(box.left() + w * 0.25, box.top() + h * 0.52);
        mark.lineTo(box.left() + w * 0.43, box.top() + h * 0.70);
        mark.lineTo(box.left() + w * 0.76, box.top() + h * 0.32);
        p.setPen(QPen(green::CHECK_MARK.current(), std::max(1.5, w / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
    } else {
        p.setPen(QPen((underMouse() ? green::BUTTON_HOVER : green::CHECK_BORDER).current(), border));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(inner, radius, radius);
    }
    draw_text(p, this, int(box.right() + px(TEXT_GAP)));
}

Switch::Switch(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    // A long text wraps where the switch is narrower than it (large type).
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Lets layouts ask heightForWidth for the height of the wrapped text.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);  // repaint when the mouse enters and leaves
    follow_theme(this);
}

Switch& Switch::set_font_size(double units) {
    font_size_ = units;
    restyle();
    return *this;
}

void Switch::restyle() {
    setFont(Theme::instance().font(font_size_));
    updateGeometry();
    update();
}

QSize Switch::sizeHint() const { return with_text(this, QSize(px(SWITCH_WIDTH) + 4, px(SWITCH_HEIGHT) + 4)); }

// The text starts after the track, its 2 px margin and the gap.
int Switch::text_left() const { return px(SWITCH_WIDTH) + 2 + px(TEXT_GAP); }

QSize Switch::minimumSizeHint() const {
    // As narrow as the track and the longest word.
    int widest = 0;
    const QFontMetrics metrics(font());
    // Splitting on spaces finds the longest word, which cannot wrap, so the least width is the
    // text's start plus that word.
    for (const QString& word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    const int width = text_left() + widest + 2;
    return {width, heightForWidth(width)};
}

int Switch::heightForWidth(int width) const {
    const int box = px(SWITCH_HEIGHT) + 4;
    if (text().isEmpty()) return box;
    // The text is measured wrapped in the width right of the track, at least 1 px, in a box tall
    // enough not to cut it.
    const QRect text_rect = QFontMetrics(font()).boundingRect(QRect(0, 0, std::max(1, width - text_left()), 100000),
                                                              Qt::TextWordWrap, text());
    // Never lower than the track with its margin.
    return std::max(box, text_rect.height());
}

void Switch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = px(SWITCH_WIDTH), h = px(SWITCH_HEIGHT);
    const QRectF track(2, (height() - h) / 2.0, w, h);
    p.setPen(QPen(green::CONTROL_EDGE.current(), 1));
    p.setBrush((isChecked() ? Color(palette::CHOSEN) : green::TRACK).current());
    p.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), h / 2, h / 2);
    p.setPen(Qt::NoPen);
    // The knob is the track's height less at least 2 px each side; e.g. an 18 px track with px(3)
    // at 3 gives a 12 px knob.
    const double knob = h - 2 * std::max(2, px(3));
    // Checked, the knob sits at the right, e.g. right - (18 + 12) / 2 = right - 15, leaving 3 px,
    // the same margin as above and below; unchecked, at the left.
    const double x = isChecked() ? track.right() - (h + knob) / 2 : track.left() + (h - knob) / 2;
    p.setBrush((underMouse() ? green::TEXT : green::SWITCH_KNOB).current());
    // A checked knob takes the on-chosen colour, replacing the hover colour set just before.
    if (isChecked()) p.setBrush(Color(palette::ON_CHOSEN).current());
    p.drawEllipse(QRectF(x, track.top() + (h - knob) / 2, knob, knob));
    draw_text(p, this, int(track.right() + px(TEXT_GAP)));
}

}  // namespace proviantor::kit
