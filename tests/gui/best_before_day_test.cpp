// What "Haltbarkeit" tells beyond its tab, through the real program: the day that turns while the
// program stays open, the overview's expired days, the reminder bar, and the calendar file read
// back by libical.

#include "best_before_fixture.h"

#include "app/day_watch.h"
#include "kit/button.h"
#include "kit/label.h"
#include "views/coverage_chart.h"
#include "views/overview_tab.h"
#include "views/reminder_bar.h"

#include <libical/ical.h>

#include <map>
#include <memory>
#include <set>

using namespace proviantor;
using namespace std::chrono;
using test_support::BestBeforeTest;
using test_support::set_today;
using Kind = kit::ScriptedDialogs::Kind;
namespace fs = std::filesystem;

namespace {

// One man eats 5 kg of pasta in 87.5 days; 2 kg of it until the end of March, 3 kg until December.
const char* TWO_PACKS = R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 5000.0},
    "bestBefore": {"nudeln": [{"amount": 2000.0, "date": "2027-03-31"}, {"amount": 3000.0, "date": "2027-12-31"}]}})";

}  // namespace

TEST_F(BestBeforeTest, TheDayTurnsAtMidnightWhileTheProgramStaysOpen) {
    auto clock = std::make_shared<system_clock::time_point>(sys_days{2027y / March / 31} + hours(23) + minutes(59) +
                                                            seconds(59));
    override_clock([clock] { return *clock; });
    start_with(TWO_PACKS);
    show();
    QApplication::processEvents();
    const QString gauge = app->overview_tab->gauge_days_lbl->text();
    ASSERT_EQ(row("nudeln")->state_lbl->text(), "zu spät");
    ASSERT_EQ(tab()->urgent_lbl->text(), "Nudeln – anfangen bis 24.02.2027 (zu spät)");
    EXPECT_TRUE(app->overview_tab->expired_lbl->isHidden());
    const Date first_point = tab()->chart->points().front().day;
    // The watch looks again just after midnight, not an hour later.
    EXPECT_LE(app->day_watch->remaining_ms(), 1000 + DayWatch::AFTER_MIDNIGHT_MS);

    *clock = sys_days{2027y / April / 1} + milliseconds(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return row("nudeln")->state_lbl->text() == "abgelaufen"; }, 5000));
    // Rows, summary, chart, the stock tab and the overview all read the new day.
    EXPECT_EQ(row("nudeln")->start_lbl->text(), "anfangen bis 08.11.2027") << "the second pack alone";
    // The expired pack on a line of its own; the good one's line says its own state.
    EXPECT_EQ(tab()->urgent_lbl->text(), "Nudeln – 2 kg abgelaufen seit 31.03.2027\n"
                                         "Nudeln – anfangen bis 08.11.2027 (rechtzeitig)");
    EXPECT_GT(tab()->chart->points().front().day, first_point);
    EXPECT_EQ(stock_row("nudeln")->state_lbl->text(), "abgelaufen");
    EXPECT_FALSE(app->overview_tab->expired_lbl->isHidden());
    EXPECT_EQ(app->overview_tab->expired_lbl->text(), "davon abgelaufen: ca. 3.0 Tage") << "2 kg of pasta for one man";
    EXPECT_EQ(app->overview_tab->gauge_days_lbl->text(), gauge) << "the gauge's own figure stays";
    EXPECT_EQ(app->overview_tab->reminder_bar->text_lbl->text(), "Haltbarkeit: Nudeln (abgelaufen).");
    EXPECT_GT(app->day_watch->remaining_ms(), DayWatch::LONGEST_WAIT_MS - 60 * 1000) << "armed again";
}

TEST_F(BestBeforeTest, TheOverviewNamesExpiredDaysFromWhatOneDecimalShows) {
    // Pasta (3.5 kcal a gram) past its date, for one man of 2300 kcal a day.
    const struct {
        const char* grams;
        const char* shown;  // nothing: no line
    } cases[] = {{"5.0", nullptr}, {"30.0", nullptr}, {"32.0", nullptr}, {"33.0", "0.1"}, {"2000.0", "3.0"}};
    set_today(2027y / April / 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grams);
        if (root) root->close();
        root.reset();
        test_support::write_state_file(std::string(R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": )") + c.grams +
                                       R"(}, "bestBefore": {"nudeln": "2027-03-31"}})");
        start();
        QLabel* line = app->overview_tab->expired_lbl;
        EXPECT_EQ(line->isHidden(), c.shown == nullptr) << line->text().toStdString();
        if (c.shown) {
            EXPECT_EQ(line->text(), QString("davon abgelaufen: ca. ") + c.shown + " Tage");
        }
    }
}

