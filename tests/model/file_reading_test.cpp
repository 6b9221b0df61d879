// Reading whole files: only regular ones, never blocking on a pipe or reading a device without
// end, and never more than the limit.

#include "model/file_reading.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace proviantor;
using Failure = FileRead::Failure;
namespace fs = std::filesystem;

namespace {

// One row of the table: what to put at the path, the limit passed to read_regular_file, and the
// failure and text expected back.
struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;  // puts something at the path
    std::uintmax_t limit;
    Failure failure;
    // Empty by default, so every refused read is also expected to bring back no text.
    std::string text = {};
};

TEST(FileReading, OnlyRegularFilesWithinTheLimitAreRead) {
    const std::vector<Case> cases = {
        {"a plan", [](const fs::path& p) { test_support::write_file(p, "{\"weeks\": 2}"); }, MAX_READ_BYTES,
         Failure::None, "{\"weeks\": 2}"},
        {"an empty file", [](const fs::path& p) { test_support::write_file(p, ""); }, MAX_READ_BYTES, Failure::None},
        {"exactly the limit", [](const fs::path& p) { test_support::write_file(p, "12345"); }, 5, Failure::None,
         "12345"},
        {"one byte over the limit", [](const fs::path& p) { test_support::write_file(p, "123456"); }, 5,
         Failure::TooLarge},
        // Sparse: its size alone refuses it, nothing is read.
        {"over 256 MB", [](const fs::path& p) {
             // The file is created empty first because resize_file needs an existing file; the
             // resize then makes it one byte longer than MAX_READ_BYTES.
             test_support::write_file(p, "");
             fs::resize_file(p, MAX_READ_BYTES + 1);
         }, MAX_READ_BYTES, Failure::TooLarge},
        {"nothing", [](const fs::path&) {}, MAX_READ_BYTES, Failure::Missing},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, MAX_READ_BYTES, Failure::NotRegular},
#ifndef _WIN32
        {"a link to a plan", [](const fs::path& p) {
             test_support::write_file(p.parent_path() / "target.json", "{}");
             // The relative target is resolved against the link's own folder, so it names the
             // target.json written beside it.
             fs::create_symlink("target.json", p);
         }, MAX_READ_BYTES, Failure::None, "{}"},
        // Opened for reading, a pipe waits for a writer for ever; a device never ends.
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, MAX_READ_BYTES,
         Failure::NotRegular},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, MAX_READ_BYTES,
         Failure::NotRegular},
        {"a link to a pipe", [](const fs::path& p) {
             ASSERT_EQ(::mkfifo((p.parent_path() / "pipe").c_str(), 0600), 0);
             fs::create_symlink("pipe", p);
         }, MAX_READ_BYTES, Failure::NotRegular},
#endif
    };
    // A fresh TempHome for each row keeps the fixed names data.json, target.json and pipe from
    // colliding between rows.
    for (const Case& c : cases) {
        test_support::TempHome home;
        const fs::path path = home.path() / "data.json";
        c.make(path);
        const FileRead read = read_regular_file(path, c.limit);
        EXPECT_EQ(read.failure, c.failure) << c.name;
        // The text is compared even on failure, so a refused read must leave it empty.
        EXPECT_EQ(read.text, c.text) << c.name;
    }
}

#ifndef _WIN32
TEST(FileReading, AFileTheSystemRefusesGivesItsErrorText) {
    // A process running as root is not stopped by permission bits, so the read would succeed and
    // the error could not be seen.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    test_support::TempHome home;
    const fs::path path = home.path() / "data.json";
    test_support::write_file(path, "{}");
    fs::permissions(path, fs::perms::none);
    const FileRead read = read_regular_file(path);
    EXPECT_EQ(read.failure, Failure::System);
    // system_error carries the system's message for the refused open, here the text that strerror
    // gives for EACCES.
    EXPECT_EQ(read.system_error, std::strerror(EACCES));
}
#endif

}  // namespace
