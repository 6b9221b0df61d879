#pragma once
// The overview's card "Bei Stromausfall (ohne Kochen)": how many days the foods that need no
// cooking last the household, as a figure and a bar in the food gauge's colours, and how much water
// cooking the other foods takes and how long the drinking water lasts after that.

#include "kit/frame.h"
#include "model/plan_state.h"
#include "views/overview_parts.h"

namespace proviantor {

class PowerCutCard : public kit::Card {
    Q_OBJECT
public:
    PowerCutCard(const PlanState& state, QWidget* parent);

    // Redraws figure, bar and both lines from the state.
    void render();

    GaugeLine gauge{};                        // the days without cooking; the overview sizes its bar
    kit::Label* days_note_lbl = nullptr;      // the days in words, or the hint; a click goes to the household
    kit::Label* water_note_lbl = nullptr;     // the cooking water and the drinking water after it

    static constexpr double SCALE_DAYS = 90;  // as the food gauge

signals:
    void household_requested();

private:
    const PlanState& state_;
};

}  // namespace proviantor
