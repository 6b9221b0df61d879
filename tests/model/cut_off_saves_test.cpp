// The temporary files that cut-off saves leave: in the data folder every one goes; beside the
// target of a linked state file (a folder that others may share) only this file's old ones.

#include "model/cut_off_saves.h"
#include "model/safe_file.h"
#include "model/state_file.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace proviantor;
using test_support::write_file;
namespace fs = std::filesystem;

namespace {

#ifndef _WIN32  // links on Windows need rights that a test cannot count on
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void age(const fs::path& path, std::chrono::minutes by) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - by);
}

TEST(CutOffSaves, TheDataFoldersGoAndBesideALinkedTargetOnlyItsOldOnes) {
    test_support::TempHome home;
    for (const char* name : {"data.json.tmp-Ab12Cd", "Einkaufsliste_2025-03-07_0914.pdf.tmp-x9Y8z7",
                             ".shortcut_asked.tmp-000000", "Vorraete_2025-03-07_0914.pdf",
                             "data.json.unreadable-20250307-091405", "notes.tmp-too-long-to-be-ours!"})
        write_file(STATE_DIR() / name, "x");
    const fs::path victim = home.path() / "victim.txt";
    write_file(victim, "keep me");
    fs::create_symlink(victim, STATE_DIR() / "other.json.tmp-Zz99Zz");  // a link is never followed nor removed

    const fs::path sync = home.path() / "Sync";
    write_file(sync / "plan.json", "{}");
    fs::create_symlink(sync / "plan.json", STATE_FILE());
    for (const char* name : {"plan.json.tmp-old111", "plan.json.tmp-new222", "other.json.tmp-old333"})
        write_file(sync / name, "x");
    age(sync / "plan.json.tmp-old111", CUT_OFF_SAVE_AGE + std::chrono::minutes(1));
    age(sync / "other.json.tmp-old333", CUT_OFF_SAVE_AGE + std::chrono::minutes(1));

    remove_cut_off_saves();
    EXPECT_EQ(names_in(STATE_DIR()),
              (std::vector<std::string>{"Vorraete_2025-03-07_0914.pdf", "data.json",
                                        "data.json.unreadable-20250307-091405", "notes.tmp-too-long-to-be-ours!",
                                        "other.json.tmp-Zz99Zz"}));
    EXPECT_EQ(test_support::read_file(victim), "keep me");
    // One that a save is writing right now stays, and so do other files' ones.
    EXPECT_EQ(names_in(sync), (std::vector<std::string>{"other.json.tmp-old333", "plan.json", "plan.json.tmp-new222"}));
}
#endif

// In a home folder named in other scripts, the data folder's temporary files go and nothing else.
TEST(CutOffSaves, TheDataFoldersGoInAUserFolderOfAnyName) {
    for (const std::u8string& user : {std::u8string(u8"Jürgen Öztürk"), std::u8string(u8"Юрий Соколов")}) {
        test_support::TempHome home(user);
        const std::vector<std::u8string> kept = {u8"data.json", u8"data.json.tmp-", u8"Jürgen Öztürk.pdf",
                                                 u8"data.json.unreadable-20250307-091405"};
        for (const std::u8string& name : kept) write_file(STATE_DIR() / name, "x");
        for (const char8_t* name : {u8"data.json.tmp-a1B2c3", u8"Юрий.json.tmp-Zz99Zz"})
            write_file(STATE_DIR() / name, "cut short");
        remove_cut_off_saves();
        std::vector<std::u8string> left;
        for (const auto& entry : fs::directory_iterator(STATE_DIR())) left.push_back(entry.path().filename().u8string());
        std::sort(left.begin(), left.end());
        std::vector<std::u8string> expected = kept;
        std::sort(expected.begin(), expected.end());
        EXPECT_TRUE(left == expected);
    }
}

TEST(CutOffSaves, TemporaryNamesAreKnownByTheirEnd) {
    EXPECT_EQ(temporary_file_target("data.json.tmp-Ab12Cd"), "data.json");
    EXPECT_EQ(temporary_file_target("data.json.tmp"), "data.json");
    EXPECT_EQ(temporary_file_target("a.tmp.tmp-Ab12Cd"), "a.tmp");
    for (const char* other : {"data.json", "data.json.tmp-", "data.json.tmp-Ab1", "data.json.tmp-Ab 12Cd", ".tmp-Ab12Cd",
                              "data.json.tmpx"})
        EXPECT_FALSE(temporary_file_target(other)) << other;
}

}  // namespace
