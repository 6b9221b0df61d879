// The state folder, the save, the load, the unreadable-file copy, the export and the import in user
// folders whose names need more than ASCII, and the home folder taken from the system. On Windows
// every path must stay a wide string: a detour through the ANSI code page turns such names into
// question marks, and the error texts must carry the names in UTF-8.

#include "model/environment.h"
#include "model/json_text.h"
#include "model/state_file.h"
#include "model/system_text.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace proviantor;
using test_support::read_file;
using test_support::write_file;
namespace fs = std::filesystem;

namespace {

// The parameter is the user folder's name in UTF-8.
class UserFolder : public ::testing::TestWithParam<std::string> {};

TEST_P(UserFolder, SavesLoadsExportsAndImportsThere) {
    const std::string& user = GetParam();
    test_support::TempHome home(std::u8string(user.begin(), user.end()));
    // The folder on the disk bears the name itself.
    ASSERT_EQ(path_text(fs::directory_iterator(home.path().parent_path())->path().filename()), user);
    EXPECT_EQ(STATE_FILE(), home.path() / ".proviantor" / "data.json");

    PlanState state = default_state();
    state.add_custom_item({"eigen_1", "Müsli „extra“ Гречка", "Getreide & Beilagen", std::nullopt, "g",
                           Num::real(350), Num::whole(200), std::nullopt, true});
    state.set_stock("eigen_1", Num::real(2500));
    const std::string text = save_state(state);
    EXPECT_EQ(read_file(STATE_FILE()), text);
    EXPECT_EQ(text, to_json_text(state.json()));
#ifdef _WIN32
    EXPECT_EQ(text, test_support::with_native_newlines(to_json_text(state.json(), "\n"))) << "CR LF throughout";
    EXPECT_NE(text.find("\r\n"), std::string::npos);
#else
    EXPECT_EQ(text.find('\r'), std::string::npos);
#endif
    EXPECT_TRUE(load_state().json() == state.json());

    // Export to a folder of the user's choice, and import from there: the same state.
    const fs::path exported = home.path() / u8"Sicherung Ä Ж" / "proviantor_export.json";
    write_text_file_atomically(exported, to_json_text(state.json()));
    const std::optional<Json> read = parse_json_text(read_file(exported));
    ASSERT_TRUE(read);
    const std::optional<PlanState> imported = merge_state(*read);
    ASSERT_TRUE(imported);
    EXPECT_TRUE(imported->json() == state.json());

    // An unreadable state file is set aside in the same folder by the next save.
    write_file(STATE_FILE(), "{kaputt");
    EXPECT_TRUE(load_state().json() == default_state().json());
    save_state_over_unreadable(state);
    EXPECT_EQ(read_file(STATE_DIR() / "data.json.unreadable-20250307-091405"), "{kaputt");

    // A failed save names the file in UTF-8.
    fs::remove(STATE_FILE());
    fs::create_directory(STATE_FILE());
    try {
        save_state(state);
        ADD_FAILURE() << "a folder in the file's place cannot be replaced";
    } catch (const SaveError& error) {
        const std::string file = path_text(STATE_FILE());
        ASSERT_NE(file.find(user), std::string::npos);
        EXPECT_TRUE(std::string(error.what()).ends_with(": " + file)) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Names, UserFolder, ::testing::Values("Jürgen Öztürk", "Юрий Соколов"),
                         [](const auto& info) { return info.index == 0 ? "Turkish_German" : "Cyrillic"; });

// Sets an environment variable for the life of the object, then restores it.
class ScopedVariable {
public:
#ifdef _WIN32
    ScopedVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
        if (const wchar_t* old = _wgetenv(name)) old_ = old;
        _wputenv_s(name, value.c_str());
    }
    ~ScopedVariable() { _wputenv_s(name_, old_ ? old_->c_str() : L""); }

private:
    const wchar_t* name_;
    std::optional<std::wstring> old_;
#else
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
#endif
};

TEST(HomeFolder, IsTheUsersProfileFolderWithItsNameIntact) {
    ASSERT_TRUE(home_dir().is_absolute());
#ifdef _WIN32
    const fs::path profile = fs::path(L"C:\\Users") / u8"Юрий Соколов";
    {
        ScopedVariable variable(L"USERPROFILE", profile.native());
        EXPECT_EQ(home_dir(), profile);
        EXPECT_EQ(STATE_FILE(), profile / ".proviantor" / "data.json");
    }
    {
        // Without the variable the known-folder API has the answer.
        ScopedVariable variable(L"USERPROFILE", L"");
        EXPECT_TRUE(home_dir().is_absolute()) << home_dir();
    }
#else
    const fs::path profile = fs::path("/home") / u8"Юрий Соколов";
    ScopedVariable variable("HOME", profile.string());
    EXPECT_EQ(home_dir(), profile);
#endif
}

}  // namespace
