#include "calendar/calendar_file.h"

#include <libical/ical.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace proviantor {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype date_value(Date date) {
    icaltimetype value = icaltime_null_date();
    value.year = static_cast<int>(date.year());
    value.month = static_cast<int>(static_cast<unsigned>(date.month()));
    value.day = static_cast<int>(static_cast<unsigned>(date.day()));
    return value;
}

icalcomponent* alarm(const CalendarEvent& event) {
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_null_duration();
    trigger.duration.is_neg = 1;
    trigger.duration.days = CALENDAR_ALARM_DAYS;
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_property(alarm, icalproperty_new_description(event.title.c_str()));
    return alarm;
}

icalcomponent* all_day_event(const CalendarEvent& event, const icaltimetype& stamp) {
    icalcomponent* vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(vevent, icalproperty_new_uid(event.uid.c_str()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(stamp));
    const icaltimetype start = date_value(event.day);
    icaltimetype end = start;
    icaltime_adjust(&end, 1, 0, 0, 0);  // an all-day event ends the next day
    icalcomponent_add_property(vevent, icalproperty_new_dtstart(start));
    icalcomponent_add_property(vevent, icalproperty_new_dtend(end));
    icalcomponent_add_property(vevent, icalproperty_new_summary(event.title.c_str()));
    icalcomponent_add_property(vevent, icalproperty_new_description(event.description.c_str()));
    icalcomponent_add_property(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));  // not busy
    icalcomponent_add_component(vevent, alarm(event));
    return vevent;
}

}  // namespace

std::string calendar_text(const std::vector<CalendarEvent>& events, std::chrono::system_clock::time_point stamp) {
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    if (!calendar) throw std::runtime_error(icalerror_strerror(icalerrno));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Proviantor//Verbrauchsplan//DE"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    const icaltimetype made =
        icaltime_from_timet_with_zone(std::chrono::system_clock::to_time_t(stamp), 0, icaltimezone_get_utc_timezone());
    for (const CalendarEvent& event : events) icalcomponent_add_component(calendar.get(), all_day_event(event, made));
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    if (!text) throw std::runtime_error(icalerror_strerror(icalerrno));
    std::string result(text);
    icalmemory_free_buffer(text);
    return result;
}

}  // namespace proviantor
