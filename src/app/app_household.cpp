// The overview's gauges and the household tab.

#include "proviantor_app.h"

#include "finite.h"
#include "household_tab.h"
#include "overview_tab.h"
#include "reminder_bar.h"
#include "stock_tab.h"
#include "tab_view.h"

#include <QVBoxLayout>

#include <algorithm>

namespace proviantor {

void ProviantorApp::_build_overview_tab(QWidget* parent) {
    overview_tab = new OverviewTab(state_, parent);
    parent->layout()->addWidget(overview_tab);
    connect(overview_tab, &OverviewTab::household_requested, this, &ProviantorApp::_goto_household_tab);
    connect(overview_tab->reminder_bar, &ReminderBar::open_requested, this,
            [this] { show_page(Page::BestBefore); });
}

void ProviantorApp::_build_household_tab(QWidget* parent) {
    household_tab = new HouseholdTab(state_, parent);
    parent->layout()->addWidget(household_tab);
    connect(household_tab, &HouseholdTab::step_requested, this, &ProviantorApp::_step_group);
}

void ProviantorApp::_refresh_household_counts() {
    household_tab->show_counts();
    household_tab->_refresh_group_summaries();
}

void ProviantorApp::render_gauge() {
    overview_tab->render_gauge();
    // Every change that the power-cut card follows (stock, water, calorie values, household, own
    // foods) also redraws the food gauge.
    overview_tab->render_power_gauge();
}

void ProviantorApp::render_water_gauge() { overview_tab->render_water_gauge(); }

void ProviantorApp::_resync_fixed_size_graphics() {
    overview_tab->_resync_fixed_size_graphics();
}

void ProviantorApp::_step_group(const QString& group, int step) {
    const std::string type_id = household_tab->_current_member_id(group);
    // No upper bound; a count as large as a double holds stays there on "+".
    state_.set_household_count(type_id, std::max(finite_sum(state_.household_count(type_id), step), 0.0));
    household_tab->set_count_label(group, state_.household_count(type_id));
    save();
    household_tab->_refresh_group_summaries();
    render_gauge();
    render_water_gauge();
    _update_all_einkauf_hints();
    if (stock_tab) stock_tab->rows().redraw_all();  // the states of the stock
    render_best_before();
}

}  // namespace proviantor