TEST_F(BestBeforeTest, ReminderBarComesOnceForEachNewStateAndCanBeDismissed) {
    const std::string plan = R"({"household": {"erw_m2650": 1},
        "stock": {"nudeln": 5000.0, "reis": 1000.0, "haferflocken": 500.0, "gries": 500.0},
        "bestBefore": {"nudeln": "2027-06-30", "reis": "2027-02-28", "haferflocken": "2027-03-01", "gries": "2027-03-02"}})";
    ReminderBar* bar = nullptr;
    auto restart = [&] {
        if (root) root->close();
        root.reset();
        start();
        QApplication::processEvents();  // the reminders are looked at once the window is up
        bar = app->overview_tab->reminder_bar;
    };
    // Nothing to remind of: no bar, and the file gets no member for it.
    set_today(2026y / November / 1);
    test_support::write_state_file(plan);
    restart();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(file().contains("bestBeforeReminded"));

    set_today(2027y / March / 20);
    const QString four_foods =
        "Haltbarkeit: Grieß (abgelaufen), Reis (abgelaufen), Haferflocken (abgelaufen) und 1 weitere.";
    restart();
    ASSERT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->text_lbl->text(), four_foods);
    // Shown is not given: closed without the user reading it, the program reminds again.
    EXPECT_FALSE(file().contains("bestBeforeReminded"));
    restart();
    ASSERT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->text_lbl->text(), four_foods);
    // Following its link gives it.
    QTest::mouseClick(bar->link_lbl, Qt::LeftButton);
    EXPECT_EQ(app->outer_tabs->current(), ProviantorApp::TAB_BEST_BEFORE);
    EXPECT_EQ(to_json_text(file()["bestBeforeReminded"]),
              "{\n  \"gries\": \"expired\",\n  \"reis\": \"expired\",\n  \"haferflocken\": \"expired\",\n"
              "  \"nudeln\": \"startSoon\"\n}");
    show_tab(ProviantorApp::TAB_OVERVIEW);
    QTest::mouseClick(bar->dismiss_button, Qt::LeftButton);
    EXPECT_TRUE(bar->isHidden());

    // Once: the next start does not remind of the same states.
    restart();
    EXPECT_TRUE(bar->isHidden());
    // A new state: reminded of that food alone.
    set_today(2027y / April / 4);
    restart();
    ASSERT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->text_lbl->text(), "Haltbarkeit: Nudeln (zu spät).");
    EXPECT_EQ(in_file("bestBeforeReminded", "nudeln"), "\"startSoon\"") << "not given yet";
    // Closing the bar gives it.
    QTest::mouseClick(bar->dismiss_button, Qt::LeftButton);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(in_file("bestBeforeReminded", "nudeln"), "\"tooLate\"");
    restart();
    EXPECT_TRUE(bar->isHidden());
}

namespace {

struct ReadEvent {
    std::string summary;
    std::string start;  // "2027-05-26"
    std::string end;
    bool all_day = false;
    int alarms = 0;
    std::string alarm_action;
    int alarm_days_before = 0;
    int sequence = 0;
    std::string stamp;   // "20270301T120000Z"
    bool cancelled = false;
    std::string description;
};

std::string day_text(icaltimetype time) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", time.year, time.month, time.day);
    return buffer;
}

// The events of an iCalendar file by UID, as libical's parser reads them; `errors`: what the
// parser found wrong in the file.
std::map<std::string, ReadEvent> read_calendar(const std::string& text, int& errors) {
    std::map<std::string, ReadEvent> events;
    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar(icalparser_parse_string(text.c_str()),
                                                                       icalcomponent_free);
    errors = -1;
    if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT) return events;
    errors = icalcomponent_count_errors(calendar.get());
    for (icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        ReadEvent read;
        read.summary = icalcomponent_get_summary(event) ? icalcomponent_get_summary(event) : "";
        const icaltimetype start = icalcomponent_get_dtstart(event);
        read.start = day_text(start);
        read.end = day_text(icalcomponent_get_dtend(event));
        read.all_day = icaltime_is_date(start);
        read.sequence = icalcomponent_get_sequence(event);
        read.stamp = icaltime_as_ical_string(icalcomponent_get_dtstamp(event));
        read.cancelled = icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
        read.description = icalcomponent_get_description(event) ? icalcomponent_get_description(event) : "";
        for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
             alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
            ++read.alarms;
            if (icalproperty* action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY))
                read.alarm_action = icalproperty_get_value_as_string(action);
            if (icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY)) {
                const icaldurationtype before = icalproperty_get_trigger(trigger).duration;
                read.alarm_days_before = (before.is_neg ? 1 : -1) * int(before.days + 7 * before.weeks);
            }
        }
        events[icalcomponent_get_uid(event) ? icalcomponent_get_uid(event) : ""] = read;
    }
    return events;
}

