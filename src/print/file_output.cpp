/*
 * Wraps the folder creation and replacing write of the safe-file code so that their SaveError
 * reaches the print code as PrintError with the same text.
 */
#include "print/file_output.h"

#include "model/safe_file.h"
#include "print/print_error.h"

namespace proviantor {

void ensure_folder(const std::filesystem::path& folder) {
    try {
        create_private_folder(folder);
    } catch (const SaveError& error) {
        throw PrintError(error.what());
    }
}

void write_file_replacing(const std::filesystem::path& path, std::string_view bytes) {
    try {
        write_file_safely(path, bytes);
    } catch (const SaveError& error) {
        throw PrintError(error.what());
    }
}

}  // namespace proviantor
