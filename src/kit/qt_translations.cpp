#include "kit/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace proviantor::kit {

bool install_german_qt_translations() {
    if (!QCoreApplication::instance()) return false;
    // The program is German whatever the system's language is, so German is loaded, not the
    // system locale's translation.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace proviantor::kit
