#pragma once
// The eat-first plan as an iCalendar file (RFC 5545), written by libical: one all-day event per
// event of the plan, each with a reminder before it, and UIDs that stay the same from one export
// to the next, so that a calendar that imports the file again updates its events.

#include "model/best_before.h"

#include <chrono>
#include <string>
#include <vector>

namespace proviantor {

// The file's text. `stamp`: when it was made (each event's DTSTAMP).
std::string calendar_text(const std::vector<CalendarEvent>& events, std::chrono::system_clock::time_point stamp);

}  // namespace proviantor
