// Best-before dates and packs, the eat-first plan's calendar file, the reminders and the turn of
// the day. Each operation stores into the state, commits through `changes_`, then asks the views to
// update.

#include "app/best_before_controller.h"

#include "app/day_watch.h"
#include "app/path_qstring.h"
#include "app/refusal.h"
#include "app/plan_changes.h"
#include "app/step_names.h"
#include "calendar/calendar_file.h"
#include "kit/dialogs.h"
#include "model/best_before.h"
#include "model/bounds.h"
#include "model/calculations.h"
#include "model/calendar_export.h"
#include "model/environment.h"
#include "model/number_text.h"
#include "model/plan_state.h"
#include "model/state_file.h"
#include "model/units.h"
#include "views/best_before_list_model.h"
#include "views/best_before_tab.h"
#include "views/list_texts.h"
#include "views/reminder_bar.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace proviantor {

namespace {

// A shared title for both kinds of refused date.
const QString INVALID_DATE_TITLE = QStringLiteral("Ungültiges Datum");

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The message after an export: how many events, how many foods are overdue, how many events are
// cancelled.
QString calendar_saved_text(const CalendarExport& calendar, const QString& path) {
    // Exactly one event takes the singular wording. With zero, the number is spelled out in the
    // plural form.
    const std::size_t count = calendar.events.size();
    QString text = (count == 1 ? QStringLiteral("1 Termin") : QString::number(count) + QStringLiteral(" Termine")) +
                   QStringLiteral(" gespeichert in:\n") + QFileInfo(path).absoluteFilePath();
    // When no food is overdue, no sentence is added; the same applies below when nothing is
    // cancelled.
    if (calendar.overdue_foods == 1)
        text += QStringLiteral("\n1 Lebensmittel ist überfällig: Sein Termin steht auf heute, mit einer Erinnerung sofort.");
    else if (calendar.overdue_foods > 1)
        text += QStringLiteral("\n") + QString::number(calendar.overdue_foods) +
                QStringLiteral(" Lebensmittel sind überfällig: Ihre Termine stehen auf heute, mit einer Erinnerung sofort.");
    const std::size_t cancelled = calendar.cancelled.size();
    if (cancelled == 1)
        text += QStringLiteral("\n1 Termin des letzten Exports entfällt und wird im Kalender abgesagt.");
    else if (cancelled > 1)
        text += QStringLiteral("\n") + QString::number(cancelled) +
                QStringLiteral(" Termine des letzten Exports entfallen und werden im Kalender abgesagt.");
    return text + QStringLiteral("\nÖffne die Datei mit deinem Kalender. Ein neuer Export ändert die Termine dort, "
                                 "statt sie zu verdoppeln.");
}

// The food's name, for the undo history; its id where it is no food (any more).
QString food_name(const PlanState& state, const std::string& food_id) {
    const auto item = get_item(state, food_id);
    return qs(item ? item->name : food_id);
}

// The notes of the reminders given, as stored.
Json reminded_notes(const PlanState& state) {
    // stored gives a null pointer when the member is absent. An empty Json is used then, so the
    // before-and-after comparisons work in both cases.
    const Json* notes = state.stored(StateMember::BestBeforeReminded);
    return notes ? *notes : Json();
}

}  // namespace

