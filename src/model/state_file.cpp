#include "state_file.h"

#include "environment.h"
#include "json_reader.h"
#include "json_text.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace proviantor {

namespace fs = std::filesystem;

namespace {

// Keeps a copy of a state file that could not be read, so that the next save cannot destroy it.
void preserve_unreadable(const fs::path& file) {
    std::error_code ec;
    fs::path base = file;
    base += ".unreadable-" + local_time_text("%Y%m%d-%H%M%S");
    fs::path copy = base;
    for (int n = 2; fs::exists(copy, ec) && n < 100; ++n) {
        copy = base;
        copy += "-";
        copy += std::to_string(n);
    }
    fs::copy_file(file, copy, fs::copy_options::skip_existing, ec);
}

std::optional<std::string> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Read in one go at the size the file has now, then on to its end should it have grown.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);  // no size (not a plain file): read to the end
    std::string text(ec ? 0 : static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    if (in) {
        std::ostringstream rest;
        rest << in.rdbuf();
        text += std::move(rest).str();
    }
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

fs::path STATE_DIR() { return home_dir() / ".proviantor"; }
fs::path STATE_FILE() { return STATE_DIR() / "data.json"; }

Json default_household() {
    Json household = Json::object();
    for (const PersonType& type : PERSON_TYPES) household[std::string(type.id)] = 0;
    return household;
}

PlanState default_state() {
    Json state = Json::object();
    state["customItems"] = Json::array();
    state["stock"] = Json::object();
    state["kcalOverride"] = Json::object();
    state["household"] = default_household();
    state["weeks"] = 4;
    state["selected"] = Json::object();
    state["shopQty"] = Json::object();
    state["shopQtyManual"] = Json::object();
    state["itemUnitPref"] = Json::object();
    state["fontScale"] = 1.5;
    state["scrollSpeed"] = 1.0;
    state["appearanceMode"] = "System";
    state["roundQty"] = true;
    return PlanState(std::move(state));
}

namespace {

// Moves every member of `from` into the object `into`: a member that `into` starts with takes
// the new value in its place, any other goes to the end. Only those first few members are
// looked up, since the keys of an object are distinct; so this takes time in step with `from`.
void merge_members(Json& into, Json&& from) {
    auto& members = static_cast<Json::object_t::Container&>(into.get_ref<Json::object_t&>());
    auto& moved = static_cast<Json::object_t::Container&>(from.get_ref<Json::object_t&>());
    const std::size_t known = members.size();
    members.reserve(known + moved.size());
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
    Json household = default_household();
    if (auto found = value.find("household"); found != value.end()) {
        if (!found->is_object()) return std::nullopt;
        merge_members(household, std::move(*found));
    }
    Json merged = default_state().json();
    merge_members(merged, std::move(value));
    merged["household"] = std::move(household);

    if (!merged["itemUnitPref"].is_object()) merged["itemUnitPref"] = Json::object();
    return PlanState(std::move(merged));
}

std::optional<Json> parse_json_text(const std::string& text, JsonSyntaxError* error) { return read_json(text, error); }

PlanState load_state(std::string* text_read) {
    const fs::path file = STATE_FILE();
    if (text_read) text_read->clear();
    std::error_code ec;
    if (!fs::exists(file, ec)) return default_state();
    if (auto text = read_file(file)) {
        if (text_read) *text_read = *text;
        if (auto value = parse_json_text(*text)) {
            if (auto state = merge_state(std::move(*value))) return std::move(*state);
        }
    }
    preserve_unreadable(file);
    return default_state();
}

void write_text_file_atomically(const fs::path& path, const std::string& text) {
    create_private_folder(path.parent_path());
    write_file_safely(path, text);
}

std::string save_state(const PlanState& state) {
    std::string text = state.json_text();
    create_private_folder(STATE_DIR());
    write_file_safely(STATE_FILE(), text, LinkHandling::WriteThrough);
    return text;
}

}  // namespace proviantor
