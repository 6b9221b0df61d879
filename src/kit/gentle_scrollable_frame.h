#pragma once
// The scrollable frame of every tab and of the settings dialog. Each wheel event moves the view
// by a small fixed number of scroll units, whatever the size of the event's delta, so that fine
// trackpads cannot fling the view past a whole list. The step is 4 units times the program-wide
// `scroll_multiplier`. Wheel events over any widget inside a frame (combo boxes, entries and
// sliders included) scroll the frame and never reach the widget. Lists that scroll themselves
// (a scroll area with the property "gentleWheel") take the same steps.

#include "kit/scrollable_frame.h"

namespace proviantor::kit {

// What the wheel handler reads from a wheel event.
struct WheelInput {
    QWidget* widget = nullptr;  // the widget under the pointer
    int button = 0;             // 4 or 5 where the wheel is reported as buttons, else 0
    int delta = 0;              // the signed delta, where the wheel is reported as a delta
    bool shift = false;         // whether Shift is held
};

class GentleScrollableFrame : public ScrollableFrame {
    Q_OBJECT
public:
    explicit GentleScrollableFrame(QWidget* parent = nullptr, double corner_radius = 6,
                                   std::optional<Color> fg = std::nullopt);

    // Shared by every frame, read afresh on each wheel event.
    static inline double scroll_multiplier = 1.0;
    // 4 x multiplier, rounded half to even, at least 1.
    static int wheel_step(double multiplier);

    // Whether `widget` lies inside this frame's content (in this frame's window).
    bool contains(const QWidget* widget) const;
    // The wheel handler; returns whether the view moved.
    bool scroll_wheel_anywhere(const WheelInput& input);
};

}  // namespace proviantor::kit
