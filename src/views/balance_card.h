#pragma once
// The overview's card "Ausgewogen nach der Checkliste für 10 Tage": one bar per food group of the
// checklist with its stored amount and days, the scarcest group in a sentence and a link to the
// shopping list of that group's foods.

#include "kit/frame.h"
#include "model/food_groups.h"
#include "model/plan_state.h"

#include <array>
#include <string_view>

namespace proviantor {

namespace kit {
class Label;
class ProgressBar;
}  // namespace kit

class BalanceCard : public kit::Card {
    Q_OBJECT
public:
    BalanceCard(const PlanState& state, QWidget* parent);

    // Redraws the lines, the sentence and the link from the state.
    void render();

    struct GroupLine {
        kit::Label* text;       // "Gemüse & Hülsenfrüchte: 1.3 kg · 3.1 Tage"
        kit::ProgressBar* bar;  // the overview sizes it
    };
    std::array<GroupLine, CHECKLIST_GROUP_COUNT> lines{};
    kit::Label* scarcest_lbl = nullptr;     // "Am knappsten: …"
    kit::Label* hint_lbl = nullptr;         // while the household is empty; leads to the household
    kit::Label* shopping_link = nullptr;    // leads to the shopping list of the scarcest group
    kit::Label* not_counted_lbl = nullptr;  // the foods in pieces, which have no weight

    static constexpr double SCALE_DAYS = 90;  // as the food gauge

signals:
    void household_requested();
    // The shopping list narrowed to this category, the one of the scarcest group's foods.
    void shopping_requested(std::string_view category);

private:
    void show_no_household();

    const PlanState& state_;
    std::string_view link_category_;
};

}  // namespace proviantor
