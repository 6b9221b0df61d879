#pragma once
// A real temporary home directory for one test, with the clock fixed at a known local time.

#include "model/environment.h"
#include "model/json_text.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>
#include <string>

namespace proviantor::test_support {

// A new folder of its own in the system's temporary folder.
inline std::filesystem::path new_temp_folder() {
#ifdef _WIN32
    std::random_device random;
    for (;;) {
        const auto folder = std::filesystem::temp_directory_path() / ("proviantor-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder)) return folder;
    }
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "proviantor-test-XXXXXX").string();
    return ::mkdtemp(pattern.data());
#endif
}

class TempHome {
public:
    // The home folder is a new temporary folder, or `user_folder` (a user name such as
    // u8"Jürgen Öztürk") inside one.
    explicit TempHome(const std::u8string& user_folder = {}) : root_(new_temp_folder()) {
        path_ = user_folder.empty() ? root_ : root_ / user_folder;
        std::filesystem::create_directories(path_);
        override_home_dir(path_);
#ifdef _WIN32
        _putenv_s("TZ", "UTC0");
        _tzset();
#else
        setenv("TZ", "UTC", 1);
        tzset();
#endif
        override_clock([] { return std::chrono::sys_days{std::chrono::March / 7 / 2025} + std::chrono::hours(9) +
                                   std::chrono::minutes(14) + std::chrono::seconds(5); });
    }
    ~TempHome() {
        override_home_dir({});
        override_clock({});
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path root_;
    std::filesystem::path path_;
};

inline void write_file(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// `text` written with "\n" line breaks, in the file form's line breaks of this system.
inline std::string with_native_newlines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') out += NATIVE_NEWLINE;
        else out += c;
    }
    return out;
}

// The copies that loading made of unreadable state files in `folder`.
inline std::vector<std::filesystem::path> unreadable_copies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("data.json.unreadable-", 0) == 0) copies.push_back(entry.path());
    return copies;
}

}  // namespace proviantor::test_support
