#pragma once
// What the program asks of the system around it: the DPI declaration on Windows, the running
// program file, whether this is the installed (packaged) build, and the resource folder.

#include <filesystem>

namespace proviantor {

inline constexpr const char* ICON_PNG = "assets/icon.png";

// Windows: declares system-DPI awareness before the first window exists; elsewhere nothing.
void declare_dpi_awareness();

// Whether this build is the installed application (the CMake option PROVIANTOR_PACKAGED).
bool runs_packaged();

// The full path of the running program file, symbolic links resolved.
std::filesystem::path executable_path();

// The resource folder for a program file: the folder that holds it during development; in the
// installed application the package's resource folder (macOS: Contents/Resources of the bundle,
// Windows: the program's folder, elsewhere ../share/proviantor beside the bin folder).
std::filesystem::path resource_dir_for(const std::filesystem::path& executable, bool packaged);

// The program's resource folder; tests may point it elsewhere (an empty path restores it).
std::filesystem::path resource_dir();
void override_resource_dir(std::filesystem::path dir);

// A relative resource path resolved against the resource folder.
std::filesystem::path resource_path(const std::filesystem::path& relative);

}  // namespace proviantor
