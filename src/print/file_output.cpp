#include "file_output.h"

#include "print_error.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace proviantor {

namespace {

PrintError error_from(const std::error_code& ec) { return PrintError(ec.message()); }

std::FILE* open_for_writing(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

// Pushes the written bytes to the disk before the rename makes them the file.
bool flush_to_disk(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(fileno(file)) == 0;
#endif
}

void write_all(const std::filesystem::path& path, std::string_view bytes) {
    errno = 0;
    std::FILE* file = open_for_writing(path);
    if (!file) throw system_print_error(errno != 0 ? errno : EIO);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && flush_to_disk(file);
    int error = written ? 0 : errno;
    const bool closed = std::fclose(file) == 0;
    if (!closed && error == 0) error = errno;
    if (!written || !closed) throw system_print_error(error != 0 ? error : EIO);
}

}  // namespace

void ensure_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw error_from(ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        throw error_from(ec ? ec : std::make_error_code(std::errc::not_a_directory));
    }
}

void write_file_replacing(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    try {
        write_all(temporary, bytes);
        std::error_code ec;
        std::filesystem::rename(temporary, path, ec);
        if (ec) throw error_from(ec);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

}  // namespace proviantor
