// The safe writer's failures and link chains, which the program's own tests cannot provoke.

#include "model/file_reading.h"
#include "model/safe_file.h"
#include "model/system_text.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#ifdef _WIN32
#include <thread>
#include <windows.h>
#endif

using namespace proviantor;
namespace fs = std::filesystem;

namespace {

std::size_t entries(const fs::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

TEST(SafeFile, AFailedWriteLeavesNoTemporaryFileBehind) {
    test_support::TempHome home;
    const fs::path folder = home.path() / "out";
    fs::create_directories(folder / "data.json");  // a folder where the file belongs: the rename fails
    EXPECT_THROW(write_file_safely(folder / "data.json", "{}"), SaveError);
    EXPECT_EQ(entries(folder), 1u);
}

TEST(SafeFile, AChainOfLinksIsFollowedToItsEndAndALoopRefused) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX links: the MinGW C++ library makes no symbolic links, and Wine 8 makes none either";
#endif
    test_support::TempHome home;
    const fs::path base = home.path();
    fs::create_symlink("b.json", base / "a.json");
    fs::create_symlink(base / "sub" / "c.json", base / "b.json");
    create_private_folder(base / "sub");
    write_file_safely(base / "a.json", "{}", LinkHandling::WriteThrough);
    EXPECT_TRUE(fs::is_symlink(base / "a.json"));
    EXPECT_EQ(test_support::read_file(base / "sub" / "c.json"), "{}");

    fs::create_symlink("loop2", base / "loop1");
    fs::create_symlink("loop1", base / "loop2");
    EXPECT_THROW(write_file_safely(base / "loop1", "{}", LinkHandling::WriteThrough), SaveError);
    write_file_safely(base / "loop1", "[]");  // replacing the link itself is fine
    EXPECT_FALSE(fs::is_symlink(base / "loop1"));
}

// Another program (a virus scanner, the search indexer) that holds the file open without sharing
// makes the move over it fail on Windows for as long as it holds it.
TEST(SafeFile, AFileHeldOpenBrieflyIsReplacedAndOneHeldForGoodIsLeftWhole) {
#ifndef _WIN32
    GTEST_SKIP() << "Windows only: a POSIX rename replaces a file that is open";
#else
    test_support::TempHome home;
    const fs::path file = home.path() / u8"Jürgen Öztürk.json";
    write_file_safely(file, "old");
    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    try {
        write_file_safely(file, "new");
        ADD_FAILURE() << "a file held open for good cannot be replaced";
    } catch (const SaveError& error) {
        EXPECT_NE(std::string(error.what()).find(path_text(file)), std::string::npos) << error.what();
    }
    EXPECT_EQ(entries(home.path()), 1u) << "no temporary file is left behind";

    std::thread release([&] {
        Sleep(200);
        CloseHandle(held);
    });
    try {
        write_file_safely(file, "new");
    } catch (const SaveError& error) {
        ADD_FAILURE() << "the writer waits until the file is let go: " << error.what();
    }
    release.join();
    EXPECT_EQ(test_support::read_file(file), "new");
#endif
}

}  // namespace

// Another program that writes the file between the look before a save and its rename: the save
// asks once more right before the rename, and a change it finds there is never overwritten.
TEST(SafeFile, AChangeMadeWhileTheSaveWroteIsNeverOverwritten) {
    test_support::TempHome home;
    const fs::path file = home.path() / "data.json";
    test_support::write_file(file, "ours");
    const auto seen = file_stamp(file);
    const MayReplace still_seen = [&] {
        test_support::write_file(file, "theirs, written meanwhile");
        return file_stamp(file) == seen;
    };
    EXPECT_THROW(write_file_safely(file, "new", LinkHandling::Replace, still_seen), SaveSuperseded);
    EXPECT_EQ(test_support::read_file(file), "theirs, written meanwhile");
    EXPECT_EQ(entries(home.path()), 1u) << "no temporary file";

    write_file_safely(file, "new", LinkHandling::Replace, [&] { return true; });
    EXPECT_EQ(test_support::read_file(file), "new");
}
