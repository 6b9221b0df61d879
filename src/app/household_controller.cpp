// The overview's gauges and the household tab.

#include "app/household_controller.h"

#include "app/plan_changes.h"
#include "model/finite.h"
#include "model/plan_state.h"
#include "views/household_tab.h"
#include "views/overview_tab.h"

#include <QLayout>

#include <algorithm>

namespace proviantor {

HouseholdController::HouseholdController(PlanState& state, PlanChanges& changes, QWidget* overview_page,
                                         QWidget* household_page, QObject* parent)
    : QObject(parent), state_(state), changes_(changes) {
    overview_tab_ = new OverviewTab(state_, overview_page);
    overview_page->layout()->addWidget(overview_tab_);
    household_tab_ = new HouseholdTab(state_, household_page);
    household_page->layout()->addWidget(household_tab_);
    connect(household_tab_, &HouseholdTab::step_requested, this, &HouseholdController::step_group);
}

void HouseholdController::refresh_household_counts() {
    household_tab_->show_counts();
    household_tab_->refresh_group_summaries();
}

void HouseholdController::render_gauge() {
    overview_tab_->render_gauge();
    // Every change that the power-cut card follows (stock, water, calorie values, household, own
    // foods) also redraws the food gauge.
    overview_tab_->render_power_gauge();
    overview_tab_->render_balance();  // follows the same changes but calorie values
}

void HouseholdController::render_water_gauge() { overview_tab_->render_water_gauge(); }

void HouseholdController::resync_fixed_size_graphics() { overview_tab_->resync_fixed_size_graphics(); }

void HouseholdController::step_group(const QString& group, int step) {
    const std::string type_id = household_tab_->current_member_id(group);
    // No upper bound; a count as large as a double holds stays there on "+".
    const double before = state_.household_count(type_id);
    state_.set_household_count(type_id, std::max(finite_sum(before, step), 0.0));
    const auto count_text = [](double count) { return QString::number(count, 'f', 0); };
    if (!changes_.commit(QStringLiteral("Haushalt: ") + group + QLatin1Char(' ') + count_text(before) +
                         QStringLiteral(" → ") + count_text(state_.household_count(type_id))))
        return;
    household_tab_->set_count_label(group, state_.household_count(type_id));
    household_tab_->refresh_group_summaries();
    render_gauge();
    render_water_gauge();
    emit household_changed();
}

}  // namespace proviantor
