/*
 * Builds the shopping list and the stock list as list documents, with title, date, a summary line,
 * foods grouped by category with their amount, and a footer, then renders each and writes it as a
 * PDF named from the clock into the data folder. Amounts go through the food's display unit and
 * the rounding setting; the shopping list prefers a quantity the user set over the computed need.
 */
#include "print/documents.h"

#include "model/calculations.h"
#include "model/environment.h"
#include "model/food_groups.h"
#include "model/listing.h"
#include "model/number_text.h"
#include "model/power_cut.h"
#include "model/state_file.h"
#include "model/units.h"
#include "print/file_output.h"
#include "print/list_document.h"

#include <cmath>
#include <functional>
#include <string>

namespace proviantor {

namespace {

// The name holds minutes only, so two lists of one kind made in the same minute share a name and
// the later one replaces the earlier.
const char* const FILE_TIME_FORMAT = "%Y-%m-%d_%H%M";
const char* const DATE_FORMAT = "%d.%m.%Y";

// The folder is made before anything else, as the file name is fixed from the clock.
std::filesystem::path list_file(const std::string& prefix) {
    std::filesystem::path path = STATE_DIR() / (prefix + local_time_text(FILE_TIME_FORMAT) + ".pdf");
    // A folder that cannot be made raises PrintError here, before any rendering.
    ensure_folder(STATE_DIR());
    return path;
}

// "2.5 kg": the amount in the food's display unit, rounded up to its smooth step when the
// rounding setting is on.
std::string amount_text(const PlanState& state, const FoodItem& item, Num base_amount) {
    // Number and unit both follow the display unit: a stock of 2300 g with rounding on reads "2.5
    // kg".
    return fmt_num(display_qty(state, item, base_amount).value) + " " + item_display_unit(state, item);
}

// The foods in list order: categories as in CATEGORIES, then the groups, then the foods.
std::vector<ListCategory> categories_of(const std::vector<FoodItem>& items,
                                        const std::function<std::string(const FoodItem&)>& quantity) {
    const std::vector<CategoryGroups> grouping = group_items(items);
    std::vector<ListCategory> categories;
    // list_order sets the category order; groups and foods keep the order group_items gave them.
    for (const CategoryGroups* category : list_order(grouping)) {
        ListCategory printed{category->category, {}};
        for (const ItemGroup& group : category->groups) {
            // Each row carries the name and the amount text; its two other fields stay empty.
            for (const FoodItem& item : group.items) printed.rows.push_back({item.name, quantity(item), {}, {}});
        }
        categories.push_back(std::move(printed));
    }
    return categories;
}

// The figures of the overview's power-cut card in one line; none without a household.
std::string power_cut_line(const PlanState& state) {
    const PowerCutFigures figures = power_cut_figures(state);
    // An empty line tells build_stock_list_pdf to leave the power-cut line out of the footer.
    if (!figures.days_without_cooking) return "";
    const auto& water_days = figures.water_days_after_cooking;
    return "Bei Stromausfall (ohne Kochen): Vorräte für ca. " + fixed_decimals(*figures.days_without_cooking, 1) +
           " Tage · Kochwasser ca. " + fixed_decimals(figures.cooking_water_ml / 1000, 1) +
           " L · danach Trinkwasser für ca. " + (water_days ? fixed_decimals(*water_days, 1) : "–") + " Tage";
}

std::filesystem::path write_list(const std::filesystem::path& path, const ListDocument& list) {
    write_file_replacing(path, render_list_document(list));
    return path;
}

}  // namespace

std::filesystem::path build_shopping_list_pdf(const PlanState& state, const std::vector<FoodItem>& selected_items) {
    const std::filesystem::path path = list_file("Einkaufsliste_");
    ListDocument list;
    list.title = "Einkaufsliste";
    list.date = local_time_text(DATE_FORMAT);
    list.second_line = whole_number_text(total_person_count(state)) + " Personen · " +
                       whole_number_text(state.weeks()) + " Wochen";
    list.check_boxes = true;
    list.categories = categories_of(selected_items, [&](const FoodItem& item) {
        // A shopping quantity the user set wins; otherwise the need from needed_qty, as a whole
        // number.
        const Num amount = state.shop_qty(item.id).value_or(Num::whole(needed_qty(state, item)));
        return amount_text(state, item, amount);
    });
    list.footer =
        "Erstellt mit dem Proviantor · Mengen sind Richtwerte auf Basis des durchschnittlichen "
        "Kalorienbedarfs des Haushalts.";
    return write_list(path, list);
}

std::filesystem::path build_stock_list_pdf(const PlanState& state, const std::vector<FoodItem>& stocked_items) {
    const std::filesystem::path path = list_file("Vorraete_");
    ListDocument list;
    list.title = "Vorhandene Vorräte";
    list.document_title = "Vorräte";
    list.date = local_time_text(DATE_FORMAT);
    list.second_line = whole_number_text(static_cast<double>(stocked_items.size())) + " Artikel";
    list.categories = categories_of(
        stocked_items, [&](const FoodItem& item) { return amount_text(state, item, item_stock(state, item)); });
    list.footer = "Erstellt mit dem Proviantor.";
    // Each extra footer line is added on its own line, and only when it has text.
    if (const std::string groups = checklist_days_line(state); !groups.empty()) list.footer += "\n" + groups;
    if (const std::string power_cut = power_cut_line(state); !power_cut.empty()) list.footer += "\n" + power_cut;
    return write_list(path, list);
}

}  // namespace proviantor
