// Best-before dates, the eat-first plan and its printout. Each operation stores into the state,
// saves through `save()`, then asks the tab to update.

#include "proviantor_app.h"

#include "best_before.h"
#include "best_before_tab.h"
#include "calculations.h"
#include "dialogs.h"
#include "document_opener.h"
#include "plan_document.h"

#include <QMainWindow>

namespace proviantor {

void ProviantorApp::_build_best_before_tab(QWidget* parent) {
    best_before_tab = new BestBeforeTab(state_, parent);
    connect(best_before_tab, &BestBeforeTab::date_committed, this, &ProviantorApp::set_best_before);
    connect(best_before_tab, &BestBeforeTab::print_requested, this, &ProviantorApp::print_verbrauchsplan);
    connect(best_before_tab, &BestBeforeTab::household_requested, this, &ProviantorApp::_goto_household_tab);
}

void ProviantorApp::render_best_before() {
    if (best_before_tab) best_before_tab->refresh();
}

void ProviantorApp::set_best_before(const std::string& item_id, const QString& text) {
    const DateEntry entry = parse_date_entry(text.toStdString());
    if (entry.kind == DateEntry::Invalid) {
        // Refused: the field shows the stored date again before the message takes the focus.
        best_before_tab->show_stored_date(item_id);
        dialogs_.warning(root, QStringLiteral("Ungültiges Datum"),
                         QStringLiteral("„") + text.trimmed() +
                             QStringLiteral("“ ist kein gültiges Datum.\nBitte so eingeben: 31.12.2027, 12.2027 "
                                            "(Monatsende) oder 2027-12-31. Ein leeres Feld entfernt das Datum."));
        return;
    }
    if (entry.kind == DateEntry::Valid) {
        state_.set_best_before_text(item_id, iso_date_text(entry.date));
    } else if (parse_iso_date(state_.best_before_text(item_id))) {
        // An entry that is no date was never shown, so an empty field leaves it as it is.
        state_.remove_best_before(item_id);
    }
    save();
    best_before_tab->redraw_food(item_id);
}

void ProviantorApp::print_verbrauchsplan() {
    bool any_stock = false;
    for (const FoodItem& item : all_items(state_)) any_stock = any_stock || item_stock(state_, item).value > 0;
    if (!any_stock) {
        dialogs_.information(root, QStringLiteral("Verbrauchsplan"),
                             QStringLiteral("Es sind noch keine Vorräte mit Menge eingetragen."));
        return;
    }
    std::filesystem::path path;
    try {
        path = build_plan_pdf(state_, today());
    } catch (const std::exception& error) {
        dialogs_.error(root, QStringLiteral("Drucken fehlgeschlagen"),
                       QStringLiteral("PDF konnte nicht erstellt werden:\n") + QString::fromUtf8(error.what()));
        return;
    }
    _show_printed(path);
}

}  // namespace proviantor
