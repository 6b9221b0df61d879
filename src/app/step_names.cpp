/*
 * Builds the words that name an undo step: an amount in a food's display unit, a value's change
 * from before to after, or what happened to a food.
 */
#include "app/step_names.h"

#include "model/catalogue.h"
#include "model/number_text.h"
#include "model/units.h"

namespace proviantor {

QString amount_in_unit(const PlanState& state, const FoodItem& item, double base) {
    // The number is converted into the display unit before it is formatted, so it matches the unit
    // appended after the space.
    return QString::fromStdString(fmt_num(to_display(state, item, Num::real(base)).value)) + QLatin1Char(' ') +
           QString::fromStdString(item_display_unit(state, item));
}

QString value_step(const QString& what, const FoodItem& item, const QString& before, const QString& after) {
    return what + QLatin1Char(' ') + QString::fromStdString(item.name) + QLatin1Char(' ') + before +
           QStringLiteral(" → ") + after;
}

QString food_step(const FoodItem& item, const QString& what) {
    return QString::fromStdString(item.name) + QStringLiteral(": ") + what;
}

}  // namespace proviantor
