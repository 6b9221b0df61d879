#pragma once
// The texts of the eat-first list: the stock, the best-before date, how long the stock lasts, the
// latest start and the state word with its colour.

#include "best_before.h"
#include "plan_state.h"
#include "row_palette.h"

#include <QString>

namespace proviantor {

// The texts that a row shows.
QString best_before_stock_text(const PlanState& state, const FoodItem& item);  // "5 kg"
QString best_before_date_text(const FoodPlan& plan);                           // "30.06.2027" or empty
QString lasting_text(const FoodPlan& plan);  // "reicht für 87.5 Tage", "kein Verbrauch"
QString start_text(const FoodPlan& plan);    // "anfangen bis 03.04.2027" or empty
QString urgency_text(const FoodPlan& plan);  // the state word or empty

// The colour of a state word, legible on the row colour: BAD, WARN or GOOD, made darker or
// lighter where the row colour needs it.
QColor urgency_color(Urgency urgency, const kit::RowPalette& colors);

}  // namespace proviantor
