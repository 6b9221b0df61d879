#include "desktop_shortcut.h"
#include "platform.h"
#include "state_file.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace proviantor;
namespace fs = std::filesystem;

TEST(DesktopShortcut, ScriptMakesTheShortcutWithThePathsUnchanged) {
    const std::string script = shortcut_script_text(R"(C:\Users\Jörg Ö\Desktop\Proviantor.lnk)",
                                                    R"(C:\Program Files\Proviantor\Proviantor.exe)",
                                                    R"(C:\Program Files\Proviantor)");
    EXPECT_EQ(script,
              "Set shell = WScript.CreateObject(\"WScript.Shell\")\r\n"
              "Set link = shell.CreateShortcut(\"C:\\Users\\Jörg Ö\\Desktop\\Proviantor.lnk\")\r\n"
              "link.TargetPath = \"C:\\Program Files\\Proviantor\\Proviantor.exe\"\r\n"
              "link.IconLocation = \"C:\\Program Files\\Proviantor\\Proviantor.exe\"\r\n"
              "link.WorkingDirectory = \"C:\\Program Files\\Proviantor\"\r\n"
              "link.Save\r\n");
}

TEST(DesktopShortcut, BundleIsTwoLevelsAboveMacOSInContentsElseTheProgramItself) {
    const struct {
        const char* executable;
        const char* bundle;
    } cases[] = {
        {"/Applications/Proviantor.app/Contents/MacOS/Proviantor", "/Applications/Proviantor.app"},
        {"/Users/a/build/proviantor", "/Users/a/build/proviantor"},
        {"/opt/MacOS/proviantor", "/opt/MacOS/proviantor"},
        {"/opt/Contents/bin/proviantor", "/opt/Contents/bin/proviantor"},
    };
    for (const auto& c : cases) EXPECT_EQ(bundle_path(c.executable), fs::path(c.bundle)) << c.executable;
}

TEST(DesktopShortcut, MarkerIsWrittenOnceAndADevelopmentBuildNeverAsks) {
    test_support::TempHome home;
    EXPECT_FALSE(runs_packaged());
    EXPECT_FALSE(claim_shortcut_offer());
    std::ifstream marker(STATE_DIR() / ".shortcut_asked", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(marker)), {});
    EXPECT_EQ(content, "1");
    EXPECT_FALSE(claim_shortcut_offer());
    EXPECT_FALSE(make_desktop_shortcut(home.path() / "Desktop", "/usr/bin/proviantor"))
        << "no shortcut on this system";
}

TEST(ResourceFolder, IsTheProgramsFolderDuringDevelopment) {
    EXPECT_EQ(resource_dir_for("/home/a/build/src/app/proviantor", false), fs::path("/home/a/build/src/app"));
#if !defined(__APPLE__) && !defined(_WIN32)
    EXPECT_EQ(resource_dir_for("/usr/bin/proviantor", true), fs::path("/usr/share/proviantor"));
#endif
}
