#pragma once
// A real temporary home directory for one test, with the clock fixed at a known local time.

#include "environment.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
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

}  // namespace proviantor::test_support
