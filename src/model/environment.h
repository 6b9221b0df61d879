#pragma once
// The one place where the program reaches the home directory and the clock, so that tests can
// run the whole program in a temporary home at a fixed time.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace proviantor {

std::filesystem::path home_dir();
void override_home_dir(std::filesystem::path home);  // an empty path restores the real one

using Clock = std::function<std::chrono::system_clock::time_point()>;
std::chrono::system_clock::time_point now();
void override_clock(Clock clock);  // an empty function restores the real clock

// Local time formatted with strftime, from `now()`.
std::string local_time_text(const char* format);

// The time from `now()` to the next local midnight (the start of the next local day, daylight
// saving time included).
std::chrono::milliseconds time_to_local_midnight();

}  // namespace proviantor
