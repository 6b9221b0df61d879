/*
 * Builds the export's calendar text with libical: one VCALENDAR that holds an all-day VEVENT with
 * a display alarm for each exported event, and a VEVENT marked cancelled for each cancelled one.
 * Both kinds are made by new_event, so they carry the same UID, DTSTAMP, SEQUENCE, day and summary
 * properties. Each component made here is handed to its parent with icalcomponent_add_component,
 * and only the outer calendar is held by a unique_ptr, whose deleter frees the whole tree when
 * calendar_text returns or throws.
 */
#include "calendar/calendar_file.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace proviantor {

namespace {

// Deleter for Component, so the calendar is freed with icalcomponent_free on every exit, including
// a failed serialisation.
struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Starts from icaltime_null_date, so the value is a date alone and no time of day is written.
icaltimetype date_value(Date date) {
    icaltimetype value = icaltime_null_date();
    value.year = static_cast<int>(date.year());
    value.month = static_cast<int>(static_cast<unsigned>(date.month()));
    value.day = static_cast<int>(static_cast<unsigned>(date.day()));
    return value;
}

// A reminder `days` before the event's day, or at its start when `days` is 0.
icalcomponent* alarm(const CalendarEvent& event) {
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_null_duration();
    // A positive alarm_days gives a negative duration before DTSTART, e.g. alarm_days 2 gives
    // is_neg 1 and days 2 (-P2D); zero or a negative count gives a zero duration, which fires at
    // the start.
    trigger.duration.is_neg = event.alarm_days > 0 ? 1 : 0;
    trigger.duration.days = static_cast<unsigned int>(std::max(event.alarm_days, 0));
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_property(alarm, icalproperty_new_description(event.title.c_str()));
    return alarm;
}

// The zone is set to UTC after parsing, so DTSTAMP is written as a UTC time whatever the string
// carried.
icaltimetype stamp_value(const std::string& stamp) {
    icaltimetype value = icaltime_from_string(stamp.c_str());
    value.zone = icaltimezone_get_utc_timezone();
    return value;
}

// The properties every event has: UID, DTSTAMP, SEQUENCE, the day, the title.
icalcomponent* new_event(const std::string& uid, const std::string& stamp, int sequence, Date day,
                         const std::string& title) {
    icalcomponent* vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(vevent, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(stamp_value(stamp)));
    icalcomponent_add_property(vevent, icalproperty_new_sequence(sequence));
    const icaltimetype start = date_value(day);
    icaltimetype end = start;
    icaltime_adjust(&end, 1, 0, 0, 0);  // an all-day event ends the next day
    icalcomponent_add_property(vevent, icalproperty_new_dtstart(start));
    icalcomponent_add_property(vevent, icalproperty_new_dtend(end));
    icalcomponent_add_property(vevent, icalproperty_new_summary(title.c_str()));
    icalcomponent_add_property(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));  // not busy
    return vevent;
}

// The exported event with its description, and its alarm added as a child component.
icalcomponent* all_day_event(const ExportedEvent& exported) {
    const CalendarEvent& event = exported.event;
    icalcomponent* vevent = new_event(event.uid, exported.stamp, exported.sequence, event.day, event.title);
    icalcomponent_add_property(vevent, icalproperty_new_description(event.description.c_str()));
    icalcomponent_add_component(vevent, alarm(event));
    return vevent;
}

// A cancelled event keeps its UID and gets STATUS:CANCELLED with the sequence the export gives it,
// but no description or alarm.
icalcomponent* cancelled_event(const CancelledEvent& event) {
    icalcomponent* vevent = new_event(event.uid, event.stamp, event.sequence, event.day, event.title);
    icalcomponent_add_property(vevent, icalproperty_new_status(ICAL_STATUS_CANCELLED));
    return vevent;
}

}  // namespace

std::string calendar_text(const CalendarExport& calendar_export) {
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    // A null calendar means libical failed, and icalerrno holds the reason for the message.
    if (!calendar) throw std::runtime_error(icalerror_strerror(icalerrno));
    // No METHOD: a file to import needs none, and PUBLISH would want an ORGANIZER.
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Proviantor//Verbrauchsplan//DE"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    // Exported events come before cancelled ones; empty lists give a calendar with only its four
    // header properties.
    for (const ExportedEvent& event : calendar_export.events)
        icalcomponent_add_component(calendar.get(), all_day_event(event));
    for (const CancelledEvent& event : calendar_export.cancelled)
        icalcomponent_add_component(calendar.get(), cancelled_event(event));
    // The _r variant returns a buffer the caller owns, so it is copied into the string and freed
    // with icalmemory_free_buffer before returning.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    if (!text) throw std::runtime_error(icalerror_strerror(icalerrno));
    std::string result(text);
    icalmemory_free_buffer(text);
    return result;
}

}  // namespace proviantor
