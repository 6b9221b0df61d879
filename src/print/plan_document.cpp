#include "plan_document.h"

#include "calculations.h"
#include "environment.h"
#include "file_output.h"
#include "list_document.h"
#include "number_text.h"
#include "state_file.h"
#include "units.h"

#include <cmath>

namespace proviantor {

namespace {

// The overview's colours of the state words.
const char* word_color(Urgency urgency) {
    switch (urgency) {
    case Urgency::Expired:
    case Urgency::TooLate:
        return "#c0453f";
    case Urgency::StartSoon:
        return "#c9822c";
    case Urgency::InTime:
        break;
    }
    return "#3f7a52";
}

// "5 kg · mindestens haltbar bis 30.06.2027", a line break, "reicht für 87.5 Tage · anfangen bis 03.04.2027".
std::string detail_line(const PlanState& state, const FoodPlan& food) {
    std::string line = fmt_num(to_display(state, *food.item, Num::real(food.stock)).value) + " " +
                       item_display_unit(state, *food.item);
    if (food.best_before) line += " · mindestens haltbar bis " + german_date_text(*food.best_before);
    line += food.days ? "\nreicht für " + fixed_decimals(*food.days, 1) + " Tage" : "\nkein Verbrauch";
    if (food.latest_start) line += " · anfangen bis " + german_date_text(*food.latest_start);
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
                    detail_line(state, food), food.urgency ? word_color(*food.urgency) : ""};
        (food.best_before ? dated : undated).rows.push_back(std::move(row));
    }
    list.categories = {std::move(dated), std::move(undated)};
    list.footer =
        "Erstellt mit dem Proviantor · „anfangen bis“: der späteste Tag, an dem der Haushalt beginnen muss, "
        "den Vorrat in seinem normalen Verbrauch aufzuessen, damit er vor dem Mindesthaltbarkeitsdatum leer ist.";

    const std::filesystem::path path = STATE_DIR() / ("Verbrauchsplan_" + local_time_text("%Y-%m-%d_%H%M") + ".pdf");
    ensure_folder(STATE_DIR());
    write_file_replacing(path, render_list_document(list));
    return path;
}

}  // namespace proviantor
