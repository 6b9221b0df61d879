#pragma once
// What a calendar export writes besides the plan's events: each event's SEQUENCE and DTSTAMP,
// which rise only when what the event says has changed since the last export, and the events of
// the last export that are gone (an eaten or expired pack, a deleted food), written once more as
// cancelled so that a calendar that imports the file removes them. The state remembers the
// events of the last export.

#include "model/best_before.h"
#include "model/plan_state.h"

#include <chrono>
#include <string>
#include <vector>

namespace proviantor {

struct ExportedEvent {
    CalendarEvent event;
    int sequence = 0;
    std::string stamp;  // DTSTAMP in UTC, "20270301T120000Z"
};

struct CancelledEvent {
    std::string uid;
    Date day;
    std::string title;
    int sequence = 0;
    std::string stamp;
};

struct CalendarExport {
    std::vector<ExportedEvent> events;
    std::vector<CancelledEvent> cancelled;
    int overdue_foods = 0;  // foods with an event on the day of the export

    bool empty() const { return events.empty() && cancelled.empty(); }
};

// The time as DTSTAMP writes it: "20270301T120000Z".
std::string utc_stamp_text(std::chrono::system_clock::time_point time);

// The events of the plan on `today` against those the state remembers; `stamp`: now, as
// utc_stamp_text gives it.
CalendarExport calendar_export(const PlanState& state, Date today, const std::string& stamp);

// After the file is written: the state remembers its events and forgets the cancelled ones, which
// a calendar has been told of.
void remember_calendar_export(PlanState& state, const CalendarExport& written);

}  // namespace proviantor
