/*
 * Finds where the program and its resources lie. executable_path canonicalizes the file path that
 * Qt reports, and keeps the unresolved path when that fails. resource_dir_for maps that path to a
 * folder by build kind and platform. resource_dir uses the test override first; otherwise it takes
 * the folder for this build and falls back to the packaged layout when no assets folder is found.
 * declare_dpi_awareness stands apart from the rest.
 */
#include "app/platform.h"

#include "app/path_qstring.h"

#include <QCoreApplication>

#include <system_error>

#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
#endif

namespace proviantor {

namespace {

// A function-local static, so the override exists on first use. An empty path means no override is
// set.
std::filesystem::path& resource_dir_override() {
    static std::filesystem::path dir;
    return dir;
}

}  // namespace

void declare_dpi_awareness() {
#ifdef _WIN32
    // shcore's SetProcessDpiAwareness(1), system-DPI aware; only where it cannot be called at all,
    // user32's older SetProcessDPIAware. Results are not examined.
    using SetAwareness = HRESULT(WINAPI*)(int);
    using SetAware = BOOL(WINAPI*)();
    if (HMODULE shcore = LoadLibraryW(L"shcore.dll")) {
        if (auto set_awareness = reinterpret_cast<SetAwareness>(GetProcAddress(shcore, "SetProcessDpiAwareness"))) {
            set_awareness(1);
            return;
        }
    }
    if (HMODULE user32 = LoadLibraryW(L"user32.dll")) {
        if (auto set_aware = reinterpret_cast<SetAware>(GetProcAddress(user32, "SetProcessDPIAware"))) set_aware();
    }
#endif
}

bool runs_packaged() {
#ifdef PROVIANTOR_PACKAGED
    return true;
#else
    return false;
#endif
}

std::filesystem::path executable_path() {
    const std::filesystem::path path = qstring_path(QCoreApplication::applicationFilePath());
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::canonical(path, ec);
    // canonical reports an error for a path it cannot resolve; the path as Qt gave it is then
    // returned unchanged.
    return ec ? path : resolved;
}

std::filesystem::path resource_dir_for(const std::filesystem::path& executable, bool packaged) {
    const std::filesystem::path folder = executable.parent_path();
    // Unpackaged, /x/build/proviantor gives /x/build; packaged on Linux, /usr/bin/proviantor gives
    // /usr/bin/../share/proviantor, that is /usr/share/proviantor.
    if (!packaged) return folder;
#if defined(__APPLE__)
    return folder.parent_path() / "Resources";
#elif defined(_WIN32)
    return folder;
#else
    return folder.parent_path() / "share" / "proviantor";
#endif
}

std::filesystem::path resource_dir() {
    if (!resource_dir_override().empty()) return resource_dir_override();
    const std::filesystem::path executable = executable_path();
    const std::filesystem::path beside = resource_dir_for(executable, runs_packaged());
    // A development build installed with `cmake --install` has no resources beside the program:
    // they lie where the installed application keeps them.
    std::error_code ec;
    // Only unpackaged builds fall back. With the error code, a folder that is missing or cannot be
    // examined counts as no assets instead of throwing.
    if (!runs_packaged() && !std::filesystem::is_directory(beside / "assets", ec))
        return resource_dir_for(executable, true);
    return beside;
}

void override_resource_dir(std::filesystem::path dir) { resource_dir_override() = std::move(dir); }

std::filesystem::path resource_path(const std::filesystem::path& relative) { return resource_dir() / relative; }

}  // namespace proviantor
