/*
 * Paints a rounded panel by hand: the fill is the frame's own colour or, without one, chosen
 * against the nearest filled Frame ancestor in the same window, alternating between two green
 * shades. A border, when set, is stroked along the same rounded rectangle; the setters only store
 * and repaint.
 */
#include "kit/frame.h"

#include "kit/follow_theme.h"
#include "kit/palette_green.h"

#include <QPainter>
#include <QPainterPath>

namespace proviantor::kit {

Frame::Frame(QWidget* parent, double corner_radius, std::optional<Color> fg)
    : QFrame(parent), fg_(std::move(fg)), radius_(corner_radius) {
    setFrameShape(QFrame::NoFrame);
    follow_theme(this);
}

Frame& Frame::set_fg_color(std::optional<Color> fg) {
    fg_ = std::move(fg);
    update();
    return *this;
}

Frame& Frame::set_corner_radius(double units) {
    radius_ = units;
    update();
    return *this;
}

Frame& Frame::set_border(double width_units, const Color& color) {
    border_width_ = width_units;
    border_color_ = color;
    update();
    return *this;
}

QColor Frame::fill() const {
    if (fg_) return fg_->current();
    // A default frame directly on another default frame takes the lighter/darker shade.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<Frame*>(w)) {
            // A transparent ancestor frame is skipped, so the alternation follows the nearest
            // visible fill.
            if (frame->fill().alpha() == 0) continue;
            return frame->fill() == green::FRAME.current() ? green::FRAME_TOP.current() : green::FRAME.current();
        }
        // The search ends at the window, so frames of another window never change this one.
        if (w->isWindow()) break;
    }
    return green::FRAME.current();
}

void Frame::restyle() { update(); }

void Frame::paintEvent(QPaintEvent*) {
    const QColor color = fill();
    // A set border is at least 1 px, however small its units scale.
    const int border = border_width_ > 0 ? std::max(1, px(border_width_)) : 0;
    // Neither fill nor border: nothing is painted.
    if (color.alpha() == 0 && border == 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = std::max(0, px(radius_));
    // Inset by half the border so the stroke stays inside the widget.
    QRectF box = QRectF(rect()).adjusted(border / 2.0, border / 2.0, -border / 2.0, -border / 2.0);
    p.setPen(border > 0 ? QPen(border_color_.current(), border) : Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(box, r, r);
}

}  // namespace proviantor::kit
