#pragma once
// Best-before dates and packs, the eat-first plan's calendar file, the reminders and the turn of
// the day. Each operation stores into the state, saves, then asks "Haltbarkeit" to update; what
// the other tabs must follow is reported by the signals.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace proviantor {

namespace kit {
class Dialogs;
}  // namespace kit

class BestBeforeTab;
class DayWatch;
class PlanState;
class Refusal;
class ReminderBar;
class PlanChanges;
struct DateEntry;
struct DueReminder;

class BestBeforeController : public QObject {
    Q_OBJECT
public:
    // Builds "Haltbarkeit" into `page` (an empty container with a zero-margin QVBoxLayout).
    // `reminders` is the overview's bar that names the foods to remind of; `window` is the parent
    // of the boxes.
    BestBeforeController(PlanState& state, QWidget* window, kit::Dialogs& dialogs, PlanChanges& changes,
                         Refusal& refusal, ReminderBar& reminders, QWidget* page, QObject* parent);

    BestBeforeTab* best_before_tab() const { return best_before_tab_; }
    DayWatch* day_watch() const { return day_watch_; }

    void render_best_before();
    // Stores the typed date of a food's whole stock (empty text removes it); an impossible date,
    // or one outside the years a user may type, is refused.
    void set_best_before(const std::string& item_id, const QString& text);
    // A pack's amount (0 removes the pack; more than the stock leaves for it is refused) and date
    // (empty removes the pack; `part` UNDATED: the stock without a date becomes a pack), and the
    // removal of a pack, whose amount then has no date.
    void set_pack_amount(const std::string& item_id, int part, const QString& text);
    void set_pack_date(const std::string& item_id, int part, const QString& text);
    void remove_pack(const std::string& item_id, int part);
    // Writes the plan's events into an iCalendar file that the user chooses.
    void export_calendar();
    // Shows the food's packs in "Haltbarkeit".
    void open_packs(const std::string& item_id);
    // Whether foods have come into a state to remind of: the overview's bar names them.
    void check_reminders();
    // The user closed the bar or followed its link: its foods are not reminded of again until
    // their state changes.
    void note_reminders_given(const std::vector<DueReminder>& given);
    // The local date changed while the program is open: everything that depends on it follows.
    void on_day_turned();

signals:
    // A food's dates changed and "Haltbarkeit" shows them: the stock list and the gauge follow.
    void dates_changed(const std::string& item_id);
    // A typed date was refused and "Haltbarkeit" shows the stored one again: so does the stock list.
    void stored_dates_shown(const std::string& item_id);
    // "Haltbarkeit" is to be shown (its page comes to the front).
    void page_requested();
    // The day turned: what else depends on the date follows.
    void day_turned();

private:
    // The typed date text, or nothing when it is refused (the box has said why; `show_stored`
    // first puts the stored value back into the field).
    std::optional<DateEntry> typed_date(const QString& text, const std::function<void()>& show_stored);
    // After a food's dates changed: noted for the reminders, saved, shown.
    // `step` names the change in the undo history.
    void after_dates_changed(const std::string& item_id, const QString& step);

    PlanState& state_;
    QWidget* window_;
    kit::Dialogs& dialogs_;
    PlanChanges& changes_;
    Refusal& refusal_;
    ReminderBar& reminder_bar_;
    BestBeforeTab* best_before_tab_ = nullptr;
    DayWatch* day_watch_ = nullptr;
};

}  // namespace proviantor
