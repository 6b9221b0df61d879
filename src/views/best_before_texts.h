#pragma once
// The texts of the eat-first plan on screen: the stock, the best-before date, how long the stock
// lasts, the latest start (or since when it has expired), the packs, the state word with its
// colour and the summary's line of a food.

#include "kit/row_palette.h"
#include "model/best_before.h"
#include "model/plan_state.h"

#include <QString>
#include <QVariant>

namespace proviantor {

// What a date field of a list says besides its text: `placeholder` while it is empty, its spoken
// name ("Mindestens haltbar bis: " and `subject`, the food and the pack) and the forms it takes.
QVariant date_field_data(int role, const QString& placeholder, const QString& subject);

// An amount of the food in its display unit: "2 kg".
QString amount_text(const PlanState& state, const FoodItem& item, double base_amount);

// The texts that a food's row shows.
QString best_before_stock_text(const PlanState& state, const FoodItem& item);  // "5 kg"
// The stock and what of it has no date where packs leave some: "5 kg, davon 2 kg ohne Datum".
QString plan_stock_text(const PlanState& state, const FoodPlan& plan);
QString best_before_date_text(const FoodPlan& plan);  // one date for the whole stock "30.06.2027", else empty
QString lasting_text(const FoodPlan& plan);  // "reicht für 87.5 Tage", "kein Verbrauch"
// "anfangen bis 03.04.2027"; "abgelaufen seit 30.06.2027" when every date has passed; else empty.
QString start_text(const FoodPlan& plan);
// "2 kg abgelaufen" where some packs have expired and others not; else empty.
QString expired_part_text(const PlanState& state, const FoodPlan& plan);
QString urgency_text(const FoodPlan& plan);  // the state word or empty
// "Packung 1", "2 Packungen".
QString pack_name(int number);
QString packs_count_text(std::size_t count);
// What a pack's row says below its name: its latest start or since when it has expired.
QString pack_start_text(const PackPlan& pack);

// The summary's line of a food's expired packs: "Reis – abgelaufen seit 01.03.2025" when all of
// it has expired, "Nudeln – 2 kg abgelaufen seit 31.03.2027" when some packs have; else empty.
QString expired_summary_line(const PlanState& state, const FoodPlan& plan);
// The summary's line of a food's packs still good: "Nudeln – anfangen bis 03.04.2027 (bald
// anfangen)", "Linsen – mindestens haltbar bis 20.03.2025 (läuft bald ab)"; empty when they have
// no latest start and do not expire soon.
QString summary_line(const FoodPlan& plan);

// The colour of a state word, legible on the row colour: BAD, WARN or GOOD, made darker or
// lighter where the row colour needs it.
QColor urgency_color(Urgency urgency, const kit::RowPalette& colors);

}  // namespace proviantor