// A calendar that imports files as calendars do: an event replaces the one of its UID unless that
// has a higher SEQUENCE; a cancelled one removes it.
struct ImportingCalendar {
    std::map<std::string, ReadEvent> events;

    void import(const std::map<std::string, ReadEvent>& file) {
        for (const auto& [uid, event] : file) {
            const auto known = events.find(uid);
            if (known != events.end() && known->second.sequence > event.sequence) continue;
            if (event.cancelled) events.erase(uid);
            else events[uid] = event;
        }
    }
    // "title on start", in the order of their UIDs.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& [uid, event] : events) out.push_back(event.summary + " am " + event.start);
        return out;
    }
};

}  // namespace

TEST_F(BestBeforeTest, ACorrectedDateAndAnEatenPackLeaveOneEventPerPackInTheCalendar) {
    set_today(2027y / March / 1);
    // Olive oil lasts 70 days; the rusks should have been started on 24 February.
    start_with(R"({"household": {"erw_m2650": 1}, "stock": {"olivenoel": 1000.0, "reis": 3000.0, "zwieback": 300.0},
        "bestBefore": {"olivenoel": "2029-01-01", "zwieback": "2027-03-10",
                       "reis": [{"amount": 1000.0, "date": "2027-06-01"}, {"amount": 1000.0, "date": "2027-09-01"},
                                {"amount": 1000.0, "date": "2027-12-01"}]}})");
    show();
    auto export_to = [&](const char* name) {
        const fs::path path = home.path() / name;
        dialogs.path_answers = {QString::fromStdString(path.string())};
        QTest::mouseClick(tab()->calendar_button, Qt::LeftButton);
        const std::string text = test_support::read_text(path);
        EXPECT_EQ(text.find("METHOD"), std::string::npos) << "a file to import has no METHOD";
        int errors = 0;
        std::map<std::string, ReadEvent> events = read_calendar(text, errors);
        EXPECT_EQ(errors, 0);
        return events;
    };
    ImportingCalendar calendar;
    const std::map<std::string, ReadEvent> first = export_to("eins.ics");
    calendar.import(first);
    EXPECT_EQ(calendar.lines(),
              (std::vector<std::string>{
                  "Olivenöl anfangen (1 l, mindestens haltbar bis 01.01.2029) am 2028-10-23",
                  "Reis anfangen (1 kg, mindestens haltbar bis 01.06.2027) am 2027-05-08",
                  "Reis anfangen (1 kg, mindestens haltbar bis 01.09.2027) am 2027-07-16",
                  "Reis anfangen (1 kg, mindestens haltbar bis 01.12.2027) am 2027-09-22",
                  "Zwieback / Knäckebrot anfangen, überfällig (0.3 kg, mindestens haltbar bis 10.03.2027) am 2027-03-01"}));
    const ReadEvent& overdue = first.at("proviantor-zwieback-packung-1@proviantor");
    EXPECT_EQ(overdue.alarm_days_before, 0) << "a reminder at once";
    EXPECT_EQ(first.at("proviantor-reis-packung-1@proviantor").alarm_days_before, 7);
    for (const auto& [uid, event] : first) EXPECT_EQ(event.sequence, 0) << uid;
    EXPECT_EQ(first.at("proviantor-reis-packung-1@proviantor").description.find("früherem Datum"), std::string::npos);
    ASSERT_EQ(dialogs.count(Kind::Information, "Kalenderdatei gespeichert"), 1);
    EXPECT_TRUE(dialogs.shown.back().text.startsWith("5 Termine gespeichert in:\n"));
    EXPECT_TRUE(dialogs.shown.back().text.contains(
        "\n1 Lebensmittel ist überfällig: Sein Termin steht auf heute, mit einer Erinnerung sofort.\n"));
    EXPECT_TRUE(file().contains("bestBeforeCalendar")) << "the program remembers what it exported";

    // The oil's date corrected, a kilogram of rice eaten, and a day later exported again.
    commit(row("olivenoel")->entry, "01.02.2029");
    show_tab(ProviantorApp::TAB_STOCK);
    commit(stock_row("reis")->entry, "2");
    set_today(2027y / March / 2);
    show();
    const std::map<std::string, ReadEvent> second = export_to("zwei.ics");
    calendar.import(second);
    EXPECT_EQ(calendar.lines(),
              (std::vector<std::string>{
                  "Olivenöl anfangen (1 l, mindestens haltbar bis 01.02.2029) am 2028-11-23",
                  "Reis anfangen (1 kg, mindestens haltbar bis 01.09.2027) am 2027-08-08",
                  "Reis anfangen (1 kg, mindestens haltbar bis 01.12.2027) am 2027-10-15",
                  "Zwieback / Knäckebrot anfangen, überfällig (0.3 kg, mindestens haltbar bis 10.03.2027) am 2027-03-02"}));
    const ReadEvent& oil = second.at("proviantor-olivenoel-packung-1@proviantor");
    EXPECT_EQ(oil.sequence, 1);
    EXPECT_GT(oil.stamp, first.at("proviantor-olivenoel-packung-1@proviantor").stamp);
    const ReadEvent& eaten = second.at("proviantor-reis-packung-3@proviantor");
    EXPECT_TRUE(eaten.cancelled);
    EXPECT_EQ(eaten.sequence, 1);
    // The rice's packs move up: the second event now tells of the last pack.
    EXPECT_EQ(second.at("proviantor-reis-packung-2@proviantor").sequence, 1);
    EXPECT_EQ(second.at("proviantor-zwieback-packung-1@proviantor").sequence, 1) << "a new day, a new content";
    EXPECT_TRUE(dialogs.shown.back().text.contains("\n1 Termin des letzten Exports entfällt und wird im Kalender abgesagt.\n"));

    // Once: the third export no longer names the cancelled event, and nothing changed.
    const std::map<std::string, ReadEvent> third = export_to("drei.ics");
    EXPECT_FALSE(third.count("proviantor-reis-packung-3@proviantor"));
    EXPECT_EQ(third.at("proviantor-olivenoel-packung-1@proviantor").sequence, 1);
    EXPECT_EQ(third.at("proviantor-olivenoel-packung-1@proviantor").stamp, oil.stamp);
}