BestBeforeController::BestBeforeController(PlanState& state, QWidget* window, kit::Dialogs& dialogs,
                                           PlanChanges& changes, Refusal& refusal, ReminderBar& reminders,
                                           QWidget* page, QObject* parent)
    : QObject(parent), state_(state), window_(window), dialogs_(dialogs), changes_(changes), refusal_(refusal),
      reminder_bar_(reminders) {
    // The tab is created on the given page, and each edit it reports is routed to the matching
    // setter below.
    best_before_tab_ = new BestBeforeTab(state_, page);
    connect(best_before_tab_, &BestBeforeTab::date_committed, this, &BestBeforeController::set_best_before);
    connect(best_before_tab_, &BestBeforeTab::pack_amount_committed, this, &BestBeforeController::set_pack_amount);
    connect(best_before_tab_, &BestBeforeTab::pack_date_committed, this, &BestBeforeController::set_pack_date);
    connect(best_before_tab_, &BestBeforeTab::pack_remove_requested, this, &BestBeforeController::remove_pack);
    connect(best_before_tab_, &BestBeforeTab::calendar_requested, this, &BestBeforeController::export_calendar);
    connect(&reminder_bar_, &ReminderBar::reminders_given, this, &BestBeforeController::note_reminders_given);

    day_watch_ = new DayWatch(this);
    connect(day_watch_, &DayWatch::day_turned, this, &BestBeforeController::on_day_turned);
    // A computer that woke up, or a window that comes back: the day may have turned meanwhile.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Only a change to the active state makes the day watch check; other state changes are
        // ignored.
        if (state == Qt::ApplicationActive) day_watch_->check();
    });
}

void BestBeforeController::render_best_before() {
    if (best_before_tab_) best_before_tab_->refresh();
}

std::optional<DateEntry> BestBeforeController::typed_date(const QString& text,
                                                           const std::function<void()>& show_stored) {
    // today() is read once, so parsing and the permitted range use the same day.
    const Date day = today();
    const DateEntry entry = parse_date_entry(text.toStdString(), day);
    // Both an empty entry and a valid date pass through. Any other kind is refused below and
    // returns no entry.
    if (entry.kind == DateEntry::Empty || entry.kind == DateEntry::Valid) return entry;
    // Refused: the field shows the stored value again before the message takes the focus.
    show_stored();
    const QString typed = QStringLiteral("„") + text.trimmed() + QStringLiteral("“");
    if (entry.kind == DateEntry::OutOfRange) {
        const DateRange range = typed_date_range(day);
        dialogs_.warning(window_, INVALID_DATE_TITLE,
                         typed + QStringLiteral(" liegt außerhalb des möglichen Bereichs.\nBitte ein Datum vom ") +
                             qs(german_date_text(range.first)) + QStringLiteral(" bis ") +
                             qs(german_date_text(range.last)) + QStringLiteral(" eingeben."));
    } else {
        dialogs_.warning(window_, INVALID_DATE_TITLE,
                         typed + QStringLiteral(" ist kein gültiges Datum.\nBitte so eingeben: 31.12.2027 (auch "
                                                "31.12.27), 12.2027 (Monatsende) oder 2027-12-31. Ein leeres Feld "
                                                "entfernt das Datum."));
    }
    return std::nullopt;
}

void BestBeforeController::after_dates_changed(const std::string& item_id, const QString& step) {
    if (const auto item = get_item(state_, item_id)) note_reminder_state(state_, *item, today());
    // If the commit does not go through, the tab is not redrawn and no signal is sent. The
    // reminder state has been noted beforehand, so that it is part of the commit.
    if (!changes_.commit(step)) return;
    best_before_tab_->redraw_food(item_id);
    emit dates_changed(item_id);  // the stock list's dates, what of the stock has expired
}

void BestBeforeController::set_best_before(const std::string& item_id, const QString& text) {
    // The stored date is shown again both on this tab and, through stored_dates_shown, wherever
    // else the date appears.
    const auto show_stored = [this, &item_id] {
        best_before_tab_->show_stored_date(item_id);
        emit stored_dates_shown(item_id);
    };
    const std::optional<DateEntry> entry = typed_date(text, show_stored);
    if (!entry) return;
    const QString name = food_name(state_, item_id);
    // The wording for removal is the default; a valid date replaces it below.
    QString step = QStringLiteral("Haltbarkeit ") + name + QStringLiteral(" entfernt");
    if (entry->kind == DateEntry::Valid) {
        state_.set_best_before_text(item_id, iso_date_text(entry->date));
        step = QStringLiteral("Haltbarkeit ") + name + QStringLiteral(": ") + qs(german_date_text(entry->date));
    } else if (state_.best_before_entry(item_id) &&
               stock_dates(state_, item_id, 0).form == StockDates::Form::Whole) {
        // An entry that is no date was never shown, so an empty field leaves it as it is.
        state_.remove_best_before(item_id);
    } else {
        // An empty field with nothing that can be removed as a whole date restores the stored
        // display and commits nothing.
        show_stored();
        return;
    }
    after_dates_changed(item_id, step);
}

