#include "best_before_texts.h"

#include "constants.h"
#include "list_texts.h"
#include "number_text.h"
#include "units.h"

#include <algorithm>
#include <cmath>

namespace proviantor {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

double luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

QString best_before_stock_text(const PlanState& state, const FoodItem& item) {
    return stock_text(state, item) + QLatin1Char(' ') + qs(item_display_unit(state, item));
}

QString best_before_date_text(const FoodPlan& plan) {
    return plan.best_before ? qs(german_date_text(*plan.best_before)) : QString();
}

QString lasting_text(const FoodPlan& plan) {
    if (!plan.days) return QStringLiteral("kein Verbrauch");
    return QStringLiteral("reicht für ") + qs(fixed_decimals(*plan.days, 1)) + QStringLiteral(" Tage");
}

QString start_text(const FoodPlan& plan) {
    if (!plan.latest_start) return QString();
    return QStringLiteral("anfangen bis ") + qs(german_date_text(*plan.latest_start));
}

QString urgency_text(const FoodPlan& plan) { return plan.urgency ? qs(std::string(urgency_word(*plan.urgency))) : QString(); }

QColor urgency_color(Urgency urgency, const kit::RowPalette& colors) {
    const char* base = urgency == Urgency::InTime ? kit::GOOD : urgency == Urgency::StartSoon ? kit::WARN : kit::BAD;
    QColor color(base);
    // Towards the text colour in steps until the word reads at 4.5:1 on the row.
    const QColor target = colors.fg;
    for (int step = 1; step <= 20 && contrast(color, colors.bg) < 4.5; ++step) {
        const double t = step / 20.0;
        const QColor b(base);
        color = QColor::fromRgbF(static_cast<float>(b.redF() + (target.redF() - b.redF()) * t),
                                 static_cast<float>(b.greenF() + (target.greenF() - b.greenF()) * t),
                                 static_cast<float>(b.blueF() + (target.blueF() - b.blueF()) * t));
    }
    return color;
}

}  // namespace proviantor
