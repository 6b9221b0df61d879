#pragma once
// Texts for the user about paths and system errors, always in UTF-8: on Windows a path's narrow
// form and the system's own message texts would be in the ANSI code page, which cannot hold
// every user folder name.

#include <filesystem>
#include <string>
#include <system_error>

namespace proviantor {

// The path as text: UTF-8 on Windows; on POSIX its bytes as they are (UTF-8 where the name is).
std::string path_text(const std::filesystem::path& path);

// The system's text for an error, in UTF-8.
std::string error_text(const std::error_code& error);

#ifdef _WIN32
// The text of a Windows error number (GetLastError()), in UTF-8.
std::string windows_error_text(unsigned long error);
#endif

}  // namespace proviantor