TEST_F(BestBeforeTest, CalendarFileHoldsAnAllDayEventPerPackThatASecondExportUpdates) {
    set_today(2027y / March / 1);
    start_with(R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 5000.0, "reis": 1000.0, "haferflocken": 500.0},
        "bestBefore": {"nudeln": [{"amount": 2000.0, "date": "2027-06-30"}, {"amount": 3000.0, "date": "2027-12-31"}],
                       "reis": "2027-02-01"}})");
    show();
    const fs::path first = home.path() / "Verbrauchsplan.ics";
    dialogs.path_answers = {QString::fromStdString(first.string())};
    QTest::mouseClick(tab()->calendar_button, Qt::LeftButton);
    ASSERT_EQ(dialogs.count(Kind::Information, "Kalenderdatei gespeichert"), 1);
    EXPECT_EQ(dialogs.shown.front().text, "Verbrauchsplan.ics") << "the suggested name";

    int errors = 0;
    const std::map<std::string, ReadEvent> events = read_calendar(test_support::read_text(first), errors);
    EXPECT_EQ(errors, 0);
    // The expired rice and the oats without a date have no event.
    ASSERT_EQ(events.size(), 2u);
    std::map<std::string, std::string> by_title;
    for (const auto& [uid, event] : events) {
        SCOPED_TRACE(event.summary);
        by_title[event.summary] = event.start;
        EXPECT_TRUE(event.all_day);
        EXPECT_EQ(event.alarms, 1);
        EXPECT_EQ(event.alarm_action, "DISPLAY");
        EXPECT_EQ(event.alarm_days_before, 7);
    }
    EXPECT_EQ(by_title, (std::map<std::string, std::string>{
                            {"Nudeln anfangen (2 kg, mindestens haltbar bis 30.06.2027)", "2027-05-26"},
                            {"Nudeln anfangen (3 kg, mindestens haltbar bis 31.12.2027)", "2027-10-04"}}));
    std::map<std::string, std::string> ends;  // each event lasts one whole day
    for (const auto& [uid, event] : events) ends[event.start] = event.end;
    EXPECT_EQ(ends, (std::map<std::string, std::string>{{"2027-05-26", "2027-05-27"}, {"2027-10-04", "2027-10-05"}}));

    // A day later and once more: the same events under the same UIDs.
    set_today(2027y / March / 2);
    const fs::path second = home.path() / "wieder.ics";
    dialogs.path_answers = {QString::fromStdString(second.string())};
    QTest::mouseClick(tab()->calendar_button, Qt::LeftButton);
    const std::map<std::string, ReadEvent> again = read_calendar(test_support::read_text(second), errors);
    std::set<std::string> uids, uids_again;
    for (const auto& [uid, event] : events) uids.insert(uid);
    for (const auto& [uid, event] : again) uids_again.insert(uid);
    EXPECT_EQ(uids_again, uids);
    EXPECT_FALSE(uids.count(""));

    // Nothing to put into a calendar: a word instead of an empty file.
    dialogs.yes_no_answers = {true};
    app->settings().reset_to_default();
    const int paths_asked = dialogs.count(Kind::SaveAs, "Verbrauchsplan in den Kalender");
    QTest::mouseClick(tab()->calendar_button, Qt::LeftButton);
    EXPECT_EQ(dialogs.count(Kind::Information, "In den Kalender"), 1);
    EXPECT_EQ(dialogs.count(Kind::SaveAs, "Verbrauchsplan in den Kalender"), paths_asked);
}
