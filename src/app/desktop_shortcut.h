#pragma once
// The one-time offer of a desktop shortcut: the marker that records the offer, and the pieces of
// the shortcut that can be worked out on any system (the Windows script, the macOS bundle).

#include <filesystem>
#include <string>

namespace proviantor {

inline constexpr const char* SHORTCUT_MARKER = ".shortcut_asked";
inline constexpr const char* SHORTCUT_SCRIPT = "_make_shortcut.vbs";

// The Windows Script Host script that makes `shortcut` point at `executable`, with the
// executable's icon and `working_dir` as working folder. Paths are written unchanged.
std::string shortcut_script_text(const std::string& shortcut, const std::string& executable,
                                 const std::string& working_dir);

// The bytes of the script file for the script's UTF-8 text: UTF-16 (little-endian) after a
// byte-order mark. The script host reads a script without that mark in the ANSI code page, which
// would garble a path such as C:\Users\Jürgen Öztürk or one in Cyrillic.
std::string shortcut_script_file(const std::string& text);

// The application bundle of a macOS program file (name.app/Contents/MacOS/program), or the
// program file itself when it lies in no bundle.
std::filesystem::path bundle_path(const std::filesystem::path& executable);

// Writes the marker unless it exists already. True when the question is to be asked: the marker
// was missing, and this is the installed program on a system that has a shortcut of its own.
// A data folder or marker that cannot be written counts as "do not ask".
bool claim_shortcut_offer();

// Makes the desktop shortcut of this system in `desktop` for `executable`. Returns false on a
// system that makes no shortcut; throws std::system_error with the system's error on failure.
bool make_desktop_shortcut(const std::filesystem::path& desktop, const std::filesystem::path& executable);

}  // namespace proviantor
