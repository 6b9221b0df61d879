/*
 * Reads a whole file only when it is a regular file of at most a given number of bytes, and stamps
 * a file by identity, size and write time. On Windows, std::filesystem checks the type and size
 * and an ifstream reads; on POSIX, stat checks the path before opening, and read_open_file checks
 * the open descriptor again with fstat before reading. Both readers start with a buffer one byte
 * larger than the known size and grow it to at most limit + 1 bytes. A file that turns out longer
 * than limit becomes TooLarge. Every failure comes back through failed as a FileRead holding only
 * a Failure kind and, for System, the system's text.
 */
#include "model/file_reading.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace proviantor {

namespace fs = std::filesystem;

namespace {

FileRead failed(FileRead::Failure failure, std::string system_error = {}) {
    FileRead read;
    read.failure = failure;
    read.system_error = std::move(system_error);
    return read;
}

FileRead too_large() { return failed(FileRead::Failure::TooLarge); }

}  // namespace

#ifdef _WIN32

// No pipes or devices stand in the file system here: a status check and a bounded read suffice.
std::optional<FileStamp> file_stamp(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    const fs::file_time_type written = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    FileStamp stamp;
    stamp.size = size;
    stamp.written_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count();
    return stamp;
}

bool owned_by_this_user(const fs::path&) { return true; }

FileRead read_regular_file(const fs::path& path, std::uintmax_t limit) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, so a missing file is reported as Missing rather than as a System failure.
    if (status.type() == fs::file_type::not_found) return failed(FileRead::Failure::Missing);
    if (ec) return failed(FileRead::Failure::System, ec.message());
    if (!fs::is_regular_file(status)) return failed(FileRead::Failure::NotRegular);
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return failed(FileRead::Failure::System, ec.message());
    // The size is checked before any byte is read.
    if (size > limit) return too_large();
    std::ifstream in(path, std::ios::binary);
    if (!in) return failed(FileRead::Failure::System, std::strerror(errno));
    FileRead read;
    // One byte more than the size tells a file that grew since.
    read.text.resize(static_cast<std::size_t>(std::min(size, limit) + 1));
    std::size_t used = 0;
    // The buffer doubles each time it fills, but never beyond limit + 1 bytes. Example: a 10-byte
    // file that grew to 20 bytes fills the first 11 bytes, the buffer grows to 22, and the loop
    // stops at end of file with used = 20.
    while (in) {
        if (used == read.text.size()) {
            // A buffer full at limit + 1 bytes holds more than the limit allows.
            if (used > limit) return too_large();
            read.text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(std::uintmax_t{used} * 2, limit + 1)));
        }
        in.read(read.text.data() + used, static_cast<std::streamsize>(read.text.size() - used));
        used += static_cast<std::size_t>(in.gcount());
    }
    // At end of file a short read sets failbit and eofbit, which only ends the loop; badbit alone
    // means the read itself failed.
    if (in.bad()) return failed(FileRead::Failure::System, std::strerror(errno));
    if (used > limit) return too_large();
    read.text.resize(used);
    return read;
}

#else

namespace {

FileRead failed_with(int error) {
    // ENOTDIR means a folder on the path is not a folder, so the file counts as missing too.
    if (error == ENOENT || error == ENOTDIR) return failed(FileRead::Failure::Missing);
    return failed(FileRead::Failure::System, std::strerror(error));
}

// The content of an open file, checked to be regular (it may have been swapped since it was looked at).
FileRead read_open_file(int fd, std::uintmax_t limit) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return failed_with(errno);
    if (!S_ISREG(info.st_mode)) return failed(FileRead::Failure::NotRegular);
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > limit) return too_large();
    FileRead read;
    // One byte more than the size tells a file that grew since.
    read.text.resize(static_cast<std::size_t>(size + 1));
    std::size_t used = 0;
    while (true) {
        if (used == read.text.size()) {
            if (used > limit) return too_large();
            read.text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(std::uintmax_t{used} * 2, limit + 1)));
        }
        const ssize_t n = ::read(fd, read.text.data() + used, read.text.size() - used);
        if (n < 0) {
            // A read interrupted by a signal is tried again.
            if (errno == EINTR) continue;
            return failed_with(errno);
        }
        // A read of 0 bytes is the end of the file.
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > limit) return too_large();
    read.text.resize(used);
    return read;
}

}  // namespace

std::optional<FileStamp> file_stamp(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::uintmax_t>(info.st_size);
#ifdef __APPLE__
    const timespec& written = info.st_mtimespec;
#else
    const timespec& written = info.st_mtim;
#endif
    constexpr std::int64_t NS = 1'000'000'000;
    // Example: 2 seconds and 5 nanoseconds give 2,000,000,005.
    stamp.written_ns = static_cast<std::int64_t>(written.tv_sec) * NS + written.tv_nsec;
    return stamp;
}

bool owned_by_this_user(const fs::path& path) {
    struct stat info {};
    // A path that stat cannot reach counts as owned.
    return ::stat(path.c_str(), &info) != 0 || info.st_uid == ::geteuid();
}

FileRead read_regular_file(const fs::path& path, std::uintmax_t limit) {
    // Looked at before it is opened: opening a device can have effects of its own.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return failed_with(errno);
    if (!S_ISREG(info.st_mode)) return failed(FileRead::Failure::NotRegular);
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return too_large();
    // Without blocking: a pipe put in its place meanwhile would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed_with(errno);
    FileRead read = read_open_file(fd, limit);
    ::close(fd);
    return read;
}

#endif

}  // namespace proviantor
