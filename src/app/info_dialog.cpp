/*
 * Shows one fixed help text in a read-only text box between a heading and a single button that
 * accepts the dialog. The text lives in a function-local static, built on the first call to
 * `text()` and returned by reference, so it can be read without opening the dialog. The outer
 * layout holds three inner layouts: heading, text and button. Each inner layout carries its own
 * margins, and only the text's layout stretches. The dialog blocks the whole application while it
 * is open.
 */
#include "app/info_dialog.h"

#include "kit/button.h"
#include "kit/label.h"
#include "kit/layout_units.h"
#include "kit/page_scroll_area.h"
#include "kit/text_box.h"
#include "look/palette.h"

#include <QVBoxLayout>

namespace proviantor {

// Static, so the text can be read without a dialog instance. The string is built once and the same
// object is handed out on every call.
const QString& InfoDialog::text() {
    static const QString text = QStringLiteral(
        "Der Proviantor hilft dir, deinen Lebensmittelvorrat im Blick zu behalten und eine auf deinen Haushalt "
        "zugeschnittene Einkaufsliste zu erstellen. Die App hat fünf Hauptreiter:\n\n"
        "ÜBERSICHT\n"
        "Zeigt sofort, wie lange deine Vorräte reichen: den Vorratsverbrauchszeitraum (wie viele Tage deine Vorräte "
        "– basierend auf ihrem Kaloriengehalt – für deinen Haushalt reichen würden), den "
        "Trinkwasserverbrauchszeitraum (dasselbe für dein gelagertes Trinkwasser), wie lange sie bei Stromausfall "
        "ohne Kochen reichen und wie ausgewogen sie nach der Checkliste für 10 Tage sind.\n\n"
        "HAUSHALT EINSTELLEN\n"
        "Hier stellst du deinen Haushalt zusammen: Übergruppe wählen, dann per Dropdown die genaue "
        "Alters-/Geschlechtsklasse und Anzahl. Wirkt sich sofort auf die Grafiken in der Übersicht und auf die "
        "Einkaufsliste aus.\n\n"
        "VORHANDENE VORRÄTE\n"
        "Hier trägst du ein, was bereits zuhause vorhanden ist – durchsuchbar und nach Kategorien filterbar. Die "
        "Maßeinheit (g/kg bzw. ml/l) lässt sich pro Lebensmittel per Klick auf den Einheiten-Knopf umschalten. Über "
        "„Drucken (A4)“ lässt sich die aktuelle Vorratsliste jederzeit als PDF ausgeben.\n\n"
        "EINKAUFSLISTE\n"
        "Berechnet automatisch, wie viel von jedem Lebensmittel für deinen Haushalt und den gewählten Zeitraum (in "
        "Wochen) noch fehlt – abzüglich dessen, was schon vorhanden ist. Trinkwasser wird inklusive des "
        "zusätzlichen Kochwassers für Reis, Nudeln, Hülsenfrüchte & Co. berechnet. Häkchen setzen, drucken "
        "(A4-PDF), fertig.\n\n"
        "HALTBARKEIT\n"
        "Hier trägst du ein, bis wann deine Vorräte mindestens haltbar sind. Der Verbrauchsplan zeigt, was der "
        "Haushalt zuerst essen sollte, damit nichts abläuft – mit einer Vorschau auf die nächsten 24 Monate. Über "
        "„Drucken (A4)“ lässt er sich als PDF ausgeben.\n\n"
        "EINSTELLUNGEN (Zahnrad)\n"
        "Erscheinungsbild (Hell/Dunkel/System), Schriftgröße, Kalorienwerte pro Lebensmittel, Rundung der Mengen, "
        "Datensicherung (Speichern, Exportieren/Importieren als Datei zum Weitergeben an andere), Zurücksetzen auf "
        "den Ausgangszustand.\n\n"
        "TASTENKÜRZEL\n"
        "Strg+Z macht die letzte Änderung rückgängig, Strg+Umschalt+Z oder Strg+Y stellt sie wieder her (in einem "
        "Eingabefeld zuerst das Getippte). Strg+S speichert, Strg+P druckt die Liste des Reiters, Strg+F sucht, "
        "Strg+N legt ein eigenes Lebensmittel an, Strg+, öffnet die Einstellungen, Strg+Tab und Alt+1 bis Alt+5 "
        "wechseln den Reiter, F1 zeigt diese Hilfe.\n\n"
        "Alle Daten bleiben ausschließlich lokal auf diesem Computer gespeichert, es ist kein Internet oder Browser "
        "nötig.");
    return text;
}

InfoDialog::InfoDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Über den Proviantor"));
    // Application-modal blocks input to every window of the program, not only the parent, until
    // the dialog closes.
    setWindowModality(Qt::ApplicationModal);

    auto* layout = kit::bare_layout<QVBoxLayout>(this);

    auto* heading = new kit::Label(QStringLiteral("ⓘ Über den Proviantor"), this);
    heading->set_font_size(17).set_bold(true);
    // Each part gets its own inner layout so that it can have its own margins while the outer
    // layout stays bare.
    auto* heading_box = new QVBoxLayout;
    kit::set_unit_margins(heading_box, 20, 18, 20, 10);
    heading_box->addWidget(heading);
    layout->addLayout(heading_box);

    text_ = new kit::TextBox(this);
    text_->set_corner_radius(10);
    text_->setPlainText(text());
    // Read-only: the text can still be selected and scrolled, but not edited.
    text_->setReadOnly(true);
    // The box has no visible label of its own, so this name is what assistive tools announce for
    // it.
    text_->setAccessibleName(QStringLiteral("Über den Proviantor"));
    auto* text_box = new QVBoxLayout;
    kit::set_unit_margins(text_box, 20, 0, 20, 10);
    text_box->addWidget(text_);
    // Stretch factor 1: when the dialog grows, all the extra height goes to the text. The heading
    // and the button keep their natural height.
    layout->addLayout(text_box, 1);

    auto* done = new kit::Button(QStringLiteral("Verstanden"), this);
    done->set_corner_radius(8).set_fg_color(kit::Color(palette::ACCENT)).set_hover_color(kit::Color(palette::ACCENT_HOVER));
    done->setDefault(true);  // Return closes the dialog, as Escape does
    // Accepting closes the dialog, whichever of Return or the click caused it.
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    auto* button_box = new QVBoxLayout;
    kit::set_unit_margins(button_box, 0, 0, 0, 16);
    // Centred alignment keeps the button at its own width instead of spreading it across the row.
    button_box->addWidget(done, 0, Qt::AlignHCenter);
    layout->addLayout(button_box);
    kit::resize_dialog(this, QSize(560, 620));
}

}  // namespace proviantor
