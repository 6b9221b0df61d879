#include "model/environment.h"

#include "model/windows_api.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#ifdef _WIN32
// shlobj.h needs windows.h first.
#include <shlobj.h>
#endif

namespace proviantor {

namespace {

std::filesystem::path& home_override() {
    static std::filesystem::path path;
    return path;
}

Clock& clock_override() {
    static Clock clock;
    return clock;
}

#ifdef _WIN32
// The user's profile folder as the system knows it, or nothing.
std::filesystem::path known_profile_folder() {
    wchar_t* folder = nullptr;
    std::filesystem::path path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &folder))) path = folder;
    CoTaskMemFree(folder);
    return path;
}
#endif

}  // namespace

std::filesystem::path home_dir() {
    if (!home_override().empty()) return home_override();
#ifdef _WIN32
    // Wide throughout: a narrow environment string would be in the ANSI code page.
    if (const wchar_t* profile = _wgetenv(L"USERPROFILE"); profile && *profile) return std::filesystem::path(profile);
    if (std::filesystem::path profile = known_profile_folder(); !profile.empty()) return profile;
#else
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home);
#endif
    return std::filesystem::current_path();
}

void override_home_dir(std::filesystem::path home) { home_override() = std::move(home); }

std::chrono::system_clock::time_point now() {
    return clock_override() ? clock_override()() : std::chrono::system_clock::now();
}

void override_clock(Clock clock) { clock_override() = std::move(clock); }

namespace {

std::tm local_tm(std::time_t t) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    return local;
}

}  // namespace

std::chrono::milliseconds time_to_local_midnight() {
    using namespace std::chrono;
    const system_clock::time_point current = now();
    std::tm next = local_tm(system_clock::to_time_t(current));
    next.tm_mday += 1;  // mktime carries it into the next month or year
    next.tm_hour = next.tm_min = next.tm_sec = 0;
    next.tm_isdst = -1;
    const std::time_t midnight = std::mktime(&next);
    if (midnight == std::time_t(-1)) return hours(1);  // a clock that mktime cannot place: look again later
    return std::max(duration_cast<milliseconds>(system_clock::from_time_t(midnight) - current), milliseconds(0));
}

std::string local_time_text(const char* format) {
    std::time_t t = std::chrono::system_clock::to_time_t(now());
    std::tm local = local_tm(t);
    char buffer[128];
    std::size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

}  // namespace proviantor
