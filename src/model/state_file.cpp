/*
 * Finds, reads, merges and saves the plan file in the user's home folder. A read runs
 * read_regular_file, parse_json_text and merge_state, which lays the file's members over the
 * defaults from state_members and default_household. Each failure becomes a StateProblem, and the
 * text read is kept alongside it. Saves go through write_file_safely, following a link that ends
 * at a regular file. save_state_over_unreadable first puts a file that could not be read aside
 * under a timestamped name.
 */
#include "model/state_file.h"

#include "model/environment.h"
#include "model/json_reader.h"
#include "model/json_text.h"
#include "model/system_text.h"

#include <cstdint>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace proviantor {

namespace fs = std::filesystem;

namespace {

// A name beside `file` for a copy of it that could not be read, not yet taken.
fs::path unreadable_copy_name(const fs::path& file) {
    std::error_code ec;
    fs::path base = file;
    // A name already taken, a dangling link included, gets -2, -3 and so on. After -99 the loop
    // stops and returns that last name even if it is taken.
    base += ".unreadable-" + local_time_text("%Y%m%d-%H%M%S");
    fs::path copy = base;
    for (int n = 2; fs::exists(fs::symlink_status(copy, ec)) && n < 100; ++n) {
        copy = base;
        copy += "-";
        copy += std::to_string(n);
    }
    return copy;
}

}  // namespace

StateProblem read_problem(const FileRead& read) {
    StateProblem problem;
    switch (read.failure) {
    case FileRead::Failure::Missing:
        problem.kind = StateProblem::Kind::Missing;
        break;
    case FileRead::Failure::NotRegular:
        problem.kind = StateProblem::Kind::NotRegular;
        break;
    case FileRead::Failure::TooLarge:
        problem.kind = StateProblem::Kind::TooLarge;
        break;
    case FileRead::Failure::System:
        problem.kind = StateProblem::Kind::SystemError;
        problem.system_error = read.system_error;
        break;
    case FileRead::Failure::None:
        break;
    }
    return problem;
}

fs::path STATE_DIR() { return home_dir() / ".proviantor"; }
fs::path STATE_FILE() { return STATE_DIR() / "data.json"; }
fs::path REPLACED_PLAN_FILE() { return STATE_DIR() / "data.json.before-outside-change"; }

// Only members that have a default value appear in the object.
PlanState default_state() {
    Json state = Json::object();
    for (const StateMemberInfo& member : state_members())
        if (member.default_value) state[member.key] = *member.default_value;
    return PlanState(std::move(state));
}

namespace {

// Moves every member of `from` into the object `into`: a member that `into` starts with takes
// the new value in its place, any other goes to the end. Only those first few members are
// looked up, since the keys of an object are distinct; so this takes time in step with `from`.
void merge_members(Json& into, Json&& from) {
    // The casts reach the object's underlying container of key-value pairs, so it can be reserved,
    // indexed and appended to in order.
    auto& members = static_cast<Json::object_t::Container&>(into.get_ref<Json::object_t&>());
    auto& moved = static_cast<Json::object_t::Container&>(from.get_ref<Json::object_t&>());
    const std::size_t known = members.size();
    members.reserve(known + moved.size());
    // Example: into {a:1, b:2} and from {b:5, c:3} give {a:1, b:5, c:3}.
    for (auto& [key, value] : moved) {
        std::size_t i = 0;
        while (i < known && members[i].first != key) ++i;
        if (i < known) members[i].second = std::move(value);
        else members.emplace_back(std::move(key), std::move(value));
    }
}

}  // namespace

std::optional<PlanState> merge_state(const Json& value) { return merge_state(Json(value)); }

std::optional<PlanState> merge_state(Json&& value) {
    if (!value.is_object()) return std::nullopt;
    const char* household_key = member_key(StateMember::Household);
    // The household merges on its own, so a file's partial household keeps the defaults for the
    // members it lacks. A household that is not an object rejects the whole file.
    Json household = default_household();
    if (auto found = value.find(household_key); found != value.end()) {
        if (!found->is_object()) return std::nullopt;
        merge_members(household, std::move(*found));
    }
    Json merged = default_state().json();
    merge_members(merged, std::move(value));
    // Set after the top-level merge, which had put the file's raw household there.
    merged[household_key] = std::move(household);

    // operator[] creates the member when it is absent, and any value that is not an object is
    // replaced, so the plan always holds an object here.
    Json& unit_prefs = merged[member_key(StateMember::ItemUnitPref)];
    if (!unit_prefs.is_object()) unit_prefs = Json::object();
    return PlanState(std::move(merged));
}

std::optional<Json> parse_json_text(const std::string& text, JsonSyntaxError* error) { return read_json(text, error); }

StateProblem merge_problem(const Json& value) {
    StateProblem problem;
    if (!value.is_object()) {
        problem.kind = StateProblem::Kind::NotAnObject;
    } else if (auto household = value.find(member_key(StateMember::Household));
               household != value.end() && !household->is_object()) {
        problem.kind = StateProblem::Kind::HouseholdNotObject;
    }
    return problem;
}

