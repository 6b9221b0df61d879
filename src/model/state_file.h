#pragma once
// The state file: defaults, the merge of a file's content into a state, loading and saving.

#include "model/file_reading.h"
#include "model/json_reader.h"
#include "model/plan_state.h"
#include "model/safe_file.h"
#include "model/state_members.h"

#include <filesystem>
#include <optional>
#include <string>

namespace proviantor {

std::filesystem::path STATE_DIR();   // ".proviantor" in the home directory
std::filesystem::path STATE_FILE();  // "data.json" in STATE_DIR
std::filesystem::path REPLACED_PLAN_FILE();  // "data.json.before-outside-change" in STATE_DIR

PlanState default_state();

// Turns a value read from a file into a state; nothing when the value is not an object or its
// "household" is not an object.
std::optional<PlanState> merge_state(const Json& value);
std::optional<PlanState> merge_state(Json&& value);  // takes the members over without copying them

// Parses JSON text (whole and real numbers kept apart, member order kept, whole numbers of any
// length kept); nothing when the text is not valid JSON or too deeply nested to be read safely,
// and then, given `error`, where it broke.
std::optional<Json> parse_json_text(const std::string& text, JsonSyntaxError* error = nullptr);

// Why a file's content is no state, or why it could not be read at all.
struct StateProblem {
    enum class Kind {
        None,
        Missing,             // no such file (a file that was chosen and is gone)
        NotRegular,          // a pipe, a device, a socket or a folder: never opened for reading
        TooLarge,            // over the size limit: not read
        SystemError,         // the system refused to read it: see system_error
        Syntax,              // no JSON (or no UTF-8): see syntax
        NotAnObject,         // JSON, but no object
        HouseholdNotObject,  // an object whose "household" is no object
    };
    Kind kind = Kind::None;
    std::string system_error;
    JsonSyntaxError syntax;
};

// Why a value read from a file is no state (Kind::None when merge_state takes it).
StateProblem merge_problem(const Json& value);
// Why a file could not be read (Kind::None when it was).
StateProblem read_problem(const FileRead& read);

// What reading STATE_FILE found.
struct StateFileRead {
    enum class Outcome { Missing, Read, Unreadable };
    Outcome outcome = Outcome::Missing;
    std::optional<PlanState> state;  // Read: the merge of the file's content
    std::string text;                // the bytes read (empty when none could be read)
    StateProblem problem;            // Unreadable: why
};

// Reads STATE_FILE when it is a regular file of at most `limit` bytes. Nothing is written: a file
// that cannot be read stays as it is (see save_state_over_unreadable).
StateFileRead read_state_file(std::uintmax_t limit = MAX_READ_BYTES);

// Reads STATE_FILE; the default state when it is missing or cannot be read (read_state_file).
// `text_read`, when given, receives the file's text as read (empty when there was none).
PlanState load_state(std::string* text_read = nullptr);

// Takes in a change that another program made to STATE_FILE: `state` becomes the file's state
// when the file can be read. An unreadable file never replaces the plan in memory: `state` stays
// as it is, and so does the file (save_state_over_unreadable sets it aside before writing).
StateFileRead reload_state(PlanState& state);

// Writes the whole state to STATE_FILE through a temporary file and a rename, and returns the
// text written. A STATE_FILE that is a link is written through to its target, unless that target
// is no regular file (a device, a pipe, a folder): then the new file takes the link's place.
// `may_replace` is asked right before the rename (see write_file_safely). Raises SaveError, or
// SaveSuperseded when `may_replace` said no.
std::string save_state(const PlanState& state, const MayReplace& may_replace = {});

// The file a save replaces: STATE_FILE, or the regular file at the end of its links.
std::filesystem::path state_file_destination();

// A save over a state file that could not be read: the text written, and where the file that it
// replaced was set aside.
struct SavedOverUnreadable {
    std::string text;
    std::filesystem::path set_aside;  // empty when there was no file left to keep
};

// Saves as save_state does, after giving the file that would be replaced a second name beside it
// ("data.json.unreadable-YYYYmmdd-HHMMSS"): a hard link, which needs no room on the disk, or where
// the file system has none a rename (undone when the save fails). The file is never copied. When
// it cannot be set aside nothing is written (SetAsideError); when the save fails the second name goes
// again, so that the file stays as it was under its own name alone.
class SetAsideError : public SaveError {
public:
    using SaveError::SaveError;
};
SavedOverUnreadable save_state_over_unreadable(const PlanState& state, const MayReplace& may_replace = {});

// Keeps the text of a plan that another program's change replaced in memory, as
// REPLACED_PLAN_FILE (one file, the latest replaced plan), so
// that a change such as an empty "{}" can be undone by hand. Returns its path; raises SaveError.
std::filesystem::path keep_replaced_plan(const std::string& text);

// Why the data folder must not be used: it is another user's, or others may write to it, so that
// they could plant links or files there (on POSIX; Windows profiles belong to their user). None
// when it is fine, does not exist yet, or is no folder (then every write fails and says so).
enum class FolderProblem { None, OtherOwner, WritableByOthers };
FolderProblem data_folder_problem(const std::filesystem::path& folder);

// Writes text to path: a temporary file beside it, flushed to disk, then renamed over it.
// Raises SaveError.
void write_text_file_atomically(const std::filesystem::path& path, const std::string& text);

}  // namespace proviantor
