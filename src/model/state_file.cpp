#include "state_file.h"

#include "environment.h"
#include "json_reader.h"
#include "json_text.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace proviantor {

namespace fs = std::filesystem;

namespace {

// The system's error text and the file that was to be written (never our temporary file beside it).
std::string system_error_text(int error, const fs::path& path) {
    return std::string(std::strerror(error)) + ": " + path.string();
}

// Keeps a copy of a state file that could not be read, so that the next save cannot destroy it.
void preserve_unreadable(const fs::path& file) {
    std::error_code ec;
    fs::path base = file;
    base += ".unreadable-" + local_time_text("%Y%m%d-%H%M%S");
    fs::path copy = base;
    for (int n = 2; fs::exists(copy, ec) && n < 100; ++n) {
        copy = base;
        copy += "-" + std::to_string(n);
    }
    fs::copy_file(file, copy, fs::copy_options::skip_existing, ec);
}

std::optional<std::string> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(buffer).str();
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

std::optional<PlanState> merge_state(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    Json merged = default_state().json();
    for (auto it = value.begin(); it != value.end(); ++it) merged[it.key()] = it.value();

    Json household = default_household();
    if (auto found = value.find("household"); found != value.end()) {
        if (!found->is_object()) return std::nullopt;
        for (auto it = found->begin(); it != found->end(); ++it) household[it.key()] = it.value();
    }
    merged["household"] = std::move(household);

    if (!merged["itemUnitPref"].is_object()) merged["itemUnitPref"] = Json::object();
    return PlanState(std::move(merged));
}

std::optional<Json> parse_json_text(const std::string& text, JsonSyntaxError* error) { return read_json(text, error); }

PlanState load_state() {
    const fs::path file = STATE_FILE();
    std::error_code ec;
    if (!fs::exists(file, ec)) return default_state();
    if (auto text = read_file(file)) {
        if (auto value = parse_json_text(*text)) {
            if (auto state = merge_state(*value)) return std::move(*state);
        }
    }
    preserve_unreadable(file);
    return default_state();
}

void write_text_file_atomically(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) throw SaveError(ec.message() + ": " + path.string());

    fs::path temp = path;
    temp += ".tmp";
#ifdef _WIN32
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw SaveError(system_error_text(errno, path));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) throw SaveError(system_error_text(errno, path));
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw SaveError(ec.message() + ": " + path.string());
    }
#else
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw SaveError(system_error_text(errno, path));
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            throw SaveError(system_error_text(error, path));
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename makes it the state file.
    int sync_error = ::fsync(fd) != 0 ? errno : 0;
    int close_error = ::close(fd) != 0 ? errno : 0;
    if (sync_error || close_error) {
        int error = sync_error ? sync_error : close_error;
        ::unlink(temp.c_str());
        throw SaveError(system_error_text(error, path));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        throw SaveError(system_error_text(error, path));
    }
    // And the folder's new entry too, where the system allows syncing a folder.
    int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
#endif
}

void save_state(const PlanState& state) { write_text_file_atomically(STATE_FILE(), to_json_text(state.json())); }

}  // namespace proviantor
