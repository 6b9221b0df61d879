// The overview's gauges and the household tab.

#include "proviantor_app.h"

namespace proviantor {

void ProviantorApp::_build_overview_tab(QWidget*) {}
void ProviantorApp::_build_household_tab(QWidget*) {}
void ProviantorApp::_refresh_household_counts() {}
void ProviantorApp::render_gauge() {}
void ProviantorApp::render_water_gauge() {}
void ProviantorApp::_resync_fixed_size_graphics() {}
void ProviantorApp::_step_group(const QString&, int) {}

}  // namespace proviantor
