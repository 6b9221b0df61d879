/*
 * Compares the events the plan yields for today with the records of the last export kept in the
 * state. From that it sets each event's SEQUENCE and DTSTAMP and picks the old events to write as
 * cancelled. An event whose content hash and stamp match its record keeps both. A changed one gets
 * the record's sequence plus one and the new stamp. A new one starts at 0 with the new stamp.
 * remember_calendar_export then replaces the records with the events just written, so it belongs
 * after the file is written.
 */
#include "model/calendar_export.h"

#include "model/ascii_digit.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace proviantor {

namespace {

// What an event says, as a short text that changes when any of it changes (64-bit FNV-1a: the
// same on every system, unlike std::hash).
std::string event_content(const CalendarEvent& event) {
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](std::string_view part) {
        for (unsigned char c : part) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        // The separator keeps part boundaries apart, so the title "ab" with the description "c"
        // hashes differently from "a" with "bc".
        hash ^= 0xff;  // a byte that UTF-8 never holds ends each part
        hash *= 1099511628211ull;
    };
    add(iso_date_text(event.day));
    add(event.title);
    add(event.description);
    // The alarm is part of the content, so changing only the alarm also raises the sequence.
    add(std::to_string(event.alarm_days));
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// "20270301T120000Z": what a stamp of an earlier export must look like to be written again.
bool is_stamp_text(const std::string& text) {
    if (text.size() != 16 || text[8] != 'T' || text[15] != 'Z') return false;
    for (std::size_t i = 0; i < 15; ++i)
        if (i != 8 && !is_ascii_digit(text[i])) return false;
    return true;
}

// Saturates at INT_MAX instead of overflowing.
int next_sequence(int sequence) { return sequence < INT_MAX ? sequence + 1 : INT_MAX; }

}  // namespace

std::string utc_stamp_text(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto seconds_since = floor<seconds>(time);
    // floor rather than a cast, so a time before 1970 still lands on the right day and time of
    // day.
    const auto day = floor<days>(seconds_since);
    const year_month_day date{day};
    const hh_mm_ss clock{seconds_since - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

CalendarExport calendar_export(const PlanState& state, Date today, const std::string& stamp) {
    CalendarExport result;
    std::unordered_map<std::string, PlanState::CalendarRecord> remembered;
    std::vector<std::string> remembered_order;
    // Records are moved into the map. For a UID stored twice, emplace keeps the first record,
    // while remembered_order lists the UID twice.
    for (PlanState::CalendarRecord& record : state.calendar_records()) {
        remembered_order.push_back(record.uid);
        remembered.emplace(record.uid, std::move(record));
    }

    std::unordered_set<std::string> overdue_foods;
    std::unordered_set<std::string> written;
    for (CalendarEvent& event : calendar_events(state, today)) {
        // Without a record, the event starts at sequence 0 with the current stamp.
        ExportedEvent exported{std::move(event), 0, stamp};
        const auto known = remembered.find(exported.event.uid);
        if (known != remembered.end()) {
            const PlanState::CalendarRecord& record = known->second;
            // A stored stamp that is not in DTSTAMP form is never written again. The event then
            // counts as changed and takes the new stamp.
            if (record.content == event_content(exported.event) && is_stamp_text(record.stamp)) {
                exported.sequence = record.sequence;
                exported.stamp = record.stamp;
            } else {
                exported.sequence = next_sequence(record.sequence);
            }
        }
        // The set counts each food once, however many of its events are overdue.
        if (exported.event.overdue) overdue_foods.insert(exported.event.food_id);
        written.insert(exported.event.uid);
        result.events.push_back(std::move(exported));
    }
    result.overdue_foods = static_cast<int>(overdue_foods.size());

    // Events of the last export that the plan no longer has: cancelled, in the order remembered.
    for (const std::string& uid : remembered_order) {
        if (written.count(uid)) continue;
        const auto known = remembered.find(uid);
        if (known == remembered.end()) continue;  // a UID twice in the file: cancelled once
        const PlanState::CalendarRecord& record = known->second;
        // A record whose day does not parse is cancelled with today as its day.
        result.cancelled.push_back(
            {uid, parse_iso_date(record.day).value_or(today), record.title, next_sequence(record.sequence), stamp});
        remembered.erase(known);
    }
    return result;
}

void remember_calendar_export(PlanState& state, const CalendarExport& written) {
    std::vector<PlanState::CalendarRecord> records;
    records.reserve(written.events.size());
    for (const ExportedEvent& exported : written.events) {
        const CalendarEvent& event = exported.event;
        // The content hash is stored so the next export can tell whether the event changed.
        // Cancelled events get no record, so they are forgotten from here on.
        records.push_back({event.uid, exported.sequence, exported.stamp, iso_date_text(event.day), event.title,
                           event_content(event)});
    }
    state.set_calendar_records(records);
}

}  // namespace proviantor
