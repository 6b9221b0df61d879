/*
 * Turns PlanState and FoodItem figures into the German texts of the list rows and the household
 * line, and works out the suggested amount to buy. Amounts start in base units, go through
 * to_display or display_qty into the display unit, and are then formatted with fmt_num.
 * suggestion_base runs that path back through from_display.
 */
#include "views/list_texts.h"

#include "model/calculations.h"
#include "model/json_text.h"
#include "model/number_text.h"
#include "model/units.h"
#include "views/qstring_of.h"

namespace proviantor {

QString row_name_text(const FoodItem& item) {
    QString name = qs(item.name);
    if (item.isCustom) name += QStringLiteral("  (eigen)");
    return name;
}

QString calorie_text(const PlanState& state, const FoodItem& item) {
    const Num k = item_kcal(state, item);
    // A value of exactly 0 counts as missing, so a food with 0 kcal also reads "keine
    // Kalorienangabe".
    if (k.value == 0) return QStringLiteral("keine Kalorienangabe");
    const std::string number = k.is_real ? real_text(k.value) : fmt_num(k.value);
    return qs(number) + QStringLiteral(" kcal/100") + qs(item.unit);
}

QString stock_text(const PlanState& state, const FoodItem& item) {
    const Num stock = item_stock(state, item);
    // Returns an empty text instead of "0", so an unstocked row shows nothing.
    if (stock.value == 0) return {};
    return qs(fmt_num(to_display(state, item, stock).value));
}

QString hint_text(const PlanState& state, const FoodItem& item) {
    const QString unit = qs(item_display_unit(state, item));
    const Num stock = to_display(state, item, item_stock(state, item));
    // The target is passed on as a real Num, while suggestion passes the needed amount as a whole
    // Num.
    const Num target = display_qty(state, item, Num::real(target_qty(state, item)));
    return QStringLiteral("Vorrat: ") + qs(fmt_num(stock.value)) + unit + QStringLiteral(" · Bedarf: ") +
           qs(fmt_num(target.value)) + unit;
}

Num suggestion(const PlanState& state, const FoodItem& item) {
    return display_qty(state, item, Num::whole(needed_qty(state, item)));
}

Num suggestion_base(const PlanState& state, const FoodItem& item) {
    const Num shown = suggestion(state, item);
    // Nothing missing gives the whole 0 at once and skips from_display, so the result is never a
    // real zero.
    if (shown.value == 0) return Num::whole(0);
    // Keeps the realness of the shown amount while turning the display value back into base units.
    return Num{from_display(state, item, shown.value), shown.is_real};
}

QString stored_amount_text(const PlanState& state, const FoodItem& item, Num base_amount) {
    return qs(fmt_num(to_display(state, item, base_amount).value));
}

QString drawn_amount_text(const PlanState& state, const FoodItem& item) {
    // A hand-fixed amount is used only while the manual flag is set and shop_qty has a value;
    // otherwise the row falls back to the suggestion.
    if (state.shop_qty_manual(item.id))
        if (auto fixed = state.shop_qty(item.id)) return stored_amount_text(state, item, *fixed);
    return qs(fmt_num(suggestion(state, item).value));
}

QString household_line(const PlanState& state) {
    QString line = qs(fmt_num(total_person_count(state))) + QStringLiteral(" Personen   ·   ") +
                   weeks_text(state) + QStringLiteral(" Wochen   ·   ") +
                   qs(thousands_dot(total_daily_kcal(state))) + QStringLiteral(" kcal Tagesbedarf gesamt");
    // Every comma in the line becomes a dot, including any the number formatting produced.
    return line.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString persons_text(const PlanState& state) {
    QString text = qs(fmt_num(total_person_count(state))) + QStringLiteral(" Personen ·");
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString daily_kcal_text(const PlanState& state) {
    return QStringLiteral("· ") + qs(thousands_dot(total_daily_kcal(state))) + QStringLiteral(" kcal/Tag");
}

QString weeks_text(const PlanState& state) { return qs(fmt_num(state.weeks())); }

// 0.5 gives the real 0.5; 0 or -3 gives the whole 0.
Num typed_amount(double base_value) { return base_value > 0 ? Num::real(base_value) : Num::whole(0); }

}  // namespace proviantor
