/*
 * Defines the planner's fixed tables: food categories, household groups, person types with their
 * daily kcal, and the built-in foods. The tables are tied by text, not by index. Each person type
 * copies its group string from GROUPS, and each food names its category by a string that must
 * equal one of CATEGORIES byte for byte, dashes and umlauts included. DEFAULT_ITEMS and
 * GROUP_MEMBERS build their vectors once, on first call, and return references that stay valid for
 * the rest of the program.
 */
#include "model/catalogue.h"

#include <algorithm>

namespace proviantor {

// This order is the order of category_stock_kcal's entries. Through is_category it is also the set
// of names a category may have. The "–" in two names is an en dash, so a text with a plain hyphen
// is a different category and collects no stored kcal.
const std::array<std::string_view, 11> CATEGORIES = {
    "Getreide & Beilagen",
    "Hülsenfrüchte",
    "Konserven – Gemüse & Tomaten",
    "Konserven – Fisch & Fleisch",
    "Fette & Öle",
    "Milchprodukte (haltbar)",
    "Süßes & Brotaufstriche",
    "Nüsse & Trockenfrüchte",
    "Grundnahrungsmittel & Sonstiges",
    "Getränke",
    "Notvorrat & Sonstiges",
};

// GROUP_MEMBERS lists the groups in this order. The person types below take their group from here
// by index, so renaming an entry moves all of them along with it.
const std::array<std::string_view, 5> GROUPS = {
    "Baby & Kleinkind (0–3 Jahre)",
    "Kind (4–12 Jahre)",
    "Jugendliche (13–18 Jahre)",
    "Erwachsene (19–65 Jahre)",
    "Senioren (ab 65 Jahre)",
};

// kcal is a person's energy need per day. total_daily_kcal sums it, and total_equivalents divides
// it by REFERENCE_KCAL, so a man of 26–50 at 2300 counts as exactly one equivalent. Ids must
// differ, since find_person_type returns the first match and the household counts are looked up by
// id.
const std::array<PersonType, 17> PERSON_TYPES = {{
    PersonType{"saeugling", "Säugling", "0–1 Jahr", 550, GROUPS[0]},
    PersonType{"kleinkind", "Kleinkind", "1–3 Jahre", 1000, GROUPS[0]},
    PersonType{"kind46", "Kind", "4–6 Jahre", 1400, GROUPS[1]},
    PersonType{"kind79", "Kind", "7–9 Jahre", 1700, GROUPS[1]},
    PersonType{"kind1012", "Kind", "10–12 Jahre", 1950, GROUPS[1]},
    PersonType{"jugend_m1314", "Jugendlicher ♂", "13–14 Jahre", 2400, GROUPS[2]},
    PersonType{"jugend_w1314", "Jugendliche ♀", "13–14 Jahre", 2000, GROUPS[2]},
    PersonType{"jugend_m1518", "Jugendlicher ♂", "15–18 Jahre", 2700, GROUPS[2]},
    PersonType{"jugend_w1518", "Jugendliche ♀", "15–18 Jahre", 2100, GROUPS[2]},
    PersonType{"erw_m1925", "Mann", "19–25 Jahre", 2400, GROUPS[3]},
    PersonType{"erw_w1925", "Frau", "19–25 Jahre", 1900, GROUPS[3]},
    PersonType{"erw_m2650", "Mann", "26–50 Jahre", 2300, GROUPS[3]},
    PersonType{"erw_w2650", "Frau", "26–50 Jahre", 1800, GROUPS[3]},
    PersonType{"erw_m5165", "Mann", "51–65 Jahre", 2200, GROUPS[3]},
    PersonType{"erw_w5165", "Frau", "51–65 Jahre", 1700, GROUPS[3]},
    PersonType{"erw_m65p", "Mann", "ab 65 Jahre", 2100, GROUPS[4]},
    PersonType{"erw_w65p", "Frau", "ab 65 Jahre", 1700, GROUPS[4]},
}};

namespace {

// Builds a built-in food with kcal100 and weekQty as whole Num values and isCustom false.
// needsCooking and cookingWaterMl100 stay at their defaults, since they matter only for the user's
// own foods.
FoodItem food(const char* id, const char* name, const char* category, std::optional<std::string> subcategory,
              const char* unit, int kcal100, int weekQty, std::optional<double> waterMl100) {
    return FoodItem{id, name, category, std::move(subcategory), unit, Num::whole(kcal100), Num::whole(weekQty),
                    waterMl100, false};
}

}  // namespace

const std::vector<FoodItem>& DEFAULT_ITEMS() {
    // A function-local static, built once on the first call; C++11 makes that initialisation
    // thread-safe. The columns are: id, name, category, subcategory, base unit, kcal per 100 base
    // units, base units per adult equivalent and week, and cooking water in ml per 100 base units.
    // A food with std::nullopt in the last column adds nothing to the surcharge addon_for
    // computes. The id "trinkwasser" must stay equal to WATER_ID, or the water need and stored
    // water read 0 and the surcharge attaches to no food.
    static const std::vector<FoodItem> items = {
        food("nudeln", "Nudeln", "Getreide & Beilagen", std::nullopt, "g", 350, 400, 1000.0),
        food("reis", "Reis", "Getreide & Beilagen", std::nullopt, "g", 350, 300, 200.0),
        food("mehl", "Mehl", "Getreide & Beilagen", std::nullopt, "g", 350, 300, std::nullopt),
        food("gries", "Grieß", "Getreide & Beilagen", std::nullopt, "g", 355, 100, 300.0),
        food("haferflocken", "Haferflocken", "Getreide & Beilagen", std::nullopt, "g", 370, 300, 250.0),
        food("zwieback", "Zwieback / Knäckebrot", "Getreide & Beilagen", std::nullopt, "g", 380, 150, std::nullopt),
        food("linsen_rot", "Linsen (rot)", "Hülsenfrüchte", std::string("Linsen"), "g", 320, 100, 250.0),
        food("linsen_braun", "Linsen (braun/grün)", "Hülsenfrüchte", std::string("Linsen"), "g", 320, 100, 250.0),
        food("kichererbsen", "Kichererbsen", "Hülsenfrüchte", std::string("Bohnen & Erbsen"), "g", 320, 100, 250.0),
        food("weisse_bohnen", "Weiße Bohnen", "Hülsenfrüchte", std::string("Bohnen & Erbsen"), "g", 330, 100, 250.0),
        food("kidneybohnen", "Kidneybohnen", "Hülsenfrüchte", std::string("Bohnen & Erbsen"), "g", 330, 100, 250.0),
        food("erbsen_getr", "Erbsen (getrocknet)", "Hülsenfrüchte", std::string("Bohnen & Erbsen"), "g", 330, 100, 250.0),
        food("tomaten_gehackt", "Gehackte Tomaten (Dose)", "Konserven – Gemüse & Tomaten", std::nullopt, "g", 30, 400, std::nullopt),
        food("tomaten_passiert", "Passierte Tomaten", "Konserven – Gemüse & Tomaten", std::nullopt, "g", 30, 400, std::nullopt),
        food("tomatenmark", "Tomatenmark", "Konserven – Gemüse & Tomaten", std::nullopt, "g", 80, 70, std::nullopt),
        food("mais_dose", "Mais (Dose)", "Konserven – Gemüse & Tomaten", std::nullopt, "g", 100, 100, std::nullopt),
        food("erbsen_karotten", "Erbsen-Karotten (Dose)", "Konserven – Gemüse & Tomaten", std::nullopt, "g", 60, 100, std::nullopt),
        food("gemuese_gemischt", "Gemischtes Gemüse (Dose)", "Konserven – Gemüse & Tomaten", std::nullopt, "g", 50, 100, std::nullopt),
        food("thunfisch", "Thunfisch (Dose)", "Konserven – Fisch & Fleisch", std::string("Fischdosen"), "g", 200, 150, std::nullopt),
        food("sardinen", "Sardinen (Dose)", "Konserven – Fisch & Fleisch", std::string("Fischdosen"), "g", 210, 100, std::nullopt),
        food("makrele", "Makrele (Dose)", "Konserven – Fisch & Fleisch", std::string("Fischdosen"), "g", 220, 100, std::nullopt),
        food("cornedbeef", "Corned Beef", "Konserven – Fisch & Fleisch", std::string("Fleischkonserven"), "g", 220, 100, std::nullopt),
        food("gulasch_dose", "Fleischkonserve / Gulasch", "Konserven – Fisch & Fleisch", std::string("Fleischkonserven"), "g", 150, 150, std::nullopt),
        food("olivenoel", "Olivenöl", "Fette & Öle", std::nullopt, "ml", 880, 100, std::nullopt),
        food("sonnenblumenoel", "Sonnenblumenöl", "Fette & Öle", std::nullopt, "ml", 880, 100, std::nullopt),
        food("trockenmilch", "Trockenmilch", "Milchprodukte (haltbar)", std::nullopt, "g", 490, 150, 800.0),
        food("h_milch", "H-Milch", "Milchprodukte (haltbar)", std::nullopt, "ml", 64, 500, std::nullopt),
        food("kondensmilch", "Kondensmilch", "Milchprodukte (haltbar)", std::nullopt, "ml", 135, 100, std::nullopt),
        food("zucker", "Zucker", "Süßes & Brotaufstriche", std::nullopt, "g", 400, 150, std::nullopt),
        food("honig", "Honig", "Süßes & Brotaufstriche", std::nullopt, "g", 305, 100, std::nullopt),
        food("marmelade", "Marmelade", "Süßes & Brotaufstriche", std::nullopt, "g", 250, 150, std::nullopt),
        food("fruchtsirup", "Fruchtsirup", "Süßes & Brotaufstriche", std::nullopt, "ml", 260, 100, std::nullopt),
        food("walnuesse", "Walnüsse", "Nüsse & Trockenfrüchte", std::string("Nüsse"), "g", 650, 70, std::nullopt),
        food("mandeln", "Mandeln", "Nüsse & Trockenfrüchte", std::string("Nüsse"), "g", 580, 70, std::nullopt),
        food("erdnuesse", "Erdnüsse", "Nüsse & Trockenfrüchte", std::string("Nüsse"), "g", 570, 70, std::nullopt),
        food("haselnuesse", "Haselnüsse", "Nüsse & Trockenfrüchte", std::string("Nüsse"), "g", 630, 70, std::nullopt),
        food("cashewkerne", "Cashewkerne", "Nüsse & Trockenfrüchte", std::string("Nüsse"), "g", 550, 70, std::nullopt),
        food("rosinen", "Rosinen", "Nüsse & Trockenfrüchte", std::string("Trockenfrüchte"), "g", 300, 70, std::nullopt),
        food("datteln", "Datteln", "Nüsse & Trockenfrüchte", std::string("Trockenfrüchte"), "g", 280, 70, std::nullopt),
        food("aprikosen_getr", "Aprikosen (getrocknet)", "Nüsse & Trockenfrüchte", std::string("Trockenfrüchte"), "g", 240, 70, std::nullopt),
        food("salz", "Salz", "Grundnahrungsmittel & Sonstiges", std::nullopt, "g", 0, 30, std::nullopt),
        food("essig", "Essig", "Grundnahrungsmittel & Sonstiges", std::nullopt, "ml", 20, 30, std::nullopt),
        food("trockenhefe", "Trockenhefe", "Grundnahrungsmittel & Sonstiges", std::nullopt, "g", 300, 10, std::nullopt),
        food("backpulver", "Backpulver", "Grundnahrungsmittel & Sonstiges", std::nullopt, "g", 0, 10, std::nullopt),
        food("gewuerze", "Gewürze (gemischt)", "Grundnahrungsmittel & Sonstiges", std::nullopt, "g", 0, 10, std::nullopt),
        food("bruehe", "Brühwürfel / Suppenpulver", "Grundnahrungsmittel & Sonstiges", std::nullopt, "g", 250, 50, 500.0),
        food("eipulver", "Eipulver", "Grundnahrungsmittel & Sonstiges", std::nullopt, "g", 550, 30, std::nullopt),
        food("trinkwasser", "Trinkwasser", "Getränke", std::nullopt, "ml", 0, 14000, std::nullopt),
        food("kaffee", "Kaffee", "Getränke", std::nullopt, "g", 0, 50, std::nullopt),
        food("tee", "Tee", "Getränke", std::nullopt, "g", 0, 15, std::nullopt),
        food("fruchtsaft", "Fruchtsaft (haltbar)", "Getränke", std::nullopt, "ml", 45, 500, std::nullopt),
        food("kekse", "Kekse / Energieriegel", "Notvorrat & Sonstiges", std::nullopt, "g", 480, 100, std::nullopt),
        food("fertigsuppe", "Fertigsuppe (Dose/Instant)", "Notvorrat & Sonstiges", std::nullopt, "g", 60, 150, 500.0),
        food("kartoffeln", "Kartoffeln (kühl & dunkel gelagert)", "Notvorrat & Sonstiges", std::nullopt, "g", 70, 1000, 100.0),
    };
    return items;
}

const std::vector<GroupMembers>& GROUP_MEMBERS() {
    // An immediately invoked lambda fills the static once. The member pointers point into
    // PERSON_TYPES, which lives for the whole program, so they stay valid.
    static const std::vector<GroupMembers> groups = [] {
        std::vector<GroupMembers> result;
        for (std::string_view group : GROUPS) {
            GroupMembers entry{group, {}};
            // Matching is by text content, since string_view compares characters. A person type
            // whose group equals no entry of GROUPS ends up in no GroupMembers.
            for (const PersonType& type : PERSON_TYPES)
                if (type.group == group) entry.members.push_back(&type);
            result.push_back(std::move(entry));
        }
        return result;
    }();
    return groups;
}

std::string person_type_text(const PersonType& type) {
    // For example, "Mann (26–50 Jahre)" for erw_m2650.
    return std::string(type.label) + " (" + std::string(type.sub) + ")";
}

const PersonType* find_person_type(std::string_view id) {
    // A linear search over the 17 types. An unknown id gives nullptr, which the caller has to
    // check.
    auto it = std::find_if(PERSON_TYPES.begin(), PERSON_TYPES.end(), [&](const PersonType& t) { return t.id == id; });
    return it == PERSON_TYPES.end() ? nullptr : &*it;
}

bool is_category(std::string_view name) {
    // An exact comparison, so a different case or a plain hyphen for the en dash makes the name
    // unknown.
    return std::find(CATEGORIES.begin(), CATEGORIES.end(), name) != CATEGORIES.end();
}

}  // namespace proviantor
