#pragma once
// Writes a finished file so that the final name never holds half of it.

#include <filesystem>
#include <string_view>

namespace proviantor {

// Creates the folder with its parents when it is missing (the folder itself readable by its owner
// alone). Raises PrintError with the system's error text.
void ensure_folder(const std::filesystem::path& folder);

// Writes the bytes to a uniquely named temporary file beside `path`, created exclusively and
// readable by its owner alone, and renames it over `path`; on any failure the temporary file is
// removed and PrintError raised with the system's error text.
void write_file_replacing(const std::filesystem::path& path, std::string_view bytes);

}  // namespace proviantor
