// The stock and shopping lists, the user's own foods and the printed lists.

#include "proviantor_app.h"

#include "row_palette.h"

namespace proviantor {

void ProviantorApp::_build_auswahl_tab(QWidget*) {}
void ProviantorApp::_build_einkauf_tab(QWidget*) {}
void ProviantorApp::render_vorraete_list() {}
void ProviantorApp::render_einkauf_list() {}
void ProviantorApp::set_stock(const std::string&, double) {}
void ProviantorApp::_toggle_unit_vorraete(const std::string&) {}
void ProviantorApp::_update_vorraete_row_display(const std::string&) {}
void ProviantorApp::set_weeks(const QString&) {}
void ProviantorApp::_update_all_einkauf_hints() {}
void ProviantorApp::toggle_selected(const std::string&, bool, bool) {}
void ProviantorApp::set_shop_qty(const std::string&, double) {}
void ProviantorApp::_update_einkauf_row_display(const std::string&, bool) {}
void ProviantorApp::_toggle_unit_einkauf(const std::string&) {}
void ProviantorApp::_sync_select_all_checkbox() {}
void ProviantorApp::_on_select_all_toggle() {}
void ProviantorApp::open_add_item_dialog() {}
void ProviantorApp::delete_custom_item(const std::string&) {}
void ProviantorApp::_recolor_all_rows(const kit::RowPalette&) {}
void ProviantorApp::print_list() {}
void ProviantorApp::print_vorraete_list() {}

}  // namespace proviantor
