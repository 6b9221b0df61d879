#pragma once
// The state file as this window keeps it: read at start, written after every change (`save`),
// loaded again when another program changed it, and left alone while another program holds the
// data folder's lock. A file that could not be read is never lost: one that this program may read
// but cannot make sense of is set aside by the first save after a change (never at start); one that
// it may not read, and a data folder that others could have planted, make it run read-only.

#include <QObject>
#include <QString>

#include <optional>

namespace proviantor {

namespace kit {
class Dialogs;
class Label;
}  // namespace kit

class PlanState;
class SingleInstance;
class StateFileWatch;
struct StateFileRead;

class StateFileController : public QObject {
    Q_OBJECT
public:
    // Reads the state file into `state` (the defaults where the file holds no plan). `window` is
    // the parent of the boxes; `instance`, when given, holds the data folder's lock.
    StateFileController(PlanState& state, QWidget* window, kit::Dialogs& dialogs, SingleInstance* instance,
                        QObject* parent);

    // Where the save status is shown ("Gespeichert ✓ …", "Nur lesen …"): the top bar's label.
    void set_status_label(kit::Label* label) { save_status_lbl_ = label; }

    // Writes the state file. On failure "Speichern fehlgeschlagen" is shown once until a write
    // succeeds again (with `always_report`, every time). Every operation saves through here.
    // When another program changed the file since it was last read or written, nothing is
    // written: the file is loaded again instead (false); a change that cannot be read is kept
    // aside and the plan in memory is written over it. Without the data folder's lock nothing is
    // written (false): that is said once (with `always_report`, every time).
    bool save(bool always_report = false);
    bool read_only() const { return read_only_ || !write_refused_.isEmpty(); }

    // How a write ended: written; not written (it failed, or there is no lock: the change stands in
    // memory and on screen); or given way to another program's change, which the views now show.
    enum class Saved { Written, NotWritten, GaveWay };
    Saved save_with_outcome(bool always_report);
    // Saves after a change; false when the change gave way, so the caller updates no view for it.
    bool save_change() { return save_with_outcome(false) != Saved::GaveWay; }

    // Shows `text` in the status and tells screen readers; it goes after PASSING_STATUS_MS unless
    // something else is shown by then.
    void show_passing_status(const QString& text);
    static constexpr int PASSING_STATUS_MS = 6000;

    // The top bar's "Speichern": saves and says so in the status for a moment.
    void manual_save();
    // The last write as the window closes; false when the user chose to stay (the write failed,
    // or changes that could not be written would go).
    bool save_on_close();
    // What the user must know once the window is up: a data file that was not read, no lock.
    void show_start_notices();

    static inline const QString CHANGED_OUTSIDE_STATUS = QStringLiteral("Von außen geändert – neu geladen");
    static inline const QString UNREADABLE_OUTSIDE_STATUS =
        QStringLiteral("Von außen geändert – nicht lesbar, deine Daten bleiben");
    static inline const QString UNREADABLE_OUTSIDE_TITLE = QStringLiteral("Änderung von außen nicht lesbar");
    static inline const QString NOT_READ_TITLE = QStringLiteral("Daten nicht gelesen");
    static inline const QString READ_ONLY_TITLE = QStringLiteral("Nur lesen");
    static inline const QString READ_ONLY_STATUS = QStringLiteral("Nur lesen – nichts gespeichert");
    static inline const QString GAVE_WAY_TITLE = QStringLiteral("Von außen geändert");
    static inline const QString SET_ASIDE_STATUS = QStringLiteral("Gespeichert – die unlesbare Datei liegt daneben");
    // How long "Gespeichert ✓ …" stays after a manual save: 3 s (tests take less).
    void set_save_status_ms(int ms) { save_status_ms_ = ms; }

signals:
    // The plan was loaded again from the file that another program changed: all that shows it
    // follows.
    void reloaded();

private:
    // Loads the state file that another program changed, as at start, and shows it (true). A file
    // that cannot be read leaves the plan as it is; `tell` says so in a box (false).
    bool reload_changed_file(bool tell = true);
    // Reads the state file at start, or nothing where the data folder must not be used; sets
    // what the start tells the user and whether the file is set aside or nothing is written.
    void read_at_start();
    // What the start tells about a data file that it could not read, and what follows for writing.
    void judge_unreadable_start(const StateFileRead& read);
    // True when this program may write the state file now; else says so (see save).
    bool may_write(bool always_report);
    // Asks once, before the first write, whether to replace a file that another user owns.
    bool may_take_ownership();
    // Writes the state (setting an unreadable file aside first); SaveError as save_state.
    void write_state();
    // Writes the state; false when another program changed the file while it was written and its
    // change was loaded instead (`tell`: said in a box where it cannot be read).
    bool write_unless_changed_meanwhile(bool tell);
    void show_status(const QString& text);
    // Says in a box that the user's last change gave way to another program's.
    void tell_change_gave_way();
    void announce_save_status();

    PlanState& state_;
    QWidget* window_;
    kit::Dialogs& dialogs_;
    SingleInstance* instance_;
    kit::Label* save_status_lbl_ = nullptr;
    int save_status_ms_ = 3000;
    StateFileWatch* state_watch_ = nullptr;
    bool save_failure_shown_ = false;
    bool read_only_ = false;        // without the lock; said so
    bool unsaved_changes_ = false;  // changes that were not written for want of the lock
    QString start_notice_;          // why the data file was not read at start, until it is told
    bool offer_folder_ = false;     // the start notice offers to open the data folder
    // The file on the disk could not be read and is kept: the next write sets it aside first.
    bool set_aside_before_write_ = false;
    // Why nothing is written in this run (a data file this user may not read, a folder in its
    // place, a data folder of another user's); empty when writing is allowed.
    QString write_refused_;
    bool write_refused_told_ = false;
    std::optional<bool> take_ownership_;  // the user's answer, once asked
};

}  // namespace proviantor
