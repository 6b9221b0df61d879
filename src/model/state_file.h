#pragma once
// The state file: defaults, the merge of a file's content into a state, loading and saving.

#include "plan_state.h"
#include "safe_file.h"

#include <filesystem>
#include <optional>
#include <string>

namespace proviantor {

struct JsonSyntaxError;  // json_reader.h

std::filesystem::path STATE_DIR();   // ".proviantor" in the home directory
std::filesystem::path STATE_FILE();  // "data.json" in STATE_DIR

Json default_household();
PlanState default_state();

// Turns a value read from a file into a state; nothing when the value is not an object or its
// "household" is not an object.
std::optional<PlanState> merge_state(const Json& value);
std::optional<PlanState> merge_state(Json&& value);  // takes the members over without copying them

// Parses JSON text (whole and real numbers kept apart, member order kept, whole numbers of any
// length kept); nothing when the text is not valid JSON or too deeply nested to be read safely,
// and then, given `error`, where it broke.
std::optional<Json> parse_json_text(const std::string& text, JsonSyntaxError* error = nullptr);

// Reads STATE_FILE; the default state when it is missing or cannot be read. An unreadable file is
// left in place and copied to "data.json.unreadable-YYYYmmdd-HHMMSS" first. `text_read`, when
// given, receives the file's text as read (empty when there was none).
PlanState load_state(std::string* text_read = nullptr);

// Writes the whole state to STATE_FILE through a temporary file and a rename, and returns the
// text written. A STATE_FILE that is a link is written through to its target. Raises SaveError.
std::string save_state(const PlanState& state);

// Writes text to path: a temporary file beside it, flushed to disk, then renamed over it.
// Raises SaveError.
void write_text_file_atomically(const std::filesystem::path& path, const std::string& text);

}  // namespace proviantor
