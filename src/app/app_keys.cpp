// The program's keyboard shortcuts: window actions with the desktop's standard keys where Qt has
// one, named in the tooltips of the controls that do the same.

#include "app/proviantor_app.h"

#include "app/field_undo_first.h"

#include "app/top_bar.h"
#include "kit/button.h"
#include "kit/dialogs.h"
#include "kit/entry.h"
#include "kit/tab_view.h"
#include "views/shopping_tab.h"
#include "views/stock_tab.h"
#include "views/summary_fold.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>

#include <functional>

namespace proviantor {

namespace {

// The keys as a German keyboard labels them ("Strg+S", "Strg+Bild ab").
QString german_keys(const QKeySequence& keys) {
    // PortableText yields Qt's untranslated key names regardless of the system language, so the
    // fixed English words replaced below are always the ones found. For example, Ctrl+Shift+PgDown
    // becomes "Strg+Umschalt+Bild ab".
    QString text = keys.toString(QKeySequence::PortableText);
    text.replace(QStringLiteral("Ctrl"), QStringLiteral("Strg"));
    text.replace(QStringLiteral("Shift"), QStringLiteral("Umschalt"));
    text.replace(QStringLiteral("PgDown"), QStringLiteral("Bild ab"));
    text.replace(QStringLiteral("PgUp"), QStringLiteral("Bild auf"));
    return text;
}

// The standard keys of `standard` (which differ between desktops), then `own` where they lack it.
QList<QKeySequence> keys_of(QKeySequence::StandardKey standard, const QList<QKeySequence>& own) {
    // keyBindings gives the desktop's bindings for the standard key, which may be an empty list.
    // The own keys are appended only where missing, so the desktop's binding stays first. For
    // example, if Save is bound to [Ctrl+S], adding {Ctrl+S} leaves [Ctrl+S].
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (const QKeySequence& key : own)
        if (!keys.contains(key)) keys << key;
    return keys;
}

// Builds a tooltip such as "Speichern (Strg+S)". It names only the key passed in, not any further
// desktop bindings the action may have.
QString with_keys(const QString& text, const QKeySequence& keys) {
    return text + QStringLiteral(" (") + german_keys(keys) + QLatin1Char(')');
}

}  // namespace

void ProviantorApp::install_shortcuts() {
    // Each action is parented to root and added to it, so it is deleted with the window. With the
    // default window context, its shortcuts fire wherever the focus is inside the window. The
    // action is returned so that undo and redo can be handed on below.
    auto add = [this](const QString& name, const QList<QKeySequence>& keys, std::function<void()> run) {
        auto* action = new QAction(name, root);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, std::move(run));
        root->addAction(action);
        return action;
    };
    // These keys are the fallbacks passed to keys_of and also the keys named in the tooltips
    // below. keys_of always keeps them in the list, so a tooltip never names a key the action
    // ignores.
    const QKeySequence save(Qt::CTRL | Qt::Key_S), print(Qt::CTRL | Qt::Key_P), find(Qt::CTRL | Qt::Key_F),
        new_food(Qt::CTRL | Qt::Key_N), settings(Qt::CTRL | Qt::Key_Comma), info(Qt::Key_F1);

