#pragma once
// The eat-first plan as an iCalendar file (RFC 5545), written by libical: one all-day event per
// event of the plan, each with a reminder, and UIDs that stay the same from one export to the
// next, so that a calendar that imports the file again updates its events (by their SEQUENCE)
// and removes those that are cancelled.

#include "model/calendar_export.h"

#include <string>
#include <vector>

namespace proviantor {

// The file's text.
std::string calendar_text(const CalendarExport& calendar_export);

}  // namespace proviantor
