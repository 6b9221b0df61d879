// The settings dialog, the calorie values, export, import and reset.

#include "app/path_qstring.h"
#include "app/settings_controller.h"

#include "app/read_problem_text.h"
#include "app/refusal.h"
#include "app/plan_changes.h"
#include "app/step_names.h"
#include "kit/constants.h"
#include "kit/dialogs.h"
#include "kit/gentle_scrollable_frame.h"
#include "kit/theme.h"
#include "model/bounds.h"
#include "model/calculations.h"
#include "model/file_reading.h"
#include "model/json_reader.h"
#include "model/json_text.h"
#include "model/plan_state.h"
#include "model/state_file.h"
#include "settings/kcal_list.h"
#include "settings/settings_dialog.h"
#include "views/list_texts.h"

#include <QApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace proviantor {

namespace {

// The same file filter serves the export and the import dialogs.
const kit::FileType JSON_FILE{QStringLiteral("JSON-Datei"), QStringLiteral("*.json")};
const QString IMPORT_FAILED = QStringLiteral("Import fehlgeschlagen");

// Typed scales are clamped into [0.7, twice the baseline], and scroll speeds into [0.3, 3.0].
constexpr double FONT_SCALE_MIN = 0.7;
constexpr double FONT_SCALE_MAX = 2 * kit::FONT_SCALE_BASELINE;
constexpr double SCROLL_SPEED_MIN = 0.3;
constexpr double SCROLL_SPEED_MAX = 3.0;

std::filesystem::path to_path(const QString& path) { return qstring_path(path); }

// The JSON value of an import file, or the text that says why it could not be read.
struct ImportRead {
    // Exactly one of the two is set: value when the file parsed, error otherwise.
    std::optional<Json> value;
    QString error;
};

// Works in two stages. Read failures (missing, not regular, too large, a system error) are worded
// from read_problem. A parse failure leaves its position in problem.syntax, and the kind is set by
// hand so the message names the line and column. Only the JSON syntax is checked here; whether it
// forms a plan is left to merge_state.
ImportRead read_import_file(const QString& path) {
    FileRead read = read_regular_file(to_path(path));
    if (!read) return {std::nullopt, read_problem_text(read_problem(read))};
    StateProblem problem;
    std::optional<Json> value = parse_json_text(read.text, &problem.syntax);
    if (!value) {
        problem.kind = StateProblem::Kind::Syntax;
        return {std::nullopt, read_problem_text(problem)};
    }
    return {std::move(value), {}};
}

// The busy cursor on the main window for as long as it lives, shown before the work begins.
class BusyCursor {
public:
    explicit BusyCursor(QWidget* window) : window_(window) {
        window_->setCursor(Qt::WaitCursor);
        // The events run here exclude user input, so the wait cursor is painted before the
        // blocking work starts and no click is handled in between.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The cursor is restored on every way out of the owning scope, including early returns.
    ~BusyCursor() { window_->unsetCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    QWidget* window_;
};

}  // namespace

SettingsController::SettingsController(PlanState& state, QWidget* window, kit::Dialogs& dialogs,
                                       PlanChanges& changes, Refusal& refusal, QObject* parent)
    : QObject(parent), state_(state), window_(window), dialogs_(dialogs), changes_(changes), refusal_(refusal) {}

void SettingsController::open_settings() {
    // Only one dialog exists at a time; asking again brings the open one to the front.
    if (settings_dialog_) {
        settings_dialog_->raise();
        settings_dialog_->activateWindow();
        return;
    }
    // The dialog is drawn at the user's scale, the one the window has: opening it changes nothing behind it.
    settings_dialog_ = new SettingsDialog(window_, state_);
    settings_dialog_->addActions(dialog_actions_);
    connect_settings_dialog();
    // The calorie rows are built after the signals are connected and before the dialog is shown.
    build_kcal_list();
    settings_dialog_->show();
}

void SettingsController::connect_settings_dialog() {
    SettingsDialog* dialog = settings_dialog_;
    connect(dialog, &SettingsDialog::close_requested, this, &SettingsController::close_settings);
    connect(dialog, &SettingsDialog::appearance_chosen, this, &SettingsController::on_appearance_change);
    connect(dialog, &SettingsDialog::font_scale_chosen, this, &SettingsController::apply_font_scale);
    connect(dialog, &SettingsDialog::scroll_speed_chosen, this, &SettingsController::apply_scroll_speed);
    connect(dialog, &SettingsDialog::round_toggled, this, &SettingsController::on_round_toggle);
    connect(dialog, &SettingsDialog::export_requested, this, &SettingsController::export_data);
    connect(dialog, &SettingsDialog::import_requested, this, &SettingsController::import_data);
    connect(dialog, &SettingsDialog::reset_requested, this, &SettingsController::reset_to_default);
    connect(dialog->kcal_list(), &KcalList::committed, this, &SettingsController::commit_kcal);
    connect(dialog->kcal_list(), &KcalList::reset_requested, this, &SettingsController::reset_kcal);
    // Calorie values carry no unit, so the box names only the bound.
    connect(dialog->kcal_list(), &KcalList::refused, this, [this] { refusal_.over_bound(Bound::Kcal); });
}

void SettingsController::close_settings() {
    if (SettingsDialog* dialog = settings_dialog_) {
        // The pointer is cleared before the focus is dropped. Anything the last field's commit
        // sets off, such as apply_font_scale or build_kcal_list, then no longer treats the dialog
        // as open.
        settings_dialog_ = nullptr;
        // The focused calorie field applies what it shows before its dialog goes.
        if (QWidget* focus = QApplication::focusWidget(); focus && dialog->isAncestorOf(focus)) focus->clearFocus();
        dialog->hide();
        // Deleted later, not at once, so the dialog is not destroyed while its own close_requested
        // signal is still being delivered.
        dialog->deleteLater();
    }
    // The scaling is applied on every close. This picks up any font scale that apply_font_scale
    // only stored while the dialog was open.
    kit::Theme::instance().set_scaling(state_.font_scale());
    emit scale_applied();
    emit refresh_requested();
}

void SettingsController::on_appearance_change(AppearanceMode mode) {
    // The wait cursor stays for the whole change: the theme switch, the save and the rebuild of
    // the rows.
    const BusyCursor busy(window_);
    state_.set_appearance_mode(mode);
    kit::Theme::instance().set_appearance_mode(mode);
    // If the quiet commit fails, nothing is signalled and the dialog is not updated.
    if (!changes_.commit_quietly()) return;
    emit appearance_applied();
    if (settings_dialog_) settings_dialog_->show_appearance(mode);
    // Plain rows do not follow a mode change by themselves.
    if (settings_dialog_) build_kcal_list();
}

void SettingsController::apply_font_scale(double scale) {
    // NaN or infinity is dropped before clamping, since std::clamp returns NaN unchanged.
    if (!std::isfinite(scale)) return;
    state_.set_font_scale(std::clamp(scale, FONT_SCALE_MIN, FONT_SCALE_MAX));
    if (!changes_.commit_quietly()) return;
    if (settings_dialog_) return;  // applied when the dialog closes
    kit::Theme::instance().set_scaling(state_.font_scale());
    emit scale_applied();
}

void SettingsController::apply_scroll_speed(double speed) {
    if (!std::isfinite(speed)) return;
    // For example, 5.0 becomes 3.0 and 0.1 becomes 0.3.
    const double clamped = std::clamp(speed, SCROLL_SPEED_MIN, SCROLL_SPEED_MAX);
    state_.set_scroll_speed(clamped);
    // Unlike the font scale, the speed takes effect at once, even while the dialog is open.
    kit::GentleScrollableFrame::scroll_multiplier = clamped;
    // The result is ignored: the multiplier stays in force whether or not the save succeeded.
    changes_.commit_quietly();
}

void SettingsController::on_round_toggle(bool on) {
    state_.set_round_qty(on);
    // A named commit makes the toggle a step in the undo history; rounding_changed is sent only
    // when the commit succeeds.
    if (!changes_.commit(on ? QStringLiteral("Einkaufsmengen runden") : QStringLiteral("Einkaufsmengen nicht runden")))
        return;
    emit rounding_changed();
}

void SettingsController::build_kcal_list() {
    if (settings_dialog_) settings_dialog_->kcal_list()->rebuild();
}

void SettingsController::commit_kcal(const std::string& item_id, Num value) {
    // Ignores the commit a field repeats while a refusal box has its focus.
    if (refusal_.active()) return;
    const auto item = get_item(state_, item_id);
    // The old calorie text is taken before the override is stored, so the step name can show the
    // old and the new value. An unknown id still stores the override, and the step is then named
    // plainly "Kalorien".
    const QString before = item ? calorie_text(state_, *item) : QString();
    state_.set_kcal_override(item_id, value);
    const QString step = item ? value_step(QStringLiteral("Kalorien"), *item, before, calorie_text(state_, *item))
                              : QStringLiteral("Kalorien");
    if (!changes_.commit(step)) return;
    emit kcal_changed(item_id);
}

void SettingsController::reset_kcal(const std::string& item_id) {
    // The override is removed first; the item is looked up only to name the step.
    state_.remove_kcal_override(item_id);
    const auto item = get_item(state_, item_id);
    if (!changes_.commit(item ? food_step(*item, QStringLiteral("Kalorien zurückgesetzt")) : QStringLiteral("Kalorien")))
        return;
    emit kcal_changed(item_id);
}

// Message boxes belong to the settings dialog while it is open, and to the main window otherwise.
QWidget* SettingsController::dialog_parent() const {
    if (settings_dialog_) return settings_dialog_;
    return window_;
}

void SettingsController::export_data() {
    const std::optional<QString> path =
        dialogs_.save_as_path(dialog_parent(), QStringLiteral("Proviantor-Daten exportieren"),
                              QStringLiteral("proviantor_export.json"), JSON_FILE, QStringLiteral(".json"));
    if (!path) return;
    // Any exception from serialising or writing is shown to the user as an error box with its
    // what() text, and no success box follows.
    try {
        write_text_file_atomically(to_path(*path), to_json_text(state_.json()));
    } catch (const std::exception& error) {
        dialogs_.error(dialog_parent(), QStringLiteral("Export fehlgeschlagen"), QString::fromUtf8(error.what()));
        return;
    }
    dialogs_.information(dialog_parent(), QStringLiteral("Export erfolgreich"),
                         QStringLiteral("Daten wurden exportiert nach:\n") + QFileInfo(*path).absoluteFilePath());
}

void SettingsController::import_data() {
    const std::optional<QString> path =
        dialogs_.open_path(dialog_parent(), QStringLiteral("Proviantor-Daten importieren"), JSON_FILE);
    if (!path) return;
    // The file is read and parsed before the confirmation is asked, so a broken file is reported
    // without asking the question first.
    const ImportRead read = read_import_file(*path);
    if (!read.value) {
        dialogs_.error(dialog_parent(), IMPORT_FAILED,
                       QStringLiteral("Datei konnte nicht gelesen werden:\n") + read.error);
        return;
    }
    if (!dialogs_.ask_yes_no(dialog_parent(), QStringLiteral("Import bestätigen"),
                             QStringLiteral("Die aktuellen Daten werden durch die importierte Datei ersetzt. "
                                            "Fortfahren?"),
                             kit::DefaultAnswer::No))
        return;
    // A file that parses but does not form a plan is rejected here, and the current state is not
    // touched.
    std::optional<PlanState> merged = merge_state(*read.value);
    if (!merged) {
        dialogs_.error(dialog_parent(), IMPORT_FAILED,
                       read_problem_text(merge_problem(*read.value)) + QStringLiteral("\nEs wurde nichts geändert."));
        return;
    }
    // The success box and destructive_done follow only when the new state was both committed and
    // written.
    if (!replace_state(std::move(*merged), QStringLiteral("Import"))) return;
    emit destructive_done(QStringLiteral("Importiert"));
    dialogs_.information(dialog_parent(), QStringLiteral("Import erfolgreich"),
                         QStringLiteral("Die Daten wurden importiert."));
}

void SettingsController::reset_to_default() {
    if (!dialogs_.ask_yes_no(dialog_parent(), QStringLiteral("Zurücksetzen"),
                             QStringLiteral("Wirklich ALLE Daten löschen und die App auf den Ausgangszustand "
                                            "zurücksetzen?\nBis zum Beenden lässt es sich mit Strg+Z rückgängig machen."),
                             kit::DefaultAnswer::No))
        return;
    if (!replace_state(default_state(), QStringLiteral("Zurücksetzen"))) return;
    emit destructive_done(QStringLiteral("Zurückgesetzt"));
    dialogs_.information(dialog_parent(), QStringLiteral("Zurückgesetzt"),
                         QStringLiteral("Die App wurde auf den Ausgangszustand zurückgesetzt."));
}

bool SettingsController::replace_state(PlanState state, const QString& step) {
    // The state is replaced before the commit, because the commit saves whatever state_ holds at
    // that moment.
    state_ = std::move(state);
    if (!changes_.commit(step)) return false;
    // Written or not: this is the state now, and the window shows it.
    show_replaced_state();
    return changes_.last_written();
}

void SettingsController::show_replaced_state() {
    // The window is updated before the open dialog, so the dialog shows the newly applied theme.
    reapply_state();
    // The open dialog shows the new state, too.
    if (settings_dialog_) {
        settings_dialog_->show_state();
        build_kcal_list();
    }
}

void SettingsController::reapply_state() {
    kit::Theme& theme = kit::Theme::instance();
    // The appearance is set on every call, while the scaling below is set only when it differs.
    theme.set_appearance_mode(state_.appearance_mode());
    // Most plans brought back (an undo, a reload) have the scaling of the one before.
    if (theme.scaling() != state_.font_scale()) {
        theme.set_scaling(state_.font_scale());
        emit scale_applied();
    }
    // The scroll multiplier is a static value shared by every frame, so it is copied from the
    // restored state.
    kit::GentleScrollableFrame::scroll_multiplier = state_.scroll_speed();
    emit refresh_requested();
}

}  // namespace proviantor
