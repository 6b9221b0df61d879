/*
 * Draws the durability forecast as two stacked panels, one for each entry of PANELS, each reading
 * its day counts out of every ForecastPoint through a member pointer. set_points stores the
 * points, rebuilds the spoken description from panel_steps and asks for a repaint. paintEvent
 * hands the whole widget and the theme's dark flag to paint, which splits the area into two panels
 * with a gap and passes each to paint_panel. paint_panel lays out a plot rectangle, fills three
 * bands split at the panel's levels, draws the labels and then the step line. The first
 * constructed chart installs an accessibility factory so that screen readers meet a chart role,
 * and theme changes redo size and drawing.
 */
#include "views/coverage_chart.h"

#include "kit/constants.h"
#include "kit/theme.h"
#include "look/coverage_levels.h"
#include "model/finite.h"
#include "model/number_text.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace proviantor {

namespace {

// One panel: its title, its line colour and the overview's levels of coverage in days.
struct Panel {
    const char* title;
    kit::Color line;
    CoverageLevels levels;
    // Which optional day count of a ForecastPoint this panel plots; an empty optional means the
    // month has no value and is left out of the line and the description.
    std::optional<double> ForecastPoint::*value;
};

// The order here is the order on screen: food on top, water below.
const std::array<Panel, 2> PANELS = {{
    {"Lebensmittel", kit::Color(palette::ACCENT, palette::ACCENT_IN_DARK), FOOD_LEVELS, &ForecastPoint::food_days},
    {"Trinkwasser", kit::Color(palette::WATER, palette::WATER_IN_DARK), WATER_LEVELS, &ForecastPoint::water_days},
}};

// Sizes in kit units.
constexpr double PANEL_HEIGHT = 130;
constexpr double PANEL_GAP = 18;
constexpr double FONT_SIZE = 11;
constexpr double LINE_WIDTH = 2.5;
// With 12 points, labels stand at points 0, 3, 6 and 9.
constexpr int LABEL_EVERY = 3;  // months between labels of the time axis

const char* const MONTHS[12] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

// The year is cut to two padded digits, 2027 giving "27" and 2005 "05", and the month index is
// kept within the 12 names by the modulo.
QString month_label(Date date) {
    const unsigned m = static_cast<unsigned>(date.month());
    const int y = static_cast<int>(date.year()) % 100;
    return QString::fromUtf8(MONTHS[(m - 1) % 12]) + QStringLiteral(" %1").arg(y, 2, 10, QLatin1Char('0'));
}

QString days_label(double days) { return QString::fromStdString(fmt_num(days)); }

QColor band(palette::Signal signal, bool dark) {
    QColor c = kit::to_qcolor(palette::value(signal));
    // The bands are translucent, a little stronger in the dark theme (0.30 against 0.20 opacity)
    // so they still show on a dark background.
    c.setAlphaF(dark ? 0.30 : 0.20);
    return c;
}

// The bands differ by more than their hue: a dashed line at each level, and each band's word at
// its right where the band is high enough for it.
void paint_zone_marks(QPainter& p, const QRectF& plot, double medium_y, double long_y, const QColor& text) {
    QPen dashed(text, 1, Qt::DashLine);
    p.setPen(dashed);
    for (double y : {medium_y, long_y}) {
        const double crisp = std::floor(y) + 0.5;  // on one row of pixels, not blurred over two
        // A level clamped onto the plot's top or bottom edge gets no dashed line, since it would
        // sit on the edge itself.
        if (y > plot.top() && y < plot.bottom()) p.drawLine(QPointF(plot.left(), crisp), QPointF(plot.right(), crisp));
    }
    p.setPen(text);
    const QFontMetrics metrics(p.font());
    const double pad = metrics.horizontalAdvance(QLatin1Char(' '));
    const struct {
        double top, bottom;
        const char* word;
    } zones[] = {{medium_y, plot.bottom(), "knapp"}, {long_y, medium_y, "mittel"}, {plot.top(), long_y, "gut"}};
    for (const auto& zone : zones) {
        // A band lower than one line of text gets no word; for example a level clamped to the
        // plot's top leaves the "gut" band zero high.
        if (zone.bottom - zone.top < metrics.height()) continue;
        // The box is one space narrower than the plot, so each word ends a space short of the
        // right edge.
        const QRectF box(plot.left(), zone.top, plot.width() - pad, zone.bottom - zone.top);
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(zone.word));
    }
}

