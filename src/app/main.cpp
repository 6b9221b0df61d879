// Proviantor: plans a household's emergency stock of food and drinking water.

#include "app/command_line.h"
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

#include <cstdio>
#include <exception>

namespace {

int run(int argc, char* argv[]) {
    QApplication application(argc, argv);  // takes Qt's own options (-platform, -style, ...) out of argv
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

}  // namespace

int main(int argc, char* argv[]) {
    // Whatever escapes ends the program with a word, never with an abort.
    try {
        // --help, --version and a wrong call end here, before anything needs a display.
        if (const auto exit_code = proviantor::answer_command_line(argc, argv)) return *exit_code;
        proviantor::declare_dpi_awareness();
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Proviantor: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Proviantor: unbekannter Fehler\n");
    }
    return 1;
}
