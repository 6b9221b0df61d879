/*
 * Builds the eat-first plan as a printed list. eat_first_plan gives the foods in order, and each
 * becomes a row with its urgency word as quantity and a detail text of several lines. The rows are
 * sorted into a dated and an undated category, then the list is rendered and written to a
 * timestamped file in the state folder.
 */
#include "print/plan_document.h"

#include "model/calculations.h"
#include "model/environment.h"
#include "model/number_text.h"
#include "model/state_file.h"
#include "model/units.h"
#include "print/file_output.h"
#include "print/list_document.h"

#include <cmath>

namespace proviantor {

namespace {

std::string amount_text(const PlanState& state, const FoodItem& item, double base) {
    return fmt_num(to_display(state, item, Num::real(base)).value) + " " + item_display_unit(state, item);
}

// "5 kg · mindestens haltbar bis 30.06.2027", a line break, "reicht für 87.5 Tage · anfangen bis
// 03.04.2027" (or "abgelaufen seit 30.06.2027"); for a stock in packs a line per pack below.
std::string detail_line(const PlanState& state, const FoodPlan& food) {
    // For a stock in packs the best-before date is left out of the first line, since each pack
    // line gives its own.
    const bool packs = food.form == StockDates::Form::Packs;
    std::string line = amount_text(state, *food.item, food.stock);
    if (food.best_before && !packs) line += " · mindestens haltbar bis " + german_date_text(*food.best_before);
    // A food without a day count gets "kein Verbrauch" in its place.
    line += food.days ? "\nreicht für " + fixed_decimals(*food.days, 1) + " Tage" : "\nkein Verbrauch";
    // A latest start takes precedence over the expiry date, so only one of them appears.
    if (food.latest_start) line += " · anfangen bis " + german_date_text(*food.latest_start);
    else if (food.expired_since) line += " · abgelaufen seit " + german_date_text(*food.expired_since);
    if (!packs) return line;
    for (std::size_t i = 0; i < food.packs.size(); ++i) {
        const PackPlan& pack = food.packs[i];
        line += "\nPackung " + std::to_string(i + 1) + ": " + amount_text(state, *food.item, pack.pack.amount) +
                ", mindestens haltbar bis " + german_date_text(pack.pack.date);
        if (pack.urgency == Urgency::Expired) line += " · abgelaufen";
        else if (pack.latest_start) line += " · anfangen bis " + german_date_text(*pack.latest_start);
        // Expired packs already say "abgelaufen", so the urgency word is added only for the other
        // urgencies.
        if (pack.urgency && pack.urgency != Urgency::Expired) line += " · " + std::string(urgency_word(*pack.urgency));
    }
    if (food.undated > 0) line += "\n" + amount_text(state, *food.item, food.undated) + " ohne Datum";
    return line;
}

}  // namespace

std::filesystem::path build_plan_pdf(const PlanState& state, Date today) {
    const std::vector<FoodPlan> plan = eat_first_plan(state, today);
    ListDocument list;
    list.title = "Verbrauchsplan";
    list.date = local_time_text("%d.%m.%Y");
    list.second_line = whole_number_text(total_person_count(state)) + " Personen · " +
                       whole_number_text(static_cast<double>(plan.size())) + " Artikel";
    ListCategory dated{"Zuerst verbrauchen", {}};
    ListCategory undated{"Ohne Mindesthaltbarkeitsdatum", {}};
    for (const FoodPlan& food : plan) {
        ListRow row{food.item->name, food.urgency ? std::string(urgency_word(*food.urgency)) : "",
                    detail_line(state, food), std::nullopt};
        if (food.urgency) row.quantity_color = palette::value(urgency_signal(*food.urgency));
        (food.best_before ? dated : undated).rows.push_back(std::move(row));
    }
    list.categories = {std::move(dated), std::move(undated)};
    list.footer =
        "Erstellt mit dem Proviantor · „anfangen bis“: der späteste Tag, an dem der Haushalt beginnen muss, "
        "den Vorrat in seinem normalen Verbrauch aufzuessen, damit er vor dem Mindesthaltbarkeitsdatum leer ist.";

    // The name is exact to the minute, so a second print in the same minute replaces the first
    // file.
    const std::filesystem::path path = STATE_DIR() / ("Verbrauchsplan_" + local_time_text("%Y-%m-%d_%H%M") + ".pdf");
    // The folder is made before writing, since STATE_DIR may not exist yet.
    ensure_folder(STATE_DIR());
    write_file_replacing(path, render_list_document(list));
    return path;
}

}  // namespace proviantor
