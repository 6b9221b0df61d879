/*
 * Turns a food's plan figures into the German texts and the colours that the best-before views
 * show: amounts in display units, dates, how long the stock lasts, latest starts, state words,
 * summary lines and the role data of the date field. Where there is nothing to show, most of these
 * functions return an empty QString, and callers such as render_summary test isEmpty to skip a
 * line. urgency_color shifts a state colour until it reaches a contrast ratio, using relative
 * luminance as WCAG defines it.
 */
#include "views/best_before_texts.h"

#include "kit/color.h"
#include "kit/list_roles.h"
#include "look/palette.h"
#include "model/number_text.h"
#include "model/units.h"
#include "views/list_texts.h"
#include "views/qstring_of.h"

#include <algorithm>
#include <cmath>

namespace proviantor {

namespace {

// sRGB channels are linearised and then weighted; white gives 1.0 and black gives 0.
double luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The ratio runs from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05).
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// The amount is given in base units and is shown converted by to_display, followed by the item's
// display unit.
QString amount_text(const PlanState& state, const FoodItem& item, double base_amount) {
    return qs(fmt_num(to_display(state, item, Num::real(base_amount)).value)) + QLatin1Char(' ') +
           qs(item_display_unit(state, item));
}

QString best_before_stock_text(const PlanState& state, const FoodItem& item) {
    return stock_text(state, item) + QLatin1Char(' ') + qs(item_display_unit(state, item));
}

QString plan_stock_text(const PlanState& state, const FoodPlan& plan) {
    QString text = best_before_stock_text(state, *plan.item);
    // Only the pack form adds the undated rest, as in "5 kg, davon 1 kg ohne Datum".
    if (plan.form == StockDates::Form::Packs && plan.undated > 0)
        text += QStringLiteral(", davon ") + amount_text(state, *plan.item, plan.undated) + QStringLiteral(" ohne Datum");
    return text;
}

QString best_before_date_text(const FoodPlan& plan) {
    // Empty for the pack form and for a whole stock without a date.
    if (plan.form != StockDates::Form::Whole || !plan.best_before) return QString();
    return qs(german_date_text(*plan.best_before));
}

QString lasting_text(const FoodPlan& plan) {
    if (!plan.days) return QStringLiteral("kein Verbrauch");
    return QStringLiteral("reicht für ") + qs(fixed_decimals(*plan.days, 1)) + QStringLiteral(" Tage");
}

QString start_text(const FoodPlan& plan) {
    // A latest start takes precedence over an expiry date; the text is empty when the plan has
    // neither.
    if (plan.latest_start) return QStringLiteral("anfangen bis ") + qs(german_date_text(*plan.latest_start));
    if (plan.expired_since) return QStringLiteral("abgelaufen seit ") + qs(german_date_text(*plan.expired_since));
    return QString();
}

QString expired_part_text(const PlanState& state, const FoodPlan& plan) {
    // Written as !(x > 0) so that NaN also counts as nothing expired. It is also empty when
    // expired_since is set, since start_text already covers that case.
    if (!(plan.expired > 0) || plan.expired_since) return QString();
    return amount_text(state, *plan.item, plan.expired) + QStringLiteral(" abgelaufen");
}

QString urgency_text(const FoodPlan& plan) { return plan.urgency ? qs(std::string(urgency_word(*plan.urgency))) : QString(); }

QString pack_name(int number) { return QStringLiteral("Packung ") + QString::number(number); }

QString packs_count_text(std::size_t count) {
    return count == 1 ? QStringLiteral("1 Packung") : QString::number(count) + QStringLiteral(" Packungen");
}

QString pack_start_text(const PackPlan& pack) {
    if (pack.urgency == Urgency::Expired)
        return QStringLiteral("abgelaufen seit ") + qs(german_date_text(pack.pack.date));
    if (pack.latest_start) return QStringLiteral("anfangen bis ") + qs(german_date_text(*pack.latest_start));
    return QStringLiteral("kein Verbrauch");
}

QString expired_summary_line(const PlanState& state, const FoodPlan& plan) {
    const QString lead = qs(plan.item->name) + QStringLiteral(" – ");
    if (plan.expired_since) return lead + start_text(plan);
    // For a food that has only partly expired, the date is taken from the first pack's date.
    if (!(plan.expired > 0) || plan.packs.empty()) return QString();
    return lead + amount_text(state, *plan.item, plan.expired) + QStringLiteral(" abgelaufen seit ") +
           qs(german_date_text(plan.packs.front().pack.date));
}

// The most urgent state is the smallest Urgency value, by enum order, among the packs that have
// not expired. Without a latest start, a line appears only when that state is ExpiresSoon.
QString summary_line(const FoodPlan& plan) {
    // The state and the earliest date of the packs that have not expired.
    std::optional<Urgency> urgency;
    const PackPlan* first_good = nullptr;
    for (const PackPlan& pack : plan.packs) {
        if (pack.urgency == Urgency::Expired) continue;
        if (!first_good) first_good = &pack;
        if (pack.urgency && (!urgency || *pack.urgency < *urgency)) urgency = pack.urgency;
    }
    const QString word = urgency ? QStringLiteral(" (") + qs(std::string(urgency_word(*urgency))) + QLatin1Char(')')
                                 : QString();
    const QString lead = qs(plan.item->name) + QStringLiteral(" – ");
    if (plan.latest_start) return lead + start_text(plan) + word;
    if (first_good && urgency == Urgency::ExpiresSoon)
        return lead + QStringLiteral("mindestens haltbar bis ") + qs(german_date_text(first_good->pack.date)) + word;
    return QString();
}

// The colour blends from the base towards colors.fg in steps of 5% and stops at the first step
// that reaches 4.5:1; at step 4, for example, it is 80% base and 20% fg. After 20 steps it is fg
// itself, whatever the contrast.
QColor urgency_color(Urgency urgency, const kit::RowPalette& colors) {
    const QColor base = kit::to_qcolor(palette::value(urgency_signal(urgency)));
    QColor color = base;
    // Towards the text colour in steps until the word reads at 4.5:1 on the row.
    const QColor target = colors.fg;
    for (int step = 1; step <= 20 && contrast(color, colors.bg) < 4.5; ++step) {
        const double t = step / 20.0;
        color = QColor::fromRgbF(static_cast<float>(base.redF() + (target.redF() - base.redF()) * t),
                                 static_cast<float>(base.greenF() + (target.greenF() - base.greenF()) * t),
                                 static_cast<float>(base.blueF() + (target.blueF() - base.blueF()) * t));
    }
    return color;
}

// Roles that are not listed get an empty QVariant.
QVariant date_field_data(int role, const QString& placeholder, const QString& subject) {
    switch (role) {
    case kit::PlaceholderRole:
        return placeholder;
    case Qt::AccessibleTextRole:
        return QStringLiteral("Mindestens haltbar bis: ") + subject;
    case Qt::ToolTipRole:
        return QStringLiteral("Mindestens haltbar bis, z. B. 31.12.2027, 12.2027 oder 2027-12-31");
    default:
        return {};
    }
}

}  // namespace proviantor
