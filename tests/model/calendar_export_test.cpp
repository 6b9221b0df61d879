/*
 * Checks the best-before calendar export: UTC stamp texts, how events keep or raise their sequence
 * as dates and stock change, how gone events are cancelled once, how overdue foods are counted,
 * and how damaged records in a loaded file are read. Each export is compared against the records
 * that remember_calendar_export stored from the one before, so the tests call export and remember
 * in turn.
 */
#include "model/calendar_export.h"

#include "model/calculations.h"
#include "model/json_text.h"
#include "model/state_file.h"
#include "temp_home.h"

#include <gtest/gtest.h>

using namespace proviantor;
using namespace std::chrono;

namespace {

PlanState household_of_one_man() {
    PlanState state = default_state();
    state.set_household_count("erw_m2650", 1);
    return state;
}

FoodItem catalogue_food(const PlanState& state, const char* id) { return *get_item(state, id); }

// "uid sequence stamp" of each event, in order.
std::vector<std::string> written_events(const CalendarExport& calendar) {
    std::vector<std::string> out;
    for (const ExportedEvent& event : calendar.events)
        out.push_back(event.event.uid + " " + std::to_string(event.sequence) + " " + event.stamp);
    return out;
}

using EventLines = std::vector<std::string>;
// A fixed export day, so the results do not depend on today's date.
const Date EXPORT_DAY = 2027y / March / 1;

}  // namespace

TEST(CalendarExport, StampsAreUtcTexts) {
    // Milliseconds are dropped, not rounded: 07:05:09.999 gives 070509.
    EXPECT_EQ(utc_stamp_text(sys_days{2027y / March / 1} + hours(7) + minutes(5) + seconds(9) + milliseconds(999)),
              "20270301T070509Z");
    EXPECT_EQ(utc_stamp_text(sys_days{2028y / February / 29}), "20280229T000000Z");
}

TEST(CalendarExport, ACorrectedDateChangesTheEventAndRaisesItsSequence) {
    PlanState state = household_of_one_man();
    state.set_stock("olivenoel", Num::real(1000));
    state.set_best_before_text("olivenoel", "2029-01-01");
    // The stamp is passed in, and a new event takes it with sequence 0.
    const CalendarExport first = calendar_export(state, EXPORT_DAY, "20270301T120000Z");
    EXPECT_EQ(written_events(first), EventLines{"proviantor-olivenoel-packung-1@proviantor 0 20270301T120000Z"});
    EXPECT_TRUE(first.cancelled.empty());
    // Exporting alone leaves the state unchanged; only remember_calendar_export stores the
    // records.
    EXPECT_FALSE(state.json().contains("bestBeforeCalendar")) << "remembered only once written";
    remember_calendar_export(state, first);

    // Nothing changed: the same sequence and stamp.
    const CalendarExport same = calendar_export(state, EXPORT_DAY, "20270302T120000Z");
    EXPECT_EQ(written_events(same), written_events(first));
    // The date corrected: the same event, a higher sequence, a new stamp, nothing cancelled.
    state.set_best_before_text("olivenoel", "2029-02-01");
    const CalendarExport corrected = calendar_export(state, EXPORT_DAY, "20270303T120000Z");
    EXPECT_EQ(written_events(corrected), EventLines{"proviantor-olivenoel-packung-1@proviantor 1 20270303T120000Z"});
    EXPECT_TRUE(corrected.cancelled.empty());
    remember_calendar_export(state, corrected);
    // After the corrected export is remembered, a further export repeats sequence 1 and its stamp.
    EXPECT_EQ(written_events(calendar_export(state, EXPORT_DAY, "20270304T120000Z")), written_events(corrected));
}

