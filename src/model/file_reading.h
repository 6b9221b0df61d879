#pragma once
// Reading a whole file without being led astray: only a regular file is read (a pipe would block
// the program for ever, a device such as /dev/zero never ends), it is opened without blocking,
// checked again once open, and read up to a size limit.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace proviantor {

// Far above any household's plan (100,000 foods of its own take about 30 MB); a larger file is no
// plan, and reading it would hold the program up for seconds at every change.
inline constexpr std::uintmax_t MAX_READ_BYTES = std::uintmax_t{64} << 20;

struct FileRead {
    enum class Failure {
        None,
        Missing,     // no such file
        NotRegular,  // a pipe, a device, a socket or a folder
        TooLarge,    // more bytes than the limit
        System,      // the system refused to open or read it: see system_error
    };
    Failure failure = Failure::None;
    std::string text;          // the whole content, when failure is None
    std::string system_error;  // the system's error text, for Failure::System

    explicit operator bool() const { return failure == Failure::None; }
};

// Reads the file at `path` (a link is followed), when it is a regular file of at most `limit` bytes.
FileRead read_regular_file(const std::filesystem::path& path, std::uintmax_t limit = MAX_READ_BYTES);

// What tells one version of a file from another without reading it: which file it is (device and
// inode on POSIX), its size and the time of its last write. (Not the time of its last change of
// any kind: giving a file a second name changes that.)
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uintmax_t size = 0;
    std::int64_t written_ns = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// The stamp of the file at `path` (a link is followed); nothing when there is none.
std::optional<FileStamp> file_stamp(const std::filesystem::path& path);

// Whether the file or folder at `path` (a link is followed) belongs to the user this process runs
// as; true where the system has no such owners (Windows) or there is no such file.
bool owned_by_this_user(const std::filesystem::path& path);

}  // namespace proviantor
