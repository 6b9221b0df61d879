#pragma once
// The kit's scrollable frame: a rounded frame whose content sits on an inner canvas with a
// scroll bar. Put the content into `content_layout()`.

#include "kit/frame.h"

#include <QScrollArea>

#include <utility>

class QVBoxLayout;

namespace proviantor::kit {

class ScrollableFrame : public Frame {
    Q_OBJECT
public:
    explicit ScrollableFrame(QWidget* parent = nullptr, double corner_radius = 6,
                             std::optional<Color> fg = std::nullopt);

    QWidget* content() const { return canvas_; }
    QVBoxLayout* content_layout() const { return canvas_layout_; }
    QScrollArea* area() const { return area_; }

    // The visible part of the content as (first, last) fractions; (0, 1) when it all fits.
    std::pair<double, double> xview() const;
    std::pair<double, double> yview() const;
    // Scrolls by a signed number of scroll units.
    void xview_scroll(int units);
    void yview_scroll(int units);
    // One scroll unit on screen, in pixels.
    static int unit_px();

    void restyle();

private:
    QScrollArea* area_;
    QWidget* canvas_;
    QVBoxLayout* canvas_layout_;
};

}  // namespace proviantor::kit