TEST(CalendarExport, AnEatenPackIsCancelledOnceAndTheRecordsSurviveTheFile) {
    test_support::TempHome home;
    PlanState state = household_of_one_man();
    state.set_stock("reis", Num::real(3000));
    // Three rice packs with their own dates and one pasta date give four events.
    store_packs(state, "reis", {{1000, 2027y / June / 1}, {1000, 2027y / September / 1}, {1000, 2027y / December / 1}});
    state.set_stock("nudeln", Num::real(5000));
    state.set_best_before_text("nudeln", "2027-06-30");
    const CalendarExport first = calendar_export(state, EXPORT_DAY, "20270301T120000Z");
    ASSERT_EQ(first.events.size(), 4u);
    remember_calendar_export(state, first);
    // The records are a member of the file like every other: saved and loaded as they were.
    save_state(state);
    PlanState loaded = load_state();
    EXPECT_EQ(to_json_text(loaded.json()["bestBeforeCalendar"]), to_json_text(state.json()["bestBeforeCalendar"]));
    EXPECT_EQ(loaded.calendar_records().size(), 4u);
    EXPECT_EQ(loaded.calendar_records()[0].sequence, 0);

    // A kilogram of rice eaten: two rice events remain (their content changed), the third goes.
    take_from_earliest_packs(loaded, catalogue_food(loaded, "reis"), 3000, 2000);
    loaded.set_stock("reis", Num::real(2000));
    const CalendarExport second = calendar_export(loaded, EXPORT_DAY, "20270305T080000Z");
    EXPECT_EQ(second.events.size(), 3u);
    ASSERT_EQ(second.cancelled.size(), 1u);
    const CancelledEvent& gone = second.cancelled.front();
    EXPECT_EQ(gone.uid, "proviantor-reis-packung-3@proviantor");
    // The cancellation raises the remembered sequence 0 to 1 and carries this export's stamp.
    EXPECT_EQ(gone.sequence, 1);
    EXPECT_EQ(gone.stamp, "20270305T080000Z");
    EXPECT_EQ(gone.title, first.events[3].event.title) << "as the calendar knows it";
    EXPECT_EQ(gone.day, first.events[3].event.day);
    remember_calendar_export(loaded, second);
    // Once the cancellation is remembered, that event is no longer a record, so it is not
    // cancelled again.
    EXPECT_TRUE(calendar_export(loaded, EXPORT_DAY, "20270306T080000Z").cancelled.empty()) << "once";

    // Everything eaten: each remaining event is cancelled, and then the member goes.
    loaded.set_stock("reis", Num::whole(0));
    loaded.set_stock("nudeln", Num::whole(0));
    const CalendarExport last = calendar_export(loaded, EXPORT_DAY, "20270307T080000Z");
    EXPECT_TRUE(last.events.empty());
    EXPECT_EQ(last.cancelled.size(), 3u);
    // An export that holds only cancellations still counts as not empty.
    EXPECT_FALSE(last.empty());
    remember_calendar_export(loaded, last);
    // With every record cancelled, remember_calendar_export removes the member from the file.
    EXPECT_FALSE(loaded.json().contains("bestBeforeCalendar"));
    EXPECT_TRUE(calendar_export(loaded, EXPORT_DAY, "20270308T080000Z").empty());
}

TEST(CalendarExport, OverdueFoodsAreCounted) {
    PlanState state = household_of_one_man();
    state.set_stock("nudeln", Num::real(5000));  // latest start 3 April 2027
    store_packs(state, "nudeln", {{2500, 2027y / June / 1}, {2500, 2027y / June / 30}});
    state.set_stock("reis", Num::real(1200));  // latest start 3 April 2027
    state.set_best_before_text("reis", "2027-05-01");
    state.set_stock("zwieback", Num::real(300));  // latest start 1 April 2027
    state.set_best_before_text("zwieback", "2027-04-15");
    // The rusks' latest start is 1 April, so they become overdue on 2 April, the only food that
    // is.
    EXPECT_EQ(calendar_export(state, 2027y / April / 1, "20270401T120000Z").overdue_foods, 0);
    EXPECT_EQ(calendar_export(state, 2027y / April / 2, "20270402T120000Z").overdue_foods, 1);
    // The pasta's packs are overdue from 4 and 19 April on; the rusks have expired by then.
    const CalendarExport later = calendar_export(state, 2027y / April / 19, "20270419T120000Z");
    // On 19 April the two pasta packs and the rice remain as events; the rusks, expired on 15
    // April, give none.
    ASSERT_EQ(later.events.size(), 3u);
    EXPECT_EQ(later.overdue_foods, 2) << "two overdue packs of pasta are one food";
    // Every overdue event is moved to the export day.
    for (const ExportedEvent& event : later.events) EXPECT_EQ(event.event.day, 2027y / April / 19);
}

TEST(CalendarExport, OddRecordsInTheFileAreReadAsFarAsTheyGo) {
    PlanState state = *merge_state(Json::parse(R"({"bestBeforeCalendar": {
        "a@proviantor": 5,
        "b@proviantor": {"sequence": "viel", "day": 7, "title": ["x"]},
        "c@proviantor": {"sequence": 1e300, "day": "2027-02-30", "title": "C", "stamp": "gestern"},
        "d@proviantor": {"sequence": 4, "day": "2027-05-01", "title": "D", "stamp": "20270101T000000Z", "content": "?"}}})"));
    // With no stock, each readable record is cancelled; the bare number under a is no record and
    // yields nothing.
    const CalendarExport calendar = calendar_export(state, EXPORT_DAY, "20270301T120000Z");
    std::vector<std::string> cancelled;
    for (const CancelledEvent& event : calendar.cancelled)
        cancelled.push_back(event.uid + " " + std::to_string(event.sequence) + " " + iso_date_text(event.day) + " " +
                            event.title);
    // Unreadable fields fall back: a sequence that is no usable number counts as 0 and is raised
    // to 1, an invalid day becomes the export day, and a title that is no string becomes empty; d
    // keeps its values, with its sequence raised from 4 to 5.
    EXPECT_EQ(cancelled, (EventLines{"b@proviantor 1 2027-03-01 ", "c@proviantor 1 2027-03-01 C",
                                "d@proviantor 5 2027-05-01 D"}));
}
