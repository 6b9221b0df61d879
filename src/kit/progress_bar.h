#pragma once
// A themed progress bar: a rounded track with a rounded filled part from 0 to 1, drawn by hand.

#include "kit/color.h"

#include <QProgressBar>

#include <optional>

namespace proviantor::kit {

class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    void set_fraction(double fraction);  // clamped to 0..1; not-a-number counts as 0
    double fraction() const { return fraction_; }
    // What a screen reader speaks as the bar's value ("2.1 Tage"); empty: the filled percentage.
    void set_value_text(const QString& text);
    const QString& value_text() const { return value_text_; }
    ProgressBar& set_progress_color(std::optional<Color> color);  // nothing: the theme's green
    std::optional<Color> progress_color() const { return progress_; }
    ProgressBar& set_height(double units);
    ProgressBar& set_corner_radius(double units);
    double bar_height() const { return height_; }
    double bar_corner_radius() const { return radius_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void restyle();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int STEPS = 10000;
    double fraction_ = 0;
    QString value_text_;
    std::optional<Color> progress_;
    double height_ = 8;
    double radius_ = 4;
};

}  // namespace proviantor::kit
