#pragma once
// A themed horizontal slider over a continuous range of real numbers.

#include "theme.h"

#include <QSlider>

namespace proviantor::kit {

class Slider : public QSlider {
    Q_OBJECT
public:
    Slider(double from, double to, QWidget* parent = nullptr);

    double value_f() const;
    void set_value_f(double value);  // clamped to the range
    Slider& set_width(double units);
    Slider& set_height(double units);

    QSize sizeHint() const override;
    void restyle();

signals:
    void dragged(double value);   // while the handle moves under the mouse
    void released(double value);  // the mouse button was released over the slider

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    static constexpr int STEPS = 10000;
    double from_, to_;
    double width_ = 200;
    double height_ = 16;
};

}  // namespace proviantor::kit
