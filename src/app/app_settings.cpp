// The settings dialog, the calorie values, export, import and reset.

#include "proviantor_app.h"

namespace proviantor {

void ProviantorApp::open_settings() {}
void ProviantorApp::_close_settings() {}
void ProviantorApp::_on_appearance_change(const QString&) {}
void ProviantorApp::apply_font_scale(double) {}
void ProviantorApp::apply_scroll_speed(double) {}
void ProviantorApp::on_round_toggle(bool) {}
void ProviantorApp::export_data() {}
void ProviantorApp::import_data() {}
void ProviantorApp::reset_to_default() {}

}  // namespace proviantor
