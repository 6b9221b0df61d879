/*
 * A QSlider that stores real values as whole ticks of 0.01, converting in set_value_f and value_f.
 * Widths and heights are kept in kit units and turned into pixels by restyle and sizeHint. A
 * percent base turns values into the percentages that the label and screen readers use.
 * SliderAccessible exposes these through Qt's value interface, and its factory is installed once,
 * by the first Slider constructed. A press beside the handle moves the value there before Qt's own
 * press handling.
 */
#include "kit/slider.h"

#include "kit/follow_theme.h"
#include "kit/palette_green.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QStyle>

#include <cmath>

namespace proviantor::kit {

namespace {

int ticks(double value) {
    // Rounds to the nearest tick, with halves away from zero; for example, 0.25 becomes 25.
    const double t = value * Slider::TICKS_PER_UNIT;
    // NaN or infinity becomes 0, and the clamp to ±1e9 keeps lround's result within int.
    if (!std::isfinite(t)) return 0;
    return static_cast<int>(std::lround(std::clamp(t, -1e9, 1e9)));
}

// The value as screen readers hear it: a percentage of the slider's base, as its label shows it,
// changed by the steps of the keys.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(Slider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {
        addControllingSignal(QStringLiteral("valueChanged(int)"));
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // This object serves only the value interface; every other type falls to the base class.
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return slider()->percent_text(slider()->value_f());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->percent(slider()->value_f()); }
    void setCurrentValue(const QVariant& value) override {
        // The percentage that is set becomes the value nearest to it.
        slider()->set_value_f(value.toDouble() / 100 * slider()->percent_base());
    }
    // The range ends are converted back from ticks to values, then to percentages of the base.
    QVariant maximumValue() const override { return slider()->percent(slider()->maximum() / double(Slider::TICKS_PER_UNIT)); }
    QVariant minimumValue() const override { return slider()->percent(slider()->minimum() / double(Slider::TICKS_PER_UNIT)); }
    QVariant minimumStepSize() const override {
        // The value is the step in ticks times 0.01, over the base, times 100. For example, a 0.05
        // step (5 ticks) at base 1 is 5 percent.
        return slider()->singleStep() * Slider::RESOLUTION / slider()->percent_base() * 100;
    }

private:
    Slider* slider() const { return static_cast<Slider*>(widget()); }
};

QAccessibleInterface* slider_accessible(const QString& class_name, QObject* object) {
    // The match is on the exact class name, so a subclass with its own Q_OBJECT is not matched and
    // gets the default interface.
    if (class_name != QLatin1String(Slider::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
    return new SliderAccessible(static_cast<Slider*>(object));
}

}  // namespace

Slider::Slider(double from, double to, QWidget* parent, double step, double page)
    : QSlider(Qt::Horizontal, parent), from_(from), to_(to > from ? to : from + 1) {
    // The static local is initialised only once per program, so the factory is installed by the
    // first Slider constructed.
    static const bool registered = [] {
        QAccessible::installFactory(slider_accessible);
        return true;
    }();
    (void)registered;
    setRange(ticks(from_), ticks(to_));
    // At least one tick, so a step below half a tick still moves the slider.
    setSingleStep(std::max(1, ticks(step)));
    setPageStep(std::max(1, ticks(page)));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // value_f reads value(), which follows the handle during a drag while tracking is on, as it is
    // by default.
    connect(this, &QSlider::sliderMoved, this, [this](int) { emit dragged(value_f()); });
    connect(this, &QSlider::sliderReleased, this, [this] { emit released(value_f()); });
    follow_theme(this);
}

// Divided rather than multiplied by RESOLUTION: 165 / 100.0 is 1.65, 165 * 0.01 is not.
double Slider::value_f() const { return value() / double(TICKS_PER_UNIT); }

void Slider::set_value_f(double v) {
    // A non-finite value is ignored and the slider keeps its value.
    if (!std::isfinite(v)) return;
    setValue(std::clamp(ticks(v), minimum(), maximum()));
}

Slider& Slider::set_percent_base(double base) {
    // Bases that are not positive or not finite are ignored, so percent never divides by zero.
    if (std::isfinite(base) && base > 0) base_ = base;
    return *this;
}

double Slider::percent(double value) const {
    const double p = value / base_ * 100;
    // Adding 0.0 turns −0.0 into 0.0, so the text reads "0%". For example, 0.125 at base 1 is
    // 12.5, which becomes 12.
    return std::isfinite(p) ? std::nearbyint(p) + 0.0 : 0.0;  // the current rounding: halves to even
}

// Zero decimals, matching the whole number that percent returns.
QString Slider::percent_text(double value) const { return QString::number(percent(value), 'f', 0) + QLatin1Char('%'); }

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
    // With a height of 16 and px leaving it at 16, the groove is 6 px and the handle margin is
    // −(10)/2 − 1 = −6. The negative margin lets the round handle, h wide with radius h/2, stand
    // out past the groove by its 1 px border.
    const int h = std::max(4, px(height_));
    const int groove = std::max(4, h * 3 / 8);
    // The groove has an edge that stands out from the card by 3:1; the handle and the part up to it
    // stand out from the groove by 3:1.
    setStyleSheet(QStringLiteral("QSlider{background:transparent;}"
                                 "QSlider::groove:horizontal{height:%1px;background:%2;border-radius:%3px;"
                                 "border:1px solid %10;}"
                                 "QSlider::sub-page:horizontal{background:%4;border-radius:%3px;border:1px solid %10;}"
                                 "QSlider::handle:horizontal{background:%5;width:%6px;margin:%7px 0px;"
                                 "border-radius:%8px;border:1px solid %10;}"
                                 "QSlider::handle:horizontal:hover{background:%9;}")
                      .arg(groove)
                      .arg(css(green::TRACK.current()))
                      .arg(groove / 2)
                      .arg(css(green::SLIDER_PROGRESS.current()), css(Color(palette::CHOSEN).current()))
                      .arg(h)
                      .arg(-(h - groove) / 2 - 1)
                      .arg(h / 2)
                      .arg(css(Color(palette::CHOSEN_HOVER).current()), css(green::CONTROL_EDGE.current())));
    // The 2 extra pixels hold the handle's top and bottom border.
    setFixedSize(std::max(1, px(width_)), h + 2);
}

// Gives the same size that restyle fixes, without needing restyle to have run.
QSize Slider::sizeHint() const { return {std::max(1, px(width_)), std::max(4, px(height_)) + 2}; }

void Slider::mousePressEvent(QMouseEvent* event) {
    // A press beside the handle moves the handle there first, then drags it from there.
    if (event->button() == Qt::LeftButton) {
        // The handle is h wide, as in the style sheet, so the usable track is the width minus one
        // handle, with the click centred on it.
        const int handle = std::max(4, px(height_));
        const int span = std::max(1, width() - handle);
        const int pos = static_cast<int>(event->position().x()) - handle / 2;
        // For example, at width 200, h 16 and a range of 0 to 100 ticks, a press at x 108 gives
        // pos 100 of 184, so the value becomes about 54.
        setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), std::clamp(pos, 0, span), span));
    }
    QSlider::mousePressEvent(event);
}

}  // namespace proviantor::kit