// The top of the day scale: room above the upper level and above the largest value.
double scale_top(const Panel& panel, const std::vector<ForecastPoint>& points) {
    // The scale starts at 1.5 times the upper level and rises to 110% of the largest finite value:
    // upper level 90 gives 135, and a value of 200 lifts it to 220; non-finite values are ignored.
    double top = panel.levels.long_from * 1.5;
    for (const ForecastPoint& point : points)
        if (const auto& v = point.*panel.value; v && std::isfinite(*v)) top = std::max(top, finite_product(*v, 1.1));
    return top;
}

void paint_panel(QPainter& p, const Panel& panel, const std::vector<ForecastPoint>& points, const QRect& area,
                 bool dark) {
    const kit::Theme& theme = kit::Theme::instance();
    const QColor text = kit::TEXT_SECONDARY.resolve(dark);
    const QFontMetrics metrics(p.font());
    // The left column fits a five-digit label plus 6 units of gap; the plot starts right of it.
    const int label_width = metrics.horizontalAdvance(QStringLiteral("00000")) + theme.px(6);
    const int title_height = metrics.height() + theme.px(4);
    // The plot leaves room for the title above and for the month labels and their gaps below.
    const QRectF plot(area.left() + label_width, area.top() + title_height, area.width() - label_width - theme.px(4),
                      area.height() - title_height - metrics.height() - theme.px(6));
    // An area too small for a plot draws nothing at all, not even the title.
    if (plot.width() <= 0 || plot.height() <= 0) return;

    const double top = scale_top(panel, points);
    // Maps days to a pixel row, 0 at the plot's bottom and `top` at its top, clamping values
    // outside that range to the edges: with top 135 and a plot 90 high, 45 days lies 30 pixels
    // above the bottom.
    auto y_of = [&](double days) { return plot.bottom() - std::clamp(days / top, 0.0, 1.0) * plot.height(); };

    // The three bands of the overview's colours.
    const double medium_y = y_of(panel.levels.medium_from);
    const double long_y = y_of(panel.levels.long_from);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(plot.left(), medium_y, plot.width(), plot.bottom() - medium_y), band(palette::Signal::Bad, dark));
    p.fillRect(QRectF(plot.left(), long_y, plot.width(), medium_y - long_y), band(palette::Signal::Warn, dark));
    p.fillRect(QRectF(plot.left(), plot.top(), plot.width(), long_y - plot.top()), band(palette::Signal::Good, dark));
    paint_zone_marks(p, plot, medium_y, long_y, text);

    // Title, day labels at the levels and the top, month labels along the bottom.
    p.setPen(text);
    p.drawText(QRectF(area.left(), area.top(), area.width(), title_height), Qt::AlignLeft | Qt::AlignTop,
               QString::fromUtf8(panel.title) + QStringLiteral(" (Tage)"));
    // Day labels stand at 0, at both levels and at the top; the top is floored for its label,
    // 148.5 showing as 148.
    for (double days : {0.0, panel.levels.medium_from, panel.levels.long_from, top}) {
        const QRectF box(area.left(), y_of(days) - metrics.height() / 2.0, label_width - theme.px(4), metrics.height());
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, days_label(days == top ? std::floor(top) : days));
    }
    const std::size_t n = points.size();
    // Each point gets a column of equal width; without points the step falls back to the full
    // width instead of dividing by zero.
    const double step = n ? plot.width() / static_cast<double>(n) : plot.width();
    for (std::size_t i = 0; i < n; i += LABEL_EVERY) {
        // A label's box spans three columns, so a long month text can run over the unlabelled
        // columns after it.
        const QRectF box(plot.left() + i * step, plot.bottom() + theme.px(3), step * LABEL_EVERY, metrics.height());
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, month_label(points[i].day));
    }
    p.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right(), plot.bottom()));

    // The step line: each month's value holds until the next month's first day.
    QPainterPath path;
    bool any = false;
    // Each point with a value adds a flat segment across its column; the lineTo to the next
    // column's start draws the riser between months, and across a month without value it joins
    // straight from the last end to the next start.
    for (std::size_t i = 0; i < n; ++i) {
        const auto& v = points[i].*panel.value;
        if (!v) continue;
        const double y = y_of(*v);
        const QPointF start(plot.left() + i * step, y);
        if (!any) path.moveTo(start);
        else path.lineTo(start);
        path.lineTo(plot.left() + (i + 1) * step, y);
        any = true;
    }
    // When no point has a value for this panel, the plot shows this message instead of a line.
    if (!any) {
        p.drawText(plot, Qt::AlignCenter, QStringLiteral("Keine Personen im Haushalt."));
        return;
    }
    QPen pen(panel.line.resolve(dark), theme.px(LINE_WIDTH));
    // Miter joins keep the corners of the steps square at this line width.
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// To screen readers the chart is a chart (a plain widget would be a "filler").
QAccessibleInterface* chart_accessible(const QString& class_name, QObject* object) {
    // Returns null for every other class, so Qt keeps looking for another interface for those
    // objects.
    if (class_name != QLatin1String(CoverageChart::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
}

// One panel's steps in words: its value on the first day, then each change with its day.
QString panel_steps(const Panel& panel, const std::vector<ForecastPoint>& points) {
    QStringList steps;
    std::optional<double> last;
    for (const ForecastPoint& point : points) {
        const std::optional<double> value = point.*panel.value;
        // Months without value and repeats of the last value are skipped, and a gap does not reset
        // `last`: values 30, 30, 25 give two entries, 30 with "Tage am" and the first day, then 25
        // with "Tage ab" and the third day.
        if (!value || (last && *last == *value)) continue;
        steps << QString::fromStdString(fixed_decimals(*value, 1)) + (last ? QStringLiteral(" Tage ab ") : QStringLiteral(" Tage am ")) +
                     QString::fromStdString(german_date_text(point.day));
        last = value;
    }
    // A panel with no value in any month gives an empty text, which set_points leaves out of the
    // description.
    return steps.isEmpty() ? QString() : QString::fromUtf8(panel.title) + QStringLiteral(": ") + steps.join(QStringLiteral(", ")) + QLatin1Char('.');
}

}  // namespace

CoverageChart::CoverageChart(QWidget* parent) : QWidget(parent) {
    // The static local runs the installation only once, at the first chart built, however many
    // charts exist.
    static const bool registered = [] {
        QAccessible::installFactory(chart_accessible);
        return true;
    }();
    (void)registered;
    setAccessibleName(QStringLiteral("Verlauf der haltbaren Vorräte"));
    // The keyboard reaches the chart, so that a screen reader reads its description there.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A theme change can change the scaling behind px() and the colours, so both the size hints
    // and the drawing are redone.
    connect(&kit::Theme::instance(), &kit::Theme::changed, this, [this] {
        updateGeometry();
        update();
    });
}

// The description is rebuilt along with the points, so a screen reader always reads the forecast
// on screen.
void CoverageChart::set_points(std::vector<ForecastPoint> points) {
    points_ = std::move(points);
    QStringList description;
    for (const Panel& panel : PANELS)
        if (const QString steps = panel_steps(panel, points_); !steps.isEmpty()) description << steps;
    setAccessibleDescription(description.join(QLatin1Char(' ')));
    update();
}

void CoverageChart::paint(QPainter& painter, const QRect& area, bool dark) const {
    const kit::Theme& theme = kit::Theme::instance();
    // save and restore leave the caller's painter with its own font and render hints after
    // drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(theme.font(FONT_SIZE));
    // Each panel gets half of what is left after the gap; the integer division drops an odd pixel.
    const int panel_height = (area.height() - theme.px(PANEL_GAP)) / 2;
    for (std::size_t i = 0; i < PANELS.size(); ++i) {
        const int top = area.top() + static_cast<int>(i) * (panel_height + theme.px(PANEL_GAP));
        paint_panel(painter, PANELS[i], points_, QRect(area.left(), top, area.width(), panel_height), dark);
    }
    painter.restore();
}

QSize CoverageChart::sizeHint() const {
    const kit::Theme& theme = kit::Theme::instance();
    // The height is two panels and a gap in scaled units; with the fixed vertical policy the chart
    // keeps exactly this height.
    return QSize(theme.px(600), theme.px(2 * PANEL_HEIGHT + PANEL_GAP));
}

QSize CoverageChart::minimumSizeHint() const {
    const kit::Theme& theme = kit::Theme::instance();
    return QSize(theme.px(300), theme.px(2 * PANEL_HEIGHT + PANEL_GAP));
}

void CoverageChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect(), kit::Theme::instance().dark());
}

}  // namespace proviantor
