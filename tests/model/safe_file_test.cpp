// The safe writer's failures and link chains, which the program's own tests cannot provoke.

#include "safe_file.h"
#include "temp_home.h"

#include <gtest/gtest.h>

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

}  // namespace
