#pragma once
// A real temporary home directory for one test, with the clock fixed at a known local time.

#include "environment.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <string>

namespace proviantor::test_support {

class TempHome {
public:
    TempHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "proviantor-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        override_home_dir(path_);
        setenv("TZ", "UTC", 1);
        tzset();
        override_clock([] { return std::chrono::sys_days{std::chrono::March / 7 / 2025} + std::chrono::hours(9) +
                                   std::chrono::minutes(14) + std::chrono::seconds(5); });
    }
    ~TempHome() {
        override_home_dir({});
        override_clock({});
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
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

// The copies that loading made of unreadable state files in `folder`.
inline std::vector<std::filesystem::path> unreadable_copies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("data.json.unreadable-", 0) == 0) copies.push_back(entry.path());
    return copies;
}

}  // namespace proviantor::test_support
