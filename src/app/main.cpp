// Proviantor: plans a household's emergency stock of food and drinking water.

#include "app/platform.h"
#include "app/proviantor_app.h"
#include "app/single_instance.h"
#include "kit/dialogs.h"
#include "kit/theme.h"
#include "model/state_file.h"
#include "print/font_warm_up.h"

#include <QApplication>
#include <QMainWindow>
#include <QThreadPool>
#include <QTimer>

int main(int argc, char* argv[]) {
    proviantor::_declare_dpi_awareness();
    QApplication application(argc, argv);  // the program reads no command-line arguments
    QGuiApplication::setDesktopFileName(QStringLiteral("proviantor"));  // matches the installed desktop entry
    QApplication::setApplicationName(QStringLiteral("Proviantor"));
    proviantor::kit::init_application();
    proviantor::kit::QtDialogs dialogs;
    // One program per data folder: a second start brings the running window to the front.
    proviantor::SingleInstance instance(proviantor::STATE_DIR(), dialogs);
    if (instance.acquire() == proviantor::SingleInstance::Start::Quit) return 0;
    auto* root = new QMainWindow;
    root->setAttribute(Qt::WA_DeleteOnClose);  // closing ends the event loop and the program
    new proviantor::ProviantorApp(root, dialogs, &instance);  // a child of the window, gone with it
    QObject::connect(&instance, &proviantor::SingleInstance::activation_requested, root,
                     [root] { proviantor::bring_to_front(root); });
    // Once the window is shown, the fonts of the printed lists are set up off the event thread.
    QTimer::singleShot(0, [] { QThreadPool::globalInstance()->start(proviantor::warm_up_print_fonts); });
    return QApplication::exec();
}
