#include "kit/gentle_scrollable_frame.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <vector>

namespace proviantor::kit {

namespace {

// Sees every wheel event of the application and hands it to the frames that contain the widget
// under the pointer, innermost first, until one of them moves.
class WheelRouter : public QObject {
public:
    static void install() {
        static WheelRouter* router = nullptr;
        if (!router && qApp) {
            router = new WheelRouter(qApp);
            qApp->installEventFilter(router);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        // The begin and end marks of a trackpad gesture are no turns of a wheel.
        if (wheel->phase() == Qt::ScrollBegin || wheel->phase() == Qt::ScrollEnd) return false;
        auto* widget = static_cast<QWidget*>(watched);
        WheelInput input;
        input.widget = widget;
        const QPoint angle = wheel->angleDelta();
        input.delta = angle.y() != 0 ? angle.y() : angle.x();
        // Where the system turns Shift+wheel into a horizontal delta, Shift is meant as well.
        input.shift = (wheel->modifiers() & Qt::ShiftModifier) || (angle.y() == 0 && angle.x() != 0);
        // The frames and self-scrolling lists around the widget, innermost first. A list inside a
        // scrolling page moves once the page has brought it wholly into view: downwards the page
        // moves first, upwards the list.
        std::vector<QWidget*> targets;
        for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
            if (qobject_cast<GentleScrollableFrame*>(w) || w->property("gentleWheel").toBool()) targets.push_back(w);
        const bool inside_frame = !targets.empty();
        if (!input.shift && input.delta < 0) std::reverse(targets.begin(), targets.end());
        for (QWidget* w : targets) {
            if (auto* frame = qobject_cast<GentleScrollableFrame*>(w)) {
                if (frame->scroll_wheel_anywhere(input)) break;
            } else if (scroll_by_wheel(static_cast<QAbstractScrollArea*>(w), input)) {
                break;
            }
        }
        return inside_frame;  // a wheel inside a frame never reaches the widget itself
    }

private:
    using QObject::QObject;

    static bool scroll_by_wheel(QAbstractScrollArea* area, const WheelInput& input) {
        QScrollBar* bar = input.shift ? area->horizontalScrollBar() : area->verticalScrollBar();
        const int before = bar->value();
        const int step = GentleScrollableFrame::wheel_step(GentleScrollableFrame::scroll_multiplier);
        bar->setValue(before + (input.delta > 0 ? -step : step) * ScrollableFrame::unit_px());
        return bar->value() != before;
    }
};

}  // namespace

GentleScrollableFrame::GentleScrollableFrame(QWidget* parent, double corner_radius, std::optional<Color> fg)
    : ScrollableFrame(parent, corner_radius, std::move(fg)) {
    WheelRouter::install();
}

int GentleScrollableFrame::wheel_step(double multiplier) {
    const double raw = 4.0 * multiplier;
    if (!(raw >= 1.0)) return 1;  // also not-a-number
    return static_cast<int>(std::nearbyint(std::min(raw, 1e6)));
}

bool GentleScrollableFrame::contains(const QWidget* widget) const {
    return widget && (widget == this || isAncestorOf(widget));
}

bool GentleScrollableFrame::scroll_wheel_anywhere(const WheelInput& input) {
    if (!contains(input.widget)) return false;
    const int step = wheel_step(scroll_multiplier);
    int units;
    if (input.button == 4)
        units = -step;
    else if (input.button == 5)
        units = step;
    else
        units = input.delta > 0 ? -step : step;
    const auto fits = std::pair<double, double>{0.0, 1.0};
    if (input.shift) {
        if (xview() == fits) return false;
        xview_scroll(units);
        return true;
    }
    if (yview() == fits) return false;
    yview_scroll(units);
    return true;
}

}  // namespace proviantor::kit
