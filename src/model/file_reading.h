#pragma once
// Reading a whole file without being led astray: only a regular file is read (a pipe would block
// the program for ever, a device such as /dev/zero never ends), it is opened without blocking,
// checked again once open, and read up to a size limit.

#include <cstdint>
#include <filesystem>
#include <string>

namespace proviantor {

// Far above any plan (a plan of every food with a long name takes well under a megabyte).
inline constexpr std::uintmax_t MAX_READ_BYTES = std::uintmax_t{256} << 20;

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

}  // namespace proviantor
