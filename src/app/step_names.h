#pragma once
// How the undo history names a change ("Vorrat Nudeln 5 kg → 3 kg"): the status line says it after
// "Rückgängig: " or "Wiederhergestellt: ".

#include <QString>

namespace proviantor {

class PlanState;
struct FoodItem;

// An amount in the food's display unit: "5 kg", "750 g", "3 Stk".
QString amount_in_unit(const PlanState& state, const FoodItem& item, double base);

// "Vorrat Nudeln 5 kg → 3 kg": `what` is the value's name, then the food's, then the two values.
QString value_step(const QString& what, const FoodItem& item, const QString& before, const QString& after);
// "Nudeln: „…“": what happened to a food, without values.
QString food_step(const FoodItem& item, const QString& what);

}  // namespace proviantor
