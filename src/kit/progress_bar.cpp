#include "kit/progress_bar.h"

#include "kit/follow_theme.h"
#include "kit/palette_green.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace proviantor::kit {

namespace {

// To a screen reader the bar is a display of a figure: a progress bar with its accessible name
// ("Lebensmittel: 2.1 Tage") and its value, the filled share in percent, spoken as the bar's value
// text where it has one; there is no value to change, so it offers no Increase or Decrease.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeAccessible(ProgressBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Value) return QAccessibleWidget::text(t);
        const QString spoken = bar()->value_text();
        return spoken.isEmpty() ? QString::number(std::lround(percent())) + QStringLiteral(" %") : spoken;
    }

    QVariant currentValue() const override { return percent(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }

private:
    ProgressBar* bar() const { return static_cast<ProgressBar*>(widget()); }
    double percent() const { return bar()->fraction() * 100; }
};

QAccessibleInterface* gauge_accessible(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String(ProgressBar::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new GaugeAccessible(static_cast<ProgressBar*>(object));
}

}  // namespace

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    static const bool registered = [] {
        QAccessible::installFactory(gauge_accessible);
        return true;
    }();
    (void)registered;
    setRange(0, STEPS);
    setValue(0);
    setTextVisible(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    follow_theme(this);
}

void ProgressBar::set_fraction(double fraction) {
    fraction_ = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    setValue(static_cast<int>(std::lround(fraction_ * STEPS)));
    update();
}

void ProgressBar::set_value_text(const QString& text) {
    if (text == value_text_) return;
    value_text_ = text;
    QAccessibleValueChangeEvent changed(this, fraction_ * 100);
    QAccessible::updateAccessibility(&changed);
}

ProgressBar& ProgressBar::set_progress_color(std::optional<Color> color) {
    progress_ = std::move(color);
    update();
    return *this;
}

ProgressBar& ProgressBar::set_height(double units) {
    height_ = units;
    restyle();
    return *this;
}

ProgressBar& ProgressBar::set_corner_radius(double units) {
    radius_ = units;
    update();
    return *this;
}

void ProgressBar::restyle() {
    setFixedHeight(std::max(1, px(height_)));
    update();
}

QSize ProgressBar::sizeHint() const { return {px(200), std::max(1, px(height_))}; }
QSize ProgressBar::minimumSizeHint() const { return {px(20), std::max(1, px(height_))}; }

void ProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The track with an edge that stands out from the card; the filled part inside the edge.
    const QRectF outer = rect();
    const double r = std::min<double>(std::max(0, px(radius_)), outer.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(green::CONTROL_EDGE.current());
    p.drawRoundedRect(outer, r, r);
    const QRectF track = outer.adjusted(1, 1, -1, -1);
    const double inner_r = std::max(0.0, std::min(r - 1, track.height() / 2));
    p.setBrush(green::TRACK.current());
    p.drawRoundedRect(track, inner_r, inner_r);
    if (fraction_ <= 0 || track.isEmpty()) return;
    // The filled part is clipped to the track, so a short fill keeps the track's round end.
    QPainterPath clip;
    clip.addRoundedRect(track, inner_r, inner_r);
    p.setClipPath(clip);
    p.setBrush((progress_ ? *progress_ : green::BUTTON).current());
    p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction_, track.height()), inner_r, inner_r);
}

}  // namespace proviantor::kit