StateFileRead read_state_file(std::uintmax_t limit) {
    const fs::path file = STATE_FILE();
    StateFileRead result;
    FileRead read = read_regular_file(file, limit);
    // A missing file is no problem: the result stays as constructed, with no text.
    if (read.failure == FileRead::Failure::Missing) return result;
    result.outcome = StateFileRead::Outcome::Unreadable;
    if (read) {
        // On a parse failure the syntax details stay in the problem. On success, merge_problem's
        // result replaces them.
        if (auto value = parse_json_text(read.text, &result.problem.syntax)) {
            result.problem = merge_problem(*value);
            if (auto state = merge_state(std::move(*value))) {
                result.outcome = StateFileRead::Outcome::Read;
                result.state = std::move(state);
                result.text = std::move(read.text);
                return result;
            }
        } else {
            result.problem.kind = StateProblem::Kind::Syntax;
        }
    } else {
        result.problem = read_problem(read);
    }
    // The text of a file that could not be used is kept for the caller.
    result.text = std::move(read.text);
    return result;
}

PlanState load_state(std::string* text_read) {
    StateFileRead read = read_state_file();
    if (text_read) *text_read = std::move(read.text);
    // Any file that could not be used gives the defaults, and the file itself is left as it is.
    if (read.state) return std::move(*read.state);
    return default_state();
}

StateFileRead reload_state(PlanState& state) {
    StateFileRead read = read_state_file();
    if (read.state) {
        // The state changes only when the file was read. The reset keeps the returned read from
        // holding an emptied state.
        state = std::move(*read.state);
        read.state.reset();
    }
    return read;
}

void write_text_file_atomically(const fs::path& path, const std::string& text) {
    create_private_folder(path.parent_path());
    write_file_safely(path, text);
}

namespace {

// A link to a device, a pipe or a folder leads to no data file: the new file takes its place.
LinkHandling state_file_links() {
    std::error_code ec;
    const fs::file_status target = fs::status(STATE_FILE(), ec);
    // A status error or a missing target leaves special false, so a dangling link is written
    // through to the path it names.
    const bool special = !ec && fs::exists(target) && !fs::is_regular_file(target);
    return special ? LinkHandling::Replace : LinkHandling::WriteThrough;
}

}  // namespace

fs::path state_file_destination() { return write_destination(STATE_FILE(), state_file_links()); }

std::string save_state(const PlanState& state, const MayReplace& may_replace) {
    std::string text = state.json_text();
    create_private_folder(STATE_DIR());
    write_file_safely(STATE_FILE(), text, state_file_links(), may_replace);
    return text;
}

SavedOverUnreadable save_state_over_unreadable(const PlanState& state, const MayReplace& may_replace) {
    SavedOverUnreadable saved;
    const fs::path file = state_file_destination();
    std::error_code ec;
    bool renamed = false;
    // symlink_status checks the final destination as it is, and only a regular file is set aside.
    if (fs::is_regular_file(fs::symlink_status(file, ec))) {
        saved.set_aside = unreadable_copy_name(file);
        // A hard link keeps the old data under the new name while the file stays in place for the
        // save to replace. Where the link cannot be made, the file is renamed instead.
        fs::create_hard_link(file, saved.set_aside, ec);
        if (ec) {
            // Once renamed there is no file left to check: the check comes first.
            if (may_replace && !may_replace()) throw SaveSuperseded("changed by another program: " + path_text(file));
            std::error_code rename_error;
            fs::rename(file, saved.set_aside, rename_error);
            if (rename_error) throw SetAsideError(error_text(ec) + ": " + path_text(saved.set_aside));
            renamed = true;
        }
    }
    try {
        // After a rename nothing stands at the destination to compare, so the check is not passed
        // on.
        saved.text = save_state(state, renamed ? MayReplace{} : may_replace);
    } catch (const SaveError&) {
        // Undoes the setting aside, ignoring errors in doing so, before passing the save error on.
        if (renamed) fs::rename(saved.set_aside, file, ec);
        else if (!saved.set_aside.empty()) fs::remove(saved.set_aside, ec);
        throw;
    }
    return saved;
}

fs::path keep_replaced_plan(const std::string& text) {
    write_text_file_atomically(REPLACED_PLAN_FILE(), text);
    return REPLACED_PLAN_FILE();
}

FolderProblem data_folder_problem(const fs::path& folder) {
#ifdef _WIN32
    (void)folder;
    return FolderProblem::None;
#else
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return FolderProblem::None;  // made anew, ours alone
    // Something that is not a folder is not reported here; create_private_folder refuses it when
    // it runs.
    if (!S_ISDIR(info.st_mode)) return FolderProblem::None;
    if (info.st_uid != ::geteuid()) return FolderProblem::OtherOwner;
    // Write access for the group or others would let them replace files in the folder. Read access
    // alone is not reported.
    if (info.st_mode & (S_IWGRP | S_IWOTH)) return FolderProblem::WritableByOthers;
    return FolderProblem::None;
#endif
}

}  // namespace proviantor
