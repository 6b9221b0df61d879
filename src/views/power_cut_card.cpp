/*
 * Fills the power-cut card from power_cut_figures. When there are no days without cooking, the
 * gauge shows the hint and the water line is hidden. Otherwise the gauge shows those days on the
 * 90-day scale with the food levels. The water line then gives the cooking water in litres and the
 * drinking water days after cooking, or a dash when those days are unknown. The overview sizes the
 * gauge bar and makes both notes wrap.
 */
#include "views/power_cut_card.h"

#include "kit/label.h"
#include "kit/layout_units.h"
#include "look/coverage_levels.h"
#include "look/palette.h"
#include "model/power_cut.h"

#include <QVBoxLayout>

namespace proviantor {

namespace {

// What a screen reader says before the card's figure and hint.
const QString SPOKEN = QStringLiteral("Ohne Kochen: ");

}  // namespace

PowerCutCard::PowerCutCard(const PlanState& state, QWidget* parent) : kit::Card(parent), state_(state) {
    QVBoxLayout* layout = titled_card_layout(this, QStringLiteral("Bei Stromausfall (ohne Kochen)"));
    gauge = add_gauge_line(this, layout, palette::Signal::Accent);

    days_note_lbl = secondary_label(QString(), this);
    // The days line stays clickable whether it shows the figure or the hint.
    days_note_lbl->set_clickable();
    connect(days_note_lbl, &kit::Label::clicked, this, &PowerCutCard::household_requested);
    layout->addWidget(days_note_lbl);
    kit::add_unit_gap(layout, 4);
    water_note_lbl = secondary_label(QString(), this);
    layout->addWidget(water_note_lbl);
}

void PowerCutCard::render() {
    const PowerCutFigures figures = power_cut_figures(state_);
    if (!figures.days_without_cooking) {
        show_gauge_hint(gauge, days_note_lbl, palette::Signal::Accent, SPOKEN);
        // With no days figure there is no water line to give.
        water_note_lbl->hide();
        return;
    }
    show_gauge_explanation(days_note_lbl);

    const double days = *figures.days_without_cooking;
    show_gauge_days(gauge, days, coverage_signal(days, FOOD_LEVELS), SCALE_DAYS, SPOKEN);
    days_note_lbl->setText(QStringLiteral("Ohne Kochen reichen die Vorräte für ca. ") + one_decimal(days) +
                           QStringLiteral(" Tage."));
    // Without a daily water need beside a daily energy need (possible only with stored counts
    // whose sums cancel out) the days after cooking are not known.
    const QString water_days =
        figures.water_days_after_cooking ? one_decimal(*figures.water_days_after_cooking) : QStringLiteral("–");
    // Millilitres become litres: 3,500 ml shows as 3.5 L.
    water_note_lbl->setText(QStringLiteral("Zum Kochen der übrigen Vorräte braucht es ca. ") +
                            one_decimal(figures.cooking_water_ml / 1000) +
                            QStringLiteral(" L Wasser; danach reicht das Trinkwasser für ca. ") + water_days +
                            QStringLiteral(" Tage."));
    // Shown again in case an earlier hint hid it.
    water_note_lbl->show();
}

}  // namespace proviantor