    add(QStringLiteral("Speichern"), keys_of(QKeySequence::Save, {save}), [this] { files_->manual_save(); });
    add(QStringLiteral("Liste drucken"), keys_of(QKeySequence::Print, {print}), [this] { print_current_list(); });
    add(QStringLiteral("Suchen"), keys_of(QKeySequence::Find, {find}), [this] { focus_search(); });
    add(QStringLiteral("Neues Lebensmittel"), keys_of(QKeySequence::New, {new_food}),
        [this] { lists_->open_add_item_dialog(); });
    // Both close the window as its close button does (saving first).
    add(QStringLiteral("Beenden"), keys_of(QKeySequence::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}),
        [this] { root->close(); });
    add(QStringLiteral("Fenster schließen"), keys_of(QKeySequence::Close, {QKeySequence(Qt::CTRL | Qt::Key_W)}),
        [this] { root->close(); });
    add(QStringLiteral("Nächster Reiter"),
        keys_of(QKeySequence::NextChild, {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}),
        [this] { step_tab(+1); });
    // Qt may report Tab pressed with Shift as Key_Backtab, so both forms are listed to catch the
    // combination either way.
    add(QStringLiteral("Vorheriger Reiter"),
        keys_of(QKeySequence::PreviousChild,
                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                 QKeySequence(Qt::CTRL | Qt::Key_PageUp)}),
        [this] { step_tab(-1); });
    // Alt+1 to Alt+9: the tab of that number, as far as there are tabs.
    for (int number = 1; number <= 9; ++number)
        add(QStringLiteral("Reiter %1").arg(number), {QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + number))},
            [this, number] {
                // The shortcut's number counts from 1 and the tab index from 0. Alt+3 selects
                // index 2, and does nothing while there are fewer than three tabs.
                if (number <= outer_tabs->count()) outer_tabs->set_current_index(number - 1);
            });
    add(QStringLiteral("Einstellungen"), keys_of(QKeySequence::Preferences, {settings}), [this] { settings_->open_settings(); });
    // Undo and redo also in the settings dialog (modal: the window's own keys do not reach it).
    QAction* undo = add(QStringLiteral("Rückgängig"), keys_of(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}),
                        [this] { changes_->undo(); });
    QAction* redo = add(QStringLiteral("Wiederherstellen"),
                        keys_of(QKeySequence::Redo,
                                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}),
                        [this] { changes_->redo(); });
    // The settings dialog gets these same two action objects, so the same keys run changes_ undo
    // and redo there as well.
    settings_->set_dialog_actions({undo, redo});
    // The filter is installed on the whole application and parented to this object, so it is
    // removed together with it.
    qApp->installEventFilter(new FieldUndoFirst(this));
    add(QStringLiteral("Über den Proviantor"), keys_of(QKeySequence::HelpContents, {info}), [this] { open_info(); });

    // Each tooltip names the own key from above, which keys_of guaranteed is among the action's
    // shortcuts.
    top_bar->save_button()->setToolTip(with_keys(QStringLiteral("Speichern"), save));
    top_bar->info_button()->setToolTip(with_keys(QStringLiteral("Über den Proviantor"), info));
    top_bar->settings_button()->setToolTip(with_keys(QStringLiteral("Einstellungen"), settings));
    // Both list tabs have their own print and add buttons. One shortcut serves whichever tab is
    // current, so both buttons get the same tooltip.
    for (kit::Button* button : {stock_tab->print_button, shopping_tab->print_button})
        button->setToolTip(with_keys(QStringLiteral("Liste drucken"), print));
    for (kit::Button* button : {stock_tab->add_button, shopping_tab->add_button}) {
        button->setAccessibleName(QStringLiteral("Neues Lebensmittel"));
        button->setToolTip(with_keys(QStringLiteral("Neues Lebensmittel"), new_food));
    }
    // The two search fields share one tooltip but get different accessible names, so an assistive
    // tool can tell them apart.
    stock_tab->search_entry->setAccessibleName(QStringLiteral("Suche in Vorräten"));
    shopping_tab->search_entry->setAccessibleName(QStringLiteral("Suche in der Einkaufsliste"));
    for (kit::Entry* entry : {stock_tab->search_entry, shopping_tab->search_entry})
        entry->setToolTip(with_keys(QStringLiteral("Suchen"), find));
}

void ProviantorApp::step_tab(int step) {
    const int count = outer_tabs->count();
    // Without this check, the modulo below would divide by zero when there are no tabs.
    if (count == 0) return;
    // In C++ a negative remainder stays negative, so count is added before the second modulo. With
    // 4 tabs, index 0 and step -1: (0-1)%4 is -1, plus 4 is 3, and 3%4 is 3, so the selection
    // wraps to the last tab.
    outer_tabs->set_current_index(((outer_tabs->current_index() + step) % count + count) % count);
}

void ProviantorApp::print_current_list() {
    // Each list page returns straight from its case. Only the pages without a list reach the
    // message below.
    switch (current_page()) {
    case Page::Stock:
        return printing_->print_stock_list();
    case Page::Shopping:
        return printing_->print_list();
    case Page::BestBefore:
        return printing_->print_eat_first_plan();
    case Page::Overview:
    case Page::Household:
        break;
    }
    // A tab without a list has nothing to print: say where printing is.
    dialogs_.information(root, QStringLiteral("Drucken"),
                         QStringLiteral("Auf diesem Reiter gibt es nichts zu drucken. Gedruckt werden die Listen der "
                                        "Reiter „%1“, „%2“ und „%3“.")
                             .arg(TAB_STOCK, TAB_SHOPPING, TAB_BEST_BEFORE));
}

void ProviantorApp::focus_search() {
    const Page page = current_page();
    // Only the stock and shopping pages have a search field. On any other page the shortcut does
    // nothing.
    kit::Entry* search = page == Page::Stock      ? stock_tab->search_entry
                         : page == Page::Shopping ? shopping_tab->search_entry
                                                  : nullptr;
    if (!search) return;
    // Where the tools are folded away at large type, the search comes back first.
    if (page == Page::Shopping) shopping_tab->summary_fold->expand();
    // Selecting the old text after taking focus lets the first keystroke replace the previous
    // search.
    search->setFocus(Qt::ShortcutFocusReason);
    search->selectAll();
}

}  // namespace proviantor
