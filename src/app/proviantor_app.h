#pragma once
// The coordinator: owns the main window's content, the one PlanState, the tabs and the dialogs,
// and offers the operations that change the state. Views never change the state themselves: they
// read it through a const reference and report what the user did through signals, which the app
// connects to its operations; each operation stores, saves (`save`) and asks the views concerned
// to update.

#include "plan_state.h"

#include <QObject>
#include <QPixmap>

#include <filesystem>

class QCloseEvent;
class QMainWindow;

namespace proviantor {

namespace kit {
class Dialogs;
class Label;
class TabView;
}  // namespace kit

class TopBar;

class ProviantorApp : public QObject {
    Q_OBJECT
public:
    // The tabs, in their order.
    static inline const QString TAB_OVERVIEW = QStringLiteral("Übersicht");
    static inline const QString TAB_HOUSEHOLD = QStringLiteral("Haushalt einstellen");
    static inline const QString TAB_STOCK = QStringLiteral("Vorhandene Vorräte");
    static inline const QString TAB_SHOPPING = QStringLiteral("Einkaufsliste");

    // Builds everything into `root` (which becomes the app's parent); the event loop is not yet
    // running when it returns.
    ProviantorApp(QMainWindow* root, kit::Dialogs& dialogs);

    const PlanState& state() const { return state_; }
    kit::Dialogs& dialogs() const { return dialogs_; }

    // Writes the state file. On failure "Speichern fehlgeschlagen" is shown once until a write
    // succeeds again (with `always_report`, every time). Every operation saves through here.
    bool save(bool always_report = false);

    void refresh_all();
    void manual_save();
    void open_info();
    void open_settings();
    void _goto_household_tab();
    void _sync_root_bg();
    void _reset_maxsize_to_screen();

    // The shell's widgets, for views and tests.
    QMainWindow* root;
    TopBar* top_bar = nullptr;
    kit::TabView* outer_tabs = nullptr;
    kit::Label* save_status_lbl = nullptr;

    static constexpr int SAVE_STATUS_MS = 3000;
    static constexpr int SHORTCUT_QUESTION_MS = 600;
    static constexpr int MAXIMIZE_CHECK_MS = 500;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void on_close(QCloseEvent* event);
    void _set_window_icon();
    void _start_maximized();
    void _apply_maximized();
    void _cover_screen();
    void _maybe_offer_desktop_shortcut();
    void _ask_desktop_shortcut();
    void _build_topbar(QWidget* content);
    void _build_tabs(QWidget* content);
    void _build_overview_tab(QWidget* parent);
    void _build_household_tab(QWidget* parent);
    void _build_auswahl_tab(QWidget* parent);
    void _build_einkauf_tab(QWidget* parent);
    void _install_appearance_autocorrect();
    void _on_system_appearance_change(const QString& mode);

    kit::Dialogs& dialogs_;
    PlanState state_;
    std::filesystem::path icon_png_;
    QPixmap window_icon_;  // kept for the life of the window, which goes on showing it
    bool save_failure_shown_ = false;
};

}  // namespace proviantor
