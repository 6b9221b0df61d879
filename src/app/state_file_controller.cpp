// The data file as this window keeps it: reading it at start, writing it after a change and on
// closing, what the start could not read, a change that another program made, and running without
// the data folder's lock.

#include "app/state_file_controller.h"

#include "app/exception_text.h"
#include "app/path_qstring.h"
#include "app/read_problem_text.h"
#include "app/single_instance.h"
#include "app/state_file_watch.h"
#include "kit/dialogs.h"
#include "kit/label.h"
#include "kit/spoken_text.h"
#include "model/environment.h"
#include "model/state_file.h"

#include <QAccessible>
#include <QTimer>

#include <utility>

namespace proviantor {

namespace {

const QString SAVE_FAILED_TITLE = QStringLiteral("Speichern fehlgeschlagen");
const QString SAVE_FAILED_LEAD = QStringLiteral("Die Daten konnten nicht gespeichert werden:");

}  // namespace

StateFileController::StateFileController(PlanState& state, QWidget* window, kit::Dialogs& dialogs,
                                         SingleInstance* instance, QObject* parent)
    : QObject(parent), state_(state), window_(window), dialogs_(dialogs), instance_(instance) {
    StateFileRead read = read_state_file();
    state_ = read.state ? std::move(*read.state) : default_state();
    start_notice_ = _start_notice(read);
    state_watch_ = new StateFileWatch(this);
    state_watch_->remember(read.text);
    connect(state_watch_, &StateFileWatch::outside_change, this, [this] { _reload_changed_file(); });
}

bool StateFileController::save(bool always_report) { return _save(always_report) == Saved::Written; }

StateFileController::Saved StateFileController::_save(bool always_report) {
    if (!_may_write(always_report)) {
        unsaved_changes_ = true;
        return Saved::NotWritten;
    }
    // A readable change of another program wins over this one; an unreadable one does not.
    if (state_watch_->changed_outside() && _reload_changed_file()) return Saved::GaveWay;
    try {
        state_watch_->remember(save_state(state_));
        save_failure_shown_ = false;
        unsaved_changes_ = false;
        return Saved::Written;
    } catch (const std::exception& error) {
        const bool report = always_report || !save_failure_shown_;
        // Marked before the box shows: the field that loses the focus to it commits and saves again.
        save_failure_shown_ = true;
        if (report) dialogs_.error(window_, SAVE_FAILED_TITLE, SAVE_FAILED_LEAD + QLatin1Char('\n') + error_text(error));
        return Saved::NotWritten;
    }
}

void StateFileController::manual_save() {
    if (!save(true)) return;
    save_status_lbl_->setText(QStringLiteral("Gespeichert ✓ ") + QString::fromStdString(local_time_text("%H:%M:%S")));
    _announce_save_status();
    // Earlier timers stay: each empties the label when it fires, whatever it shows then.
    QTimer::singleShot(SAVE_STATUS_MS, save_status_lbl_, [label = save_status_lbl_] {
        label->clear();
        label->setAccessibleName(QString());
    });
}

void StateFileController::_announce_save_status() {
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
    if (instance_ && !instance_->ensure_lock()) {
        // Without the lock nothing is written; changes that were kept in this window only go.
        return !unsaved_changes_ ||
               dialogs_.ask_yes_no(window_, QStringLiteral("Trotzdem beenden?"),
                                   QStringLiteral("Deine Änderungen wurden nicht gespeichert, weil der Datenordner "
                                                  "nicht gesperrt werden konnte. Trotzdem beenden? Sie gehen dann "
                                                  "verloren."),
                                   kit::DefaultAnswer::No);
    }
    // What another program wrote since we last looked stays: this program's last changes give way.
    // What it wrote unreadably is kept aside, and the plan is written over it.
    if (state_watch_->changed_outside() && _reload_changed_file(false)) return true;
    try {
        state_watch_->remember(save_state(state_));
        save_failure_shown_ = false;
    } catch (const std::exception& error) {
        dialogs_.error(window_, SAVE_FAILED_TITLE, SAVE_FAILED_LEAD + QLatin1Char('\n') + error_text(error));
        return dialogs_.ask_yes_no(window_, QStringLiteral("Trotzdem beenden?"),
                                   QStringLiteral("Die Daten konnten nicht gespeichert werden. Trotzdem beenden? "
                                                  "Was seit dem letzten Speichern geändert wurde, geht dann verloren."),
                                   kit::DefaultAnswer::No);
    }
    return true;
}

QString StateFileController::_start_notice(const StateFileRead& read) {
    using Kind = StateProblem::Kind;
    const Kind kind = read.problem.kind;
    if (read.outcome != StateFileRead::Outcome::Unreadable ||
        (kind != Kind::NotRegular && kind != Kind::TooLarge && kind != Kind::SystemError))
        return {};
    QString text = QStringLiteral("Die Datendatei %1 wurde nicht gelesen. Der Proviantor beginnt mit dem "
                                  "Ausgangszustand; die nächste Änderung schreibt eine neue Datendatei an ihre Stelle.")
                       .arg(quoted(STATE_FILE()));
    if (!read.kept_copy.empty())
        text += QStringLiteral(" Ihr Inhalt bleibt als %1 erhalten.").arg(quoted(read.kept_copy));
    return text + QLatin1Char('\n') + read_problem_text(read.problem);
}

void StateFileController::_show_start_notices() {
    if (!start_notice_.isEmpty()) dialogs_.error(window_, NOT_READ_TITLE, std::exchange(start_notice_, QString()));
    if (instance_ && !instance_->holds_lock()) _may_write(false);
}

bool StateFileController::_may_write(bool always_report) {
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
    save_status_lbl_->setText(READ_ONLY_STATUS);
    _announce_save_status();
    if (report)
        dialogs_.warning(window_, READ_ONLY_TITLE,
                         QStringLiteral("Der Proviantor hat den Datenordner nicht für sich allein und speichert darum "
                                        "nichts, bis er ihn sperren kann – so überschreiben nicht zwei Programme "
                                        "gegenseitig ihre Daten. Was du änderst, bleibt bis dahin nur in diesem "
                                        "Fenster.\n") +
                             instance_->lock_problem());
    return false;
}

bool StateFileController::_reload_changed_file(bool tell) {
    const StateFileRead read = reload_state(state_);
    if (read.outcome == StateFileRead::Outcome::Read) {
        state_watch_->remember(read.text);
        unsaved_changes_ = false;  // they gave way to the file's
        emit reloaded();
        save_status_lbl_->setText(CHANGED_OUTSIDE_STATUS);
        return true;
    }
    if (read.outcome == StateFileRead::Outcome::Missing) {
        state_watch_->remember({});
        return false;
    }
    // The plan stays as it is and goes back into the file with the next write.
    state_watch_->remember_unreadable();
    if (!tell) return false;
    save_status_lbl_->setText(UNREADABLE_OUTSIDE_STATUS);
    _announce_save_status();
    const QString kept = read.kept_copy.empty()
                             ? QStringLiteral("Die unlesbare Fassung ließ sich nicht aufbewahren.")
                             : QStringLiteral("Die unlesbare Fassung bleibt als %1 erhalten.").arg(quoted(read.kept_copy));
    dialogs_.warning(window_, UNREADABLE_OUTSIDE_TITLE,
                     QStringLiteral("Ein anderes Programm hat die Datendatei %1 so geändert, dass sie sich nicht lesen "
                                    "lässt. Der Proviantor behält deine Daten, wie sie angezeigt werden, und schreibt "
                                    "sie bei der nächsten Änderung (spätestens beim Beenden) zurück. ")
                             .arg(quoted(STATE_FILE())) +
                         kept + QLatin1Char('\n') + read_problem_text(read.problem));
    return false;
}

}  // namespace proviantor
