// The data file as this window keeps it: reading it at start, writing it after a change and on
// closing, what the start could not read, a change that another program made, and running without
// the data folder's lock.

#include "app/state_file_controller.h"

#include "app/document_opener.h"
#include "app/exception_text.h"
#include "app/path_qstring.h"
#include "app/read_problem_text.h"
#include "app/single_instance.h"
#include "app/state_file_watch.h"
#include "kit/dialogs.h"
#include "kit/label.h"
#include "kit/spoken_text.h"
#include "model/environment.h"
#include "model/file_reading.h"
#include "model/safe_file.h"
#include "model/state_file.h"

#include <QAccessible>
#include <QTimer>

#include <utility>

namespace proviantor {

namespace fs = std::filesystem;

namespace {

const QString SAVE_FAILED_TITLE = QStringLiteral("Speichern fehlgeschlagen");
const QString SAVE_FAILED_LEAD = QStringLiteral("Die Daten konnten nicht gespeichert werden:");

QString save_failure_text(const std::exception& error) {
    const QString lead =
        dynamic_cast<const SetAsideError*>(&error)
            ? QStringLiteral("Die unlesbare Datendatei ließ sich nicht beiseitelegen; darum wurde sie nicht "
                             "überschrieben und nichts gespeichert:")
            : SAVE_FAILED_LEAD;
    return lead + QLatin1Char('\n') + error_text(error);
}

// The file that a save replaces, or the state file itself where its links cannot be followed.
fs::path write_destination_or_file() {
    try {
        return write_destination(STATE_FILE(), LinkHandling::WriteThrough);
    } catch (const SaveError&) {
        return STATE_FILE();
    }
}

}  // namespace

StateFileController::StateFileController(PlanState& state, QWidget* window, kit::Dialogs& dialogs,
                                         SingleInstance* instance, QObject* parent)
    : QObject(parent), state_(state), window_(window), dialogs_(dialogs), instance_(instance) {
    state_watch_ = new StateFileWatch(this);
    read_at_start();
    connect(state_watch_, &StateFileWatch::outside_change, this, [this] { reload_changed_file(); });
}

void StateFileController::read_at_start() {
    const FolderProblem folder = data_folder_problem(STATE_DIR());
    if (folder != FolderProblem::None) {
        // Nothing in a folder that someone else could have planted is read or written.
        state_ = default_state();
        write_refused_ = folder_problem_text(folder, STATE_DIR());
        start_notice_ = write_refused_;
        state_watch_->remember_unreadable();
        return;
    }
    StateFileRead read = read_state_file();
    state_ = read.state ? std::move(*read.state) : default_state();
    if (read.outcome == StateFileRead::Outcome::Unreadable) {
        // What was there stays until this program writes, and is then set aside, or never written over.
        state_watch_->remember_unreadable();
        judge_unreadable_start(read);
    } else {
        state_watch_->remember(read.text);
    }
}

void StateFileController::judge_unreadable_start(const StateFileRead& read) {
    using Kind = StateProblem::Kind;
    const QString file = quoted(STATE_FILE());
    const QString why = read_problem_text(read.problem);
    const fs::path destination = write_destination_or_file();
    std::error_code ec;
    if (read.problem.kind == Kind::SystemError) {
        // A file that the system does not let this user read is never replaced: it may be whole.
        const QString path = path_qstring(destination);
        const QString repair = owned_by_this_user(destination)
                                   ? QStringLiteral("„chmod u+rw %1“").arg(path)
                                   : QStringLiteral("„sudo chown $USER %1“ und „chmod u+rw %1“").arg(path);
        write_refused_ = QStringLiteral("Die Datendatei %1 lässt sich nicht lesen und wird darum nicht überschrieben.")
                             .arg(file);
        start_notice_ =
            QStringLiteral("Die Datendatei %1 lässt sich nicht lesen: %2\nDer Proviantor zeigt den Ausgangszustand, "
                           "überschreibt die Datei aber nicht und speichert nichts. Gib dir die Rechte an ihr "
                           "zurück, etwa mit %3, und starte den Proviantor neu.")
                .arg(file, why, repair);
        offer_folder_ = true;
        return;
    }
    // The file itself a folder (not a link to one, which a save replaces): no save could succeed.
    if (read.problem.kind == Kind::NotRegular && fs::is_directory(fs::symlink_status(STATE_FILE(), ec))) {
        write_refused_ = QStringLiteral("An der Stelle der Datendatei %1 steht ein Ordner.").arg(file);
        start_notice_ = write_refused_ + QStringLiteral(" Der Proviantor zeigt den Ausgangszustand und speichert "
                                                        "nichts, bis du den Ordner umbenennst oder verschiebst und "
                                                        "ihn neu startest.");
        offer_folder_ = true;
        return;
    }
    if (read.problem.kind == Kind::NotRegular) {
        // A pipe, a device or a socket holds no data to keep: the next change writes a file in its place.
        start_notice_ = QStringLiteral("Die Datendatei %1 wurde nicht gelesen. Der Proviantor beginnt mit dem "
                                       "Ausgangszustand; die nächste Änderung schreibt eine neue Datendatei an ihre "
                                       "Stelle.\n")
                            .arg(file) +
                        why;
        return;
    }
    set_aside_before_write_ = true;
    start_notice_ =
        QStringLiteral("Die Datendatei %1 ließ sich nicht lesen: %2\nDer Proviantor zeigt den Ausgangszustand und "
                       "lässt die Datei, wie sie ist. Erst wenn du etwas änderst, legt er sie im selben Ordner als "
                       "„data.json.unreadable-…“ mit Datum und Uhrzeit beiseite und speichert deine Daten neu; "
                       "beendest du ihn ohne Änderung, bleibt sie unberührt.")
            .arg(file, why);
    offer_folder_ = true;
}

bool StateFileController::save(bool always_report) { return save_with_outcome(always_report) == Saved::Written; }

StateFileController::Saved StateFileController::save_with_outcome(bool always_report) {
    if (!write_refused_.isEmpty()) {
        unsaved_changes_ = true;
        show_status(READ_ONLY_STATUS);
        if (always_report || !std::exchange(write_refused_told_, true))
            dialogs_.warning(window_, READ_ONLY_TITLE,
                             write_refused_ + QStringLiteral(" Was du änderst, bleibt nur in diesem Fenster."));
        return Saved::NotWritten;
    }
    if (!may_write(always_report)) {
        unsaved_changes_ = true;
        return Saved::NotWritten;
    }
    // A readable change of another program wins over this one; an unreadable one does not.
    if (state_watch_->changed_outside() && reload_changed_file()) {
        tell_change_gave_way();
        return Saved::GaveWay;
    }
    if (!may_take_ownership()) {
        unsaved_changes_ = true;
        return Saved::NotWritten;
    }
    try {
        if (!write_unless_changed_meanwhile(true)) {
            tell_change_gave_way();
            return Saved::GaveWay;
        }
        save_failure_shown_ = false;
        unsaved_changes_ = false;
        return Saved::Written;
    } catch (const std::exception& error) {
        unsaved_changes_ = true;
        const bool report = always_report || !save_failure_shown_;
        // Marked before the box shows: the field that loses the focus to it commits and saves again.
        save_failure_shown_ = true;
        if (report) dialogs_.error(window_, SAVE_FAILED_TITLE, save_failure_text(error));
        return Saved::NotWritten;
    }
}

void StateFileController::write_state() {
    // Asked right before the rename: the file must still be the one this program last saw.
    const MayReplace unchanged = [this] { return state_watch_->unchanged_at_a_glance(); };
    if (!set_aside_before_write_) {
        state_watch_->remember(save_state(state_, unchanged));
        return;
    }
    const SavedOverUnreadable saved = save_state_over_unreadable(state_, unchanged);
    set_aside_before_write_ = false;
    state_watch_->remember(saved.text);
    if (!saved.set_aside.empty())
        show_status(SET_ASIDE_STATUS + QStringLiteral(" als ") + quoted(saved.set_aside.filename()));
}

bool StateFileController::write_unless_changed_meanwhile(bool tell) {
    try {
        write_state();
    } catch (const SaveSuperseded&) {
        // Changed in the moment between the look before the write and its rename.
        if (state_watch_->changed_outside() && reload_changed_file(tell)) return false;
        state_watch_->remember_current();  // only touched: the same content
        write_state();
    }
    return true;
}

bool StateFileController::may_take_ownership() {
    if (take_ownership_) return *take_ownership_;
    fs::path destination;
    try {
        destination = state_file_destination();
    } catch (const SaveError&) {
        return true;  // the write says what is wrong
    }
    const std::optional<ForeignOwnership> lost = ownership_lost_by_replacing(destination);
    if (!lost) return true;
    const QString whose = lost->other_owner ? QStringLiteral("gehört einem anderen Benutzer")
                                            : QStringLiteral("gehört einer Gruppe, in der du nicht bist");
    take_ownership_ = dialogs_.ask_yes_no(
        window_, QStringLiteral("Datei eines anderen"),
        QStringLiteral("Die Datendatei %1 %2. Speichert der Proviantor, gehört die neue Datei dir und deiner Gruppe, "
                       "und der andere kann sie danach vielleicht nicht mehr lesen oder ändern. Trotzdem speichern?")
            .arg(quoted(destination), whose),
        kit::DefaultAnswer::No);
    if (!*take_ownership_)
        write_refused_ = QStringLiteral("Die Datendatei %1 %2; du hast entschieden, sie nicht zu überschreiben.")
                             .arg(quoted(destination), whose);
    return *take_ownership_;
}

void StateFileController::manual_save() {
    if (!save(true)) return;
    save_status_lbl_->setText(QStringLiteral("Gespeichert ✓ ") + QString::fromStdString(local_time_text("%H:%M:%S")));
    announce_save_status();
    // Earlier timers stay: each empties the label when it fires, whatever it shows then.
    QTimer::singleShot(save_status_ms_, save_status_lbl_, [label = save_status_lbl_] {
        label->clear();
        label->setAccessibleName(QString());
    });
}

void StateFileController::announce_save_status() {
    // Screen readers hear the new status without moving there: the label's name is the status in
    // words, and the change is reported as an alert (Qt 6.8 and later: as an announcement).
    const QString spoken = kit::spoken_text(save_status_lbl_->text());
    save_status_lbl_->setAccessibleName(spoken);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(save_status_lbl_, spoken);
    QAccessible::updateAccessibility(&announcement);
#endif
    QAccessibleEvent alert(save_status_lbl_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

bool StateFileController::save_on_close() {
    const QString lost_changes_question =
        QStringLiteral("Deine Änderungen wurden nicht gespeichert. Trotzdem beenden? Sie gehen dann verloren.");
    if (!write_refused_.isEmpty())
        return !unsaved_changes_ || dialogs_.ask_yes_no(window_, QStringLiteral("Trotzdem beenden?"),
                                                        lost_changes_question, kit::DefaultAnswer::No);
    if (instance_ && !instance_->ensure_lock()) {
        // Without the lock nothing is written; changes that were kept in this window only go.
        return !unsaved_changes_ ||
               dialogs_.ask_yes_no(window_, QStringLiteral("Trotzdem beenden?"),
                                   QStringLiteral("Deine Änderungen wurden nicht gespeichert, weil der Datenordner "
                                                  "nicht gesperrt werden konnte. Trotzdem beenden? Sie gehen dann "
                                                  "verloren."),
                                   kit::DefaultAnswer::No);
    }
    // Nothing was changed since the start found a file it could not read: that file stays untouched.
    if (set_aside_before_write_ && !unsaved_changes_) return true;
    // What another program wrote since we last looked stays: this program's last changes give way.
    // What it wrote unreadably is set aside, and the plan is written in its place.
    if (state_watch_->changed_outside() && reload_changed_file(false)) return true;
    if (!may_take_ownership()) return true;
    try {
        if (!write_unless_changed_meanwhile(false)) return true;
        save_failure_shown_ = false;
    } catch (const std::exception& error) {
        dialogs_.error(window_, SAVE_FAILED_TITLE, save_failure_text(error));
        return dialogs_.ask_yes_no(window_, QStringLiteral("Trotzdem beenden?"),
                                   QStringLiteral("Die Daten konnten nicht gespeichert werden. Trotzdem beenden? "
                                                  "Was seit dem letzten Speichern geändert wurde, geht dann verloren."),
                                   kit::DefaultAnswer::No);
    }
    return true;
}

void StateFileController::show_start_notices() {
    if (!start_notice_.isEmpty()) {
        const QString notice = std::exchange(start_notice_, QString());
        if (!write_refused_.isEmpty()) {
            write_refused_told_ = true;
            show_status(READ_ONLY_STATUS);
        }
        if (offer_folder_) {
            if (dialogs_.ask_yes_no(window_, NOT_READ_TITLE, notice + QStringLiteral("\n\nDen Datenordner öffnen?"),
                                    kit::DefaultAnswer::No))
                open_file(STATE_DIR());
        } else {
            dialogs_.error(window_, NOT_READ_TITLE, notice);
        }
    }
    if (instance_ && !instance_->holds_lock() && write_refused_.isEmpty()) may_write(false);
}

void StateFileController::show_passing_status(const QString& text) {
    show_status(text);
    if (!save_status_lbl_) return;
    QTimer::singleShot(PASSING_STATUS_MS, save_status_lbl_, [label = save_status_lbl_, text] {
        if (label->text() != text) return;
        label->clear();
        label->setAccessibleName(QString());
    });
}

void StateFileController::show_status(const QString& text) {
    if (!save_status_lbl_) return;
    save_status_lbl_->setText(text);
    announce_save_status();
}

void StateFileController::tell_change_gave_way() {
    dialogs_.warning(window_, GAVE_WAY_TITLE,
                     QStringLiteral("Deine letzte Änderung wurde nicht gespeichert: Ein anderes Programm hat die "
                                    "Datendatei %1 inzwischen geändert, und der Proviantor zeigt jetzt dessen Fassung. "
                                    "Gib deine Änderung bei Bedarf noch einmal ein; die bisherige Fassung steht in %2.")
                         .arg(quoted(STATE_FILE()), quoted(REPLACED_PLAN_FILE())));
}

bool StateFileController::may_write(bool always_report) {
    if (!instance_ || instance_->ensure_lock()) {
        if (read_only_) {
            read_only_ = false;
            save_status_lbl_->clear();
            save_status_lbl_->setAccessibleName(QString());
        }
        return true;
    }
    const bool report = always_report || !read_only_;
    // Marked before the box shows: the field that loses the focus to it commits and saves again.
    read_only_ = true;
    show_status(READ_ONLY_STATUS);
    if (report)
        dialogs_.warning(window_, READ_ONLY_TITLE,
                         QStringLiteral("Der Proviantor hat den Datenordner nicht für sich allein und speichert darum "
                                        "nichts, bis er ihn sperren kann – so überschreiben nicht zwei Programme "
                                        "gegenseitig ihre Daten. Was du änderst, bleibt bis dahin nur in diesem "
                                        "Fenster.\n") +
                             instance_->lock_problem());
    return false;
}

bool StateFileController::reload_changed_file(bool tell) {
    // The plan that a readable change replaces is kept beside the file: another program may have
    // written nonsense that is still JSON (an empty "{}").
    const std::string replaced = state_.json_text();
    const StateFileRead read = reload_state(state_);
    if (read.outcome == StateFileRead::Outcome::Read) {
        QString kept;
        try {
            kept = quoted(keep_replaced_plan(replaced));
        } catch (const SaveError&) {
            kept = QStringLiteral("(nirgends: sie ließ sich nicht speichern)");
        }
        if (unsaved_changes_ && tell)
            dialogs_.warning(window_, GAVE_WAY_TITLE,
                             QStringLiteral("Ein anderes Programm hat die Datendatei %1 geändert. Der Proviantor zeigt "
                                            "jetzt dessen Fassung; deine Änderungen, die noch nicht gespeichert waren, "
                                            "stehen in der bisherigen Fassung %2.")
                                 .arg(quoted(STATE_FILE()), kept));
        state_watch_->remember(read.text);
        unsaved_changes_ = false;  // they gave way to the file's
        set_aside_before_write_ = false;
        emit reloaded();
        show_status(CHANGED_OUTSIDE_STATUS);
        return true;
    }
    if (read.outcome == StateFileRead::Outcome::Missing) {
        state_watch_->remember({});
        set_aside_before_write_ = false;
        return false;
    }
    // The plan stays as it is and goes back into the file with the next write, which sets the
    // unreadable file aside first (one that this user may not read is no change of content).
    state_watch_->remember_unreadable();
    if (read.problem.kind != StateProblem::Kind::SystemError && read.problem.kind != StateProblem::Kind::NotRegular)
        set_aside_before_write_ = true;
    if (!tell) return false;
    show_status(UNREADABLE_OUTSIDE_STATUS);
    dialogs_.warning(window_, UNREADABLE_OUTSIDE_TITLE,
                     QStringLiteral("Ein anderes Programm hat die Datendatei %1 so geändert, dass sie sich nicht lesen "
                                    "lässt. Der Proviantor behält deine Daten, wie sie angezeigt werden, und schreibt "
                                    "sie bei der nächsten Änderung (spätestens beim Beenden) zurück; die unlesbare "
                                    "Fassung legt er vorher im selben Ordner als „data.json.unreadable-…“ beiseite.")
                             .arg(quoted(STATE_FILE())) +
                         QLatin1Char('\n') + read_problem_text(read.problem));
    return false;
}

}  // namespace proviantor
