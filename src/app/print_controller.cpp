// The printed lists. Each print writes its PDF, shows where it went and opens it; a list with
// nothing to print says what to do first.

#include "app/print_controller.h"

#include "app/document_opener.h"
#include "app/path_qstring.h"
#include "app/print_notice.h"
#include "kit/dialogs.h"
#include "model/calculations.h"
#include "model/environment.h"
#include "model/plan_state.h"
#include "print/documents.h"
#include "print/plan_document.h"

#include <vector>

namespace proviantor {

namespace {

const QString PRINT_FAILED_TITLE = QStringLiteral("Drucken fehlgeschlagen");
const QString PRINT_FAILED_LEAD = QStringLiteral("PDF konnte nicht erstellt werden:");
const QString NO_STOCK_TEXT = QStringLiteral("Es sind noch keine Vorräte mit Menge eingetragen.");

}  // namespace

PrintController::PrintController(const PlanState& state, QWidget* window, kit::Dialogs& dialogs, PrintNotice& notice,
                                 QObject* parent)
    : QObject(parent), state_(state), window_(window), dialogs_(dialogs), print_notice_(notice) {
    // The notice's folder button arrives here. When no program opens the folder, the box gives its
    // path so it can be found by hand.
    connect(&notice, &PrintNotice::folder_requested, this, [this](const std::filesystem::path& folder) {
        if (!open_file(folder))
            dialogs_.information(window_, QStringLiteral("Ordner öffnen"),
                                 QStringLiteral("Kein Programm ließ sich starten, das den Ordner öffnet. Die "
                                                "PDF-Datei liegt im Ordner:\n") +
                                     path_qstring(folder));
    });
}

void PrintController::print_list() {
    std::vector<FoodItem> items;
    // Only ticked foods are kept; with none ticked, the hint is shown and no PDF is written.
    for (FoodItem& item : all_items(state_))
        if (state_.selected(item.id)) items.push_back(std::move(item));
    // The lambda captures items by reference; print_document calls it before this function
    // returns.
    print_document(items.empty(), QStringLiteral("Einkaufsliste"),
           QStringLiteral("Bitte zuerst Artikel in der Einkaufsliste ankreuzen."),
           [&] { return build_shopping_list_pdf(state_, items); });
}

void PrintController::print_stock_list() {
    std::vector<FoodItem> items;
    for (FoodItem& item : all_items(state_))
        if (item_stock(state_, item).value > 0) items.push_back(std::move(item));
    print_document(items.empty(), QStringLiteral("Vorhandene Vorräte"), NO_STOCK_TEXT,
           [&] { return build_stock_list_pdf(state_, items); });
}

void PrintController::print_eat_first_plan() {
    bool any_stock = false;
    // Only whether any stock exists is checked here; the plan itself is built from the whole state
    // with today's date.
    for (const FoodItem& item : all_items(state_)) any_stock = any_stock || item_stock(state_, item).value > 0;
    print_document(!any_stock, QStringLiteral("Verbrauchsplan"), NO_STOCK_TEXT, [&] { return build_plan_pdf(state_, today()); });
}

void PrintController::print_document(bool nothing_to_print, const QString& title, const QString& what_first,
                             const std::function<std::filesystem::path()>& build) {
    // With nothing to print, an information box titled like the list says what to do first, and no
    // file is written.
    if (nothing_to_print) {
        dialogs_.information(window_, title, what_first);
        return;
    }
    std::filesystem::path path;
    // Any std::exception thrown while building is shown with its own text under a fixed lead line;
    // nothing is opened or noted then.
    try {
        path = build();
    } catch (const std::exception& error) {
        dialogs_.error(window_, PRINT_FAILED_TITLE, PRINT_FAILED_LEAD + QLatin1Char('\n') + QString::fromUtf8(error.what()));
        return;
    }
    show_printed(path);
}

void PrintController::show_printed(const std::filesystem::path& file) {
    // The notice is shown before the viewer is started, so the path stays on screen even when no
    // viewer starts and the box repeats it.
    print_notice_.show_saved(file);
    if (!open_file(file))
        dialogs_.information(window_, QStringLiteral("Gespeichert"),
                             QStringLiteral("Die PDF-Datei ist gespeichert, aber kein Programm zum Anzeigen ließ sich "
                                            "starten:\n") + path_qstring(file));
}

}  // namespace proviantor