void BestBeforeController::set_pack_amount(const std::string& item_id, int part, const QString& text) {
    // Does nothing while a refusal warning is on screen.
    if (refusal_.active()) return;
    const auto item = get_item(state_, item_id);
    if (!item) return;
    StockDates dates = stock_dates(state_, *item);
    // An index that no longer names a pack only restores the displayed dates.
    if (part < 0 || part >= int(dates.packs.size())) {
        best_before_tab_->show_stored_date(item_id);
        return;
    }
    const double amount = from_display(state_, *item, parse_decimal_entry(text.toStdString()));
    if (!within_bound(typed_amount(amount).value, Bound::Amount)) {
        best_before_tab_->show_stored_date(item_id);
        refusal_.over_bound(Bound::Amount, item_display_unit(state_, *item));
        return;
    }
    Pack& pack = dates.packs[std::size_t(part)];
    // A pack can grow only by the stock that has no date yet; a negative undated amount counts as
    // 0. For example, a pack of 2 kg with 1 kg undated may hold at most 3 kg.
    const double most = pack.amount + std::max(dates.undated, 0.0);
    if (amount > most) {
        best_before_tab_->show_stored_date(item_id);
        refusal_.warn(window_, QStringLiteral("Mehr als der Vorrat"),
                      QStringLiteral("Die Packungen von „") + qs(item->name) +
                          QStringLiteral("“ halten zusammen höchstens den Vorrat von ") +
                          amount_in_unit(state_, *item, item_stock(state_, *item).value) +
                          QStringLiteral(", diese Packung also höchstens ") + amount_in_unit(state_, *item, most) +
                          QStringLiteral(".\nMehr Vorrat trägst du unter „Vorhandene Vorräte“ ein."));
        return;
    }
    pack.amount = amount;  // 0 removes the pack
    store_packs(state_, item_id, std::move(dates.packs));
    after_dates_changed(item_id, QStringLiteral("Packung ") + qs(item->name) + QStringLiteral(": ") +
                                      amount_in_unit(state_, *item, amount));
}

void BestBeforeController::set_pack_date(const std::string& item_id, int part, const QString& text) {
    const auto item = get_item(state_, item_id);
    if (!item) return;
    const std::optional<DateEntry> entry = typed_date(text, [this, &item_id] { best_before_tab_->show_stored_date(item_id); });
    if (!entry) return;
    StockDates dates = stock_dates(state_, *item);
    const bool valid = entry->kind == DateEntry::Valid;
    // On the row for undated stock, a valid date turns all of that stock into a new pack. An empty
    // or invalid entry, or no undated stock, restores the display instead.
    if (part == BestBeforeListModel::UNDATED) {
        if (!valid || !(dates.undated > 0)) {
            best_before_tab_->show_stored_date(item_id);
            return;
        }
        dates.packs.push_back({dates.undated, entry->date});
    } else if (part < 0 || part >= int(dates.packs.size())) {
        best_before_tab_->show_stored_date(item_id);
        return;
    } else if (dates.form == StockDates::Form::Whole) {
        // One date for the whole stock stays one date.
        if (valid) state_.set_best_before_text(item_id, iso_date_text(entry->date));
        else state_.remove_best_before(item_id);
        after_dates_changed(item_id, QStringLiteral("Haltbarkeit ") + qs(item->name) + QStringLiteral(": ") +
                                          (valid ? qs(german_date_text(entry->date)) : QStringLiteral("entfernt")));
        return;
    } else if (valid) {
        // A valid date changes only this pack's date; its amount stays the same.
        dates.packs[std::size_t(part)].date = entry->date;
    } else {
        dates.packs.erase(dates.packs.begin() + part);  // its amount has no date now
    }
    // The changed pack list replaces the stored one, and then the same commit and redraw follow as
    // for a whole date.
    store_packs(state_, item_id, std::move(dates.packs));
    after_dates_changed(item_id, QStringLiteral("Packung ") + qs(item->name) + QStringLiteral(": ") +
                                      (valid ? QStringLiteral("bis ") + qs(german_date_text(entry->date))
                                             : QStringLiteral("ohne Datum")));
}

