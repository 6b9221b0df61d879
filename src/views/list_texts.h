#pragma once
// The texts that the stock and shopping rows show, and the suggested amount to buy, computed
// from the state alone. The app uses the same functions when it updates a row in place, so a
// drawn row and an updated row always agree.

#include "model/catalogue.h"
#include "model/plan_state.h"

#include <QString>

namespace proviantor {

// The food's name; the user's own foods carry "  (eigen)".
QString row_name_text(const FoodItem& item);

// "350 kcal/100g", "350.0 kcal/100g" for a real value, "keine Kalorienangabe" for 0.
QString calorie_text(const PlanState& state, const FoodItem& item);

// The stock in the display unit; empty when nothing is stored.
QString stock_text(const PlanState& state, const FoodItem& item);

// "Vorrat: 0kg · Bedarf: 2kg".
QString hint_text(const PlanState& state, const FoodItem& item);

// The missing amount in the display unit, rounded up to the smooth step when rounding is on.
Num suggestion(const PlanState& state, const FoodItem& item);
// The same in base units as it is stored: real when shown in kg or l, whole otherwise, whole 0
// when nothing is missing.
Num suggestion_base(const PlanState& state, const FoodItem& item);

// The amount a freshly drawn shopping row shows: a hand-fixed amount, else the suggestion.
QString drawn_amount_text(const PlanState& state, const FoodItem& item);
// A stored amount in the display unit, without smooth steps.
QString stored_amount_text(const PlanState& state, const FoodItem& item, Num base_amount);

// "1 Personen   ·   4 Wochen   ·   2.300 kcal Tagesbedarf gesamt".
QString household_line(const PlanState& state);
// The parts of the household line around the period, where the period is a drop-down of its own:
// "3 Personen ·" and "· 5.800 kcal/Tag".
QString persons_text(const PlanState& state);
QString daily_kcal_text(const PlanState& state);
// The stored period as the free period field shows it.
QString weeks_text(const PlanState& state);

// A typed amount as it is stored: the real value when above 0, else the whole 0.
Num typed_amount(double base_value);

}  // namespace proviantor
