#pragma once
// A themed horizontal slider over a range of real numbers in steps of 0.01: an arrow key moves it
// by `step`, Page Up and Page Down by `page`. Screen readers hear its value as a percentage of
// a base value ("100%" at the base), as the label beside it shows.

#include "kit/theme.h"

#include <QSlider>

namespace proviantor::kit {

class Slider : public QSlider {
    Q_OBJECT
public:
    static constexpr int TICKS_PER_UNIT = 100;
    static constexpr double RESOLUTION = 1.0 / TICKS_PER_UNIT;

    Slider(double from, double to, QWidget* parent = nullptr, double step = 0.05, double page = 0.25);

    double value_f() const;
    void set_value_f(double value);  // clamped to the range, to the nearest 0.01
    Slider& set_width(double units);
    Slider& set_height(double units);
    // The value that reads as 100%.
    Slider& set_percent_base(double base);
    double percent_base() const { return base_; }
    double percent(double value) const;  // `value` as a percentage of the base, rounded half to even
    QString percent_text(double value) const;  // "103%"

    QSize sizeHint() const override;
    void restyle();

signals:
    void dragged(double value);   // while the handle moves under the mouse
    void released(double value);  // the mouse button was released over the slider

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    double from_, to_;
    double base_ = 1;
    double width_ = 200;
    double height_ = 16;
};

}  // namespace proviantor::kit
