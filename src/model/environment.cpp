#include "environment.h"

#include <cstdlib>
#include <ctime>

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

}  // namespace

std::filesystem::path home_dir() {
    if (!home_override().empty()) return home_override();
#ifdef _WIN32
    if (const wchar_t* profile = _wgetenv(L"USERPROFILE")) return std::filesystem::path(profile);
#endif
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home);
    return std::filesystem::current_path();
}

void override_home_dir(std::filesystem::path home) { home_override() = std::move(home); }

std::chrono::system_clock::time_point now() {
    return clock_override() ? clock_override()() : std::chrono::system_clock::now();
}

void override_clock(Clock clock) { clock_override() = std::move(clock); }

std::string local_time_text(const char* format) {
    std::time_t t = std::chrono::system_clock::to_time_t(now());
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    char buffer[128];
    std::size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

}  // namespace proviantor