void BestBeforeController::remove_pack(const std::string& item_id, int part) {
    const auto item = get_item(state_, item_id);
    if (!item) return;
    StockDates dates = stock_dates(state_, *item);
    // An index out of range is ignored without a message.
    if (part < 0 || part >= int(dates.packs.size())) return;
    dates.packs.erase(dates.packs.begin() + part);
    store_packs(state_, item_id, std::move(dates.packs));
    after_dates_changed(item_id, QStringLiteral("Packung ") + qs(item->name) + QStringLiteral(" entfernt"));
}

void BestBeforeController::open_packs(const std::string& item_id) {
    // The page is requested before the food is shown, so the tab is visible when it scrolls to the
    // food.
    emit page_requested();
    best_before_tab_->show_food(item_id);
}

void BestBeforeController::export_calendar() {
    // The export and its timestamp are built once, from today's date and the current time.
    const CalendarExport calendar = calendar_export(state_, today(), utc_stamp_text(now()));
    const QString title = QStringLiteral("In den Kalender");
    // Events of an earlier export that are gone are still to be cancelled, even with no new ones.
    if (calendar.empty()) {
        dialogs_.information(window_, title,
                             QStringLiteral("Noch keine Termine: Dafür braucht ein Vorrat mit Menge ein "
                                            "Mindesthaltbarkeitsdatum, das noch nicht vorbei ist, und einen Haushalt, "
                                            "der ihn isst."));
        return;
    }
    const std::optional<QString> path =
        dialogs_.save_as_path(window_, QStringLiteral("Verbrauchsplan in den Kalender"), QStringLiteral("Verbrauchsplan.ics"),
                              kit::FileType{QStringLiteral("iCalendar-Datei"), QStringLiteral("*.ics")},
                              QStringLiteral(".ics"));
    // If the user cancels the file choice, nothing is written and nothing is remembered.
    if (!path) return;
    try {
        // If writing fails, the export is not remembered. The next export therefore still compares
        // against the earlier one.
        write_text_file_atomically(qstring_path(*path), calendar_text(calendar));
    } catch (const std::exception& error) {
        dialogs_.error(window_, QStringLiteral("Kalenderdatei nicht gespeichert"),
                       QStringLiteral("Die Kalenderdatei konnte nicht gespeichert werden:\n") +
                           QString::fromUtf8(error.what()));
        return;
    }
    // The next export changes these events and cancels those that are gone from them.
    remember_calendar_export(state_, calendar);
    // The export is remembered and committed only after the file has been written successfully.
    changes_.commit_quietly();
    dialogs_.information(window_, QStringLiteral("Kalenderdatei gespeichert"), calendar_saved_text(calendar, *path));
}

void BestBeforeController::check_reminders() {
    // due_reminders may change the stored notes, so they are compared before and after, and
    // committed only if they differ.
    const Json before = reminded_notes(state_);
    const std::vector<DueReminder> due = due_reminders(state_, today());
    if (reminded_notes(state_) != before) changes_.commit_quietly();
    // The bar is given the due list every time, even when that list is empty.
    reminder_bar_.show_reminders(due);
}

void BestBeforeController::note_reminders_given(const std::vector<DueReminder>& given) {
    const Json before = reminded_notes(state_);
    // The commit happens only when noting the given reminders actually changed what is stored.
    note_reminded(state_, given);
    if (reminded_notes(state_) != before) changes_.commit_quietly();
}

void BestBeforeController::on_day_turned() {
    // Listeners update first, then this tab, and the reminders are checked for the new day last.
    emit day_turned();  // the gauge, the stock list's states
    render_best_before();
    check_reminders();
}

}  // namespace proviantor
