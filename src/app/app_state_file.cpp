// The data file as other programs and the lock leave it: what the start could not read, a change
// that another program made, and running without the data folder's lock.

#include "proviantor_app.h"

#include "dialogs.h"
#include "label.h"
#include "path_qstring.h"
#include "read_problem_text.h"
#include "settings_dialog.h"
#include "single_instance.h"
#include "state_file.h"
#include "state_file_watch.h"

#include <QMainWindow>

#include <utility>

namespace proviantor {

// Only an unreadable file with one of these three problem kinds produces a notice. Every other
// case returns an empty string, and _show_start_notices shows nothing for it.
QString ProviantorApp::_start_notice(const StateFileRead& read) {
    using Kind = StateProblem::Kind;
    const Kind kind = read.problem.kind;
    if (read.outcome != StateFileRead::Outcome::Unreadable ||
        (kind != Kind::NotRegular && kind != Kind::TooLarge && kind != Kind::SystemError))
        return {};
    QString text = QStringLiteral("Die Datendatei %1 wurde nicht gelesen. Der Proviantor beginnt mit dem "
                                  "Ausgangszustand; die nächste Änderung schreibt eine neue Datendatei an ihre Stelle.")
                       .arg(quoted(STATE_FILE()));
    // The sentence about the kept copy is added only when a copy was actually written.
    if (!read.kept_copy.empty())
        text += QStringLiteral(" Ihr Inhalt bleibt als %1 erhalten.").arg(quoted(read.kept_copy));
    return text + QLatin1Char('\n') + read_problem_text(read.problem);
}

void ProviantorApp::_show_start_notices() {
    // std::exchange empties start_notice_ as it is shown, so a later call does not show it again.
    if (!start_notice_.isEmpty()) dialogs_.error(root, NOT_READ_TITLE, std::exchange(start_notice_, QString()));
    // If the lock is not held, the window starts in read-only mode, and _may_write(false) reports
    // this once.
    if (instance_ && !instance_->holds_lock()) _may_write(false);
}

bool ProviantorApp::_may_write(bool always_report) {
    // Writing is allowed when there is no instance guard or when the lock can be taken. A
    // read-only status left from earlier is then cleared, together with its label and accessible
    // name.
    if (!instance_ || instance_->ensure_lock()) {
        if (read_only_) {
            read_only_ = false;
            save_status_lbl->clear();
            save_status_lbl->setAccessibleName(QString());
        }
        return true;
    }
    // The warning appears on the first refusal, or on every refusal when always_report is set.
    // While already read-only, later refusals only keep the status line.
    const bool report = always_report || !read_only_;
    // Marked before the box shows: the field that loses the focus to it commits and saves again.
    read_only_ = true;
    save_status_lbl->setText(READ_ONLY_STATUS);
    _announce_save_status();
    if (report)
        dialogs_.warning(root, READ_ONLY_TITLE,
                         QStringLiteral("Der Proviantor hat den Datenordner nicht für sich allein und speichert darum "
                                        "nichts, bis er ihn sperren kann – so überschreiben nicht zwei Programme "
                                        "gegenseitig ihre Daten. Was du änderst, bleibt bis dahin nur in diesem "
                                        "Fenster.\n") +
                             instance_->lock_problem());
    return false;
}

bool ProviantorApp::_reload_changed_file(bool tell) {
    const StateFileRead read = reload_state(state_);
    // After a successful read, the watch remembers the text, so this change is no longer treated
    // as coming from outside.
    if (read.outcome == StateFileRead::Outcome::Read) {
        state_watch_->remember(read.text);
        unsaved_changes_ = false;  // they gave way to the file's
        _reapply_state();
        // An open settings dialog shows the reloaded state and rebuilds its calorie list.
        if (settings_dialog) {
            settings_dialog->show_state();
            _build_kcal_list();
        }
        save_status_lbl->setText(CHANGED_OUTSIDE_STATUS);
        return true;
    }
    // A missing file leaves the plan unchanged. The watch remembers empty content, and the
    // function reports that nothing was reloaded.
    if (read.outcome == StateFileRead::Outcome::Missing) {
        state_watch_->remember({});
        return false;
    }
    // The plan stays as it is and goes back into the file with the next write.
    state_watch_->remember_unreadable();
    // With tell false, the unreadable file is only noted in the watch; no status line or message
    // is shown.
    if (!tell) return false;
    save_status_lbl->setText(UNREADABLE_OUTSIDE_STATUS);
    _announce_save_status();
    const QString kept = read.kept_copy.empty()
                             ? QStringLiteral("Die unlesbare Fassung ließ sich nicht aufbewahren.")
                             : QStringLiteral("Die unlesbare Fassung bleibt als %1 erhalten.").arg(quoted(read.kept_copy));
    dialogs_.warning(root, UNREADABLE_OUTSIDE_TITLE,
                     QStringLiteral("Ein anderes Programm hat die Datendatei %1 so geändert, dass sie sich nicht lesen "
                                    "lässt. Der Proviantor behält deine Daten, wie sie angezeigt werden, und schreibt "
                                    "sie bei der nächsten Änderung (spätestens beim Beenden) zurück. ")
                             .arg(quoted(STATE_FILE())) +
                         kept + QLatin1Char('\n') + read_problem_text(read.problem));
    return false;
}

}  // namespace proviantor
