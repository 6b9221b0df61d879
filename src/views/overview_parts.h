#pragma once
// What the cards of the tab "Übersicht" share: the titled card, the line of a figure in days and
// its bar in a signal colour, and the hint while the household is empty.

#include "look/palette.h"

#include <QString>

class QVBoxLayout;
class QWidget;

namespace proviantor {

namespace kit {
class Card;
class Label;
class ProgressBar;
}  // namespace kit

// The hint while the household is empty; it leads to the tab "Haushalt einstellen".
inline const QString NO_PERSONS_HINT = QStringLiteral("Keine Personen im Haushalt. → Reiter „Haushalt einstellen“ öffnen");

QString one_decimal(double value);  // "2.1"

// Explanations and notes: secondary colour, size 12.
kit::Label* secondary_label(const QString& text, QWidget* parent);

// Gives the card its layout with the bold title; the caller adds the rest below it.
QVBoxLayout* titled_card_layout(kit::Card* card, const QString& title, double title_gap = 2);

struct GaugeLine {
    kit::Label* days;
    kit::ProgressBar* bar;
};
// The figure in days (bold, size 26) and the bar beside it, both in `colour` until the first days
// are shown. The caller gives the bar its size.
GaugeLine add_gauge_line(kit::Card* card, QVBoxLayout* layout, palette::Signal colour);

// The days as figure, bar (full at `scale_days`) and colour; `spoken` names the gauge to screen
// readers ("Lebensmittel: ").
void show_gauge_days(const GaugeLine& gauge, double days, palette::Signal colour, double scale_days,
                     const QString& spoken);
// "–", an empty bar and the hint that leads to the household tab in `colour`; the figure and the
// bar keep their colours.
void show_gauge_hint(const GaugeLine& gauge, kit::Label* note, palette::Signal colour, const QString& spoken);
// The note in its ordinary colour and cursor, read out by its text.
void show_gauge_explanation(kit::Label* note);

}  // namespace proviantor
