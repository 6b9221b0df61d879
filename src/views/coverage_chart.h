#pragma once
// The forecast of the tab "Haltbarkeit" as a chart drawn with QPainter: two panels, food days and
// drinking-water days on the first day of each coming month, each a step line over bands in the
// overview's colours below, between and above its two thresholds.

#include "model/best_before.h"

#include <QWidget>

#include <vector>

class QPainter;

namespace proviantor {

class CoverageChart : public QWidget {
    Q_OBJECT
public:
    explicit CoverageChart(QWidget* parent = nullptr);

    void set_points(std::vector<ForecastPoint> points);
    const std::vector<ForecastPoint>& points() const { return points_; }

    // Draws the whole chart into `area`; the widget paints itself through this.
    void paint(QPainter& painter, const QRect& area, bool dark) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<ForecastPoint> points_;
};

}  // namespace proviantor
