#pragma once
// The settings dialog and what it changes: appearance, font size, scroll speed, rounding, the
// calorie values, and the plan's export, import and reset. What the window and the tabs must
// follow is reported by the signals.

#include "look/appearance_mode.h"
#include "model/number.h"

#include <QList>
#include <QObject>
#include <QString>

#include <string>

class QAction;

namespace proviantor {

namespace kit {
class Dialogs;
}  // namespace kit

class PlanState;
class Refusal;
class SettingsDialog;
class PlanChanges;

class SettingsController : public QObject {
    Q_OBJECT
public:
    // `window` is the main window: the parent of the dialog and of the boxes while it is closed.
    SettingsController(PlanState& state, QWidget* window, kit::Dialogs& dialogs, PlanChanges& changes,
                       Refusal& refusal, QObject* parent);

    SettingsDialog* settings_dialog() const { return settings_dialog_; }  // while it is open
    // Actions whose keys work in the dialog, too (it is modal): undo and redo.
    void set_dialog_actions(QList<QAction*> actions) { dialog_actions_ = std::move(actions); }
    // Where boxes go now: over the settings dialog while it is open, else over the main window.
    QWidget* dialog_parent() const;

    void open_settings();
    void close_settings();
    void on_appearance_change(AppearanceMode mode);
    void apply_font_scale(double scale);
    void apply_scroll_speed(double speed);
    void on_round_toggle(bool on);
    void export_data();
    void import_data();
    void reset_to_default();
    // After the plan was replaced (loaded again, imported, reset): its settings apply, and the
    // window and the open dialog show it.
    void show_replaced_state();

signals:
    // A new scaling applies to the main window: its size limits and the overview's fixed-size
    // graphics follow.
    void scale_applied();
    // A new appearance applies: the window's background and the list rows follow.
    void appearance_applied();
    // Rounding of the shopping amounts changed.
    void rounding_changed();
    // A food's calorie value changed: the gauges, its stock row and "Haltbarkeit" follow.
    void kcal_changed(const std::string& item_id);
    // Everything shown follows the state.
    void refresh_requested();
    // The plan was imported or reset: the notice offers to undo it (`what` says what was done).
    void destructive_done(const QString& what);

private:
    void build_kcal_list();
    void connect_settings_dialog();
    void commit_kcal(const std::string& item_id, Num value);
    void reset_kcal(const std::string& item_id);
    // Makes `state` the state, commits it as the step `step`, then applies and shows it (false:
    // it gave way to another program's change).
    bool replace_state(PlanState state, const QString& step);
    void reapply_state();

    PlanState& state_;
    QWidget* window_;
    kit::Dialogs& dialogs_;
    PlanChanges& changes_;
    Refusal& refusal_;
    SettingsDialog* settings_dialog_ = nullptr;
    QList<QAction*> dialog_actions_;
};

}  // namespace proviantor
