#include "slider.h"

#include "follow_theme.h"
#include "palette_green.h"

#include <QMouseEvent>
#include <QStyle>

#include <cmath>

namespace proviantor::kit {

Slider::Slider(double from, double to, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), from_(from), to_(to > from ? to : from + 1) {
    setRange(0, STEPS);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QSlider::sliderMoved, this, [this](int) { emit dragged(value_f()); });
    connect(this, &QSlider::sliderReleased, this, [this] { emit released(value_f()); });
    follow_theme(this);
}

double Slider::value_f() const { return from_ + (to_ - from_) * value() / STEPS; }

void Slider::set_value_f(double v) {
    if (!std::isfinite(v)) return;
    const double fraction = std::clamp((v - from_) / (to_ - from_), 0.0, 1.0);
    setValue(static_cast<int>(std::lround(fraction * STEPS)));
}

Slider& Slider::set_width(double units) {
    width_ = units;
    restyle();
    return *this;
}

Slider& Slider::set_height(double units) {
    height_ = units;
    restyle();
    return *this;
}

void Slider::restyle() {
    const int h = std::max(4, px(height_));
    const int groove = std::max(2, h * 3 / 8);
    setStyleSheet(QStringLiteral("QSlider{background:transparent;}"
                                 "QSlider::groove:horizontal{height:%1px;background:%2;border-radius:%3px;}"
                                 "QSlider::sub-page:horizontal{background:%4;border-radius:%3px;}"
                                 "QSlider::handle:horizontal{background:%5;width:%6px;margin:%7px 0px;"
                                 "border-radius:%8px;border:1px solid %10;}"
                                 "QSlider::handle:horizontal:hover{background:%9;}")
                      .arg(groove)
                      .arg(css(green::TRACK.current()))
                      .arg(groove / 2)
                      .arg(css(green::SLIDER_PROGRESS.current()), css(green::BUTTON.current()))
                      .arg(h)
                      .arg(-(h - groove) / 2)
                      .arg(h / 2)
                      .arg(css(green::BUTTON_HOVER.current()), css(green::CONTROL_EDGE.current())));
    setFixedSize(std::max(1, px(width_)), h + 2);
}

QSize Slider::sizeHint() const { return {std::max(1, px(width_)), std::max(4, px(height_)) + 2}; }

void Slider::mousePressEvent(QMouseEvent* event) {
    // A press beside the handle moves the handle there first, then drags it from there.
    if (event->button() == Qt::LeftButton) {
        const int handle = std::max(4, px(height_));
        const int span = std::max(1, width() - handle);
        const int pos = static_cast<int>(event->position().x()) - handle / 2;
        setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), std::clamp(pos, 0, span), span));
    }
    QSlider::mousePressEvent(event);
}

}  // namespace proviantor::kit
