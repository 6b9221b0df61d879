/*
 * Supplies the building blocks that the overview cards share: a titled card layout, a gauge line
 * made of a day figure and a progress bar, and the ways to fill that gauge. add_gauge_line creates
 * the pair. show_gauge_days or show_gauge_hint then sets its text, accessible name and fill.
 * show_gauge_hint also rewrites the note label, and show_gauge_explanation restores that note's
 * colour, cursor and accessible name, but not its text.
 */
#include "views/overview_parts.h"

#include "kit/constants.h"
#include "kit/frame.h"
#include "kit/label.h"
#include "kit/layout_units.h"
#include "kit/progress_bar.h"
#include "kit/spoken_text.h"
#include "kit/text_colors.h"
#include "look/palette.h"
#include "model/number_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace proviantor {

// Always shows one decimal, for example 2.14 gives "2.1".
QString one_decimal(double value) { return QString::fromStdString(fixed_decimals(value, 1)); }

kit::Label* secondary_label(const QString& text, QWidget* parent) {
    auto* label = new kit::Label(text, parent);
    label->set_text_color(kit::TEXT_SECONDARY).set_font_size(12);
    return label;
}

QVBoxLayout* titled_card_layout(kit::Card* card, const QString& title, double title_gap) {
    auto* layout = new QVBoxLayout(card);
    kit::set_unit_margins(layout, 16, 14, 16, 16);
    // With spacing at zero, every gap comes from an explicit add_unit_gap call, such as the
    // title_gap, which is 2 by default.
    layout->setSpacing(0);
    auto* title_lbl = new kit::Label(title, card);
    title_lbl->set_font_size(16).set_bold(true).set_word_wrap(true);
    layout->addWidget(title_lbl);
    kit::add_unit_gap(layout, title_gap);
    return layout;
}

GaugeLine add_gauge_line(kit::Card* card, QVBoxLayout* layout, palette::Signal colour) {
    kit::add_unit_gap(layout, 10);
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    // The figure starts empty until show_gauge_days or show_gauge_hint fills it.
    GaugeLine gauge{new kit::Label(QString(), card), new kit::ProgressBar(card)};
    // The figures take the form for text of ordinary size: they are what the card is about.
    gauge.days->set_font_size(26).set_bold(true).set_text_color(kit::text_color(colour));
    gauge.bar->set_progress_color(kit::graphic_color(colour));
    gauge.bar->set_fraction(0);
    line->addWidget(gauge.days);
    kit::add_unit_gap(line, 18);
    line->addWidget(gauge.bar, 1);
    layout->addLayout(line);
    kit::add_unit_gap(layout, 8);
    return gauge;
}

void show_gauge_days(const GaugeLine& gauge, double days, palette::Signal colour, double scale_days,
                     const QString& spoken) {
    gauge.days->setText(one_decimal(days) + QStringLiteral(" Tage"));
    // The spoken prefix and the figure join into the bar's name, for example "Lebensmittel: 2.1
    // Tage".
    gauge.bar->setAccessibleName(spoken + gauge.days->text());
    gauge.bar->set_value_text(gauge.days->text());
    gauge.days->set_text_color(kit::text_color(colour));
    gauge.bar->set_progress_color(kit::graphic_color(colour));
    // The fill is capped at 1: 20 days on a 14-day scale gives a full bar, and 7 days gives 0.5.
    gauge.bar->set_fraction(std::min(1.0, days / scale_days));
}

void show_gauge_hint(const GaugeLine& gauge, kit::Label* note, palette::Signal colour, const QString& spoken) {
    gauge.days->setText(QStringLiteral("–"));
    gauge.bar->setAccessibleName(spoken + QStringLiteral("keine Personen im Haushalt"));
    gauge.bar->set_value_text(QStringLiteral("keine Personen im Haushalt"));
    gauge.bar->set_fraction(0);
    note->setText(NO_PERSONS_HINT);
    // The accessible name uses the spoken form of the hint rather than its raw text.
    note->setAccessibleName(spoken + kit::spoken_text(NO_PERSONS_HINT));
    note->set_text_color(kit::text_color(colour));
    // The pointing cursor marks the note as clickable; show_gauge_explanation unsets it again.
    note->setCursor(Qt::PointingHandCursor);
}

void show_gauge_explanation(kit::Label* note) {
    // An empty accessible name lets screen readers fall back to the label's text.
    note->setAccessibleName(QString());  // its text
    note->set_text_color(kit::TEXT_SECONDARY);
    note->unsetCursor();
}

}  // namespace proviantor
