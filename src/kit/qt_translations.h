#pragma once
// Qt's own texts (file dialogs, message box buttons, context menus of the entries) in German, as
// the rest of the program speaks.

namespace proviantor::kit {

// Loads Qt's German translations from the Qt installation and installs them in the application.
// Returns whether they were found; without them Qt's texts stay English.
bool install_german_qt_translations();

}  // namespace proviantor::kit
