#pragma once
// Hands a file to the system's document opener. Tests replace the opener to see which file
// would have been opened.

#include <filesystem>
#include <functional>

namespace proviantor {

using DocumentOpener = std::function<void(const std::filesystem::path&)>;

// "open" on macOS and "xdg-open" elsewhere, started detached and not waited for; the shell's open
// action on Windows. A failure to start the opener is ignored.
void _open_file(const std::filesystem::path& path);
void override_document_opener(DocumentOpener opener);  // an empty function restores the system's

}  // namespace proviantor
