/*
 * Tests the platform helpers: the script text for a Windows desktop shortcut, the UTF-16LE byte
 * form of that script, the program and arguments that open a document on each system, finding a
 * macOS bundle from its executable, the one-time shortcut offer marker, and the resource folder.
 * The paths used contain umlauts, Cyrillic and an emoji to show they pass through unchanged.
 */
#include "app/desktop_shortcut.h"
#include "app/document_opener.h"
#include "app/platform.h"
#include "model/state_file.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace proviantor;
namespace fs = std::filesystem;

TEST(DesktopShortcut, ScriptMakesTheShortcutWithThePathsUnchanged) {
    const std::string script = shortcut_script_text(R"(C:\Users\Jörg Ö\Desktop\Proviantor.lnk)",
                                                    R"(C:\Program Files\Proviantor\Proviantor.exe)",
                                                    R"(C:\Program Files\Proviantor)");
    // Lines end in CRLF, paths are quoted without escaping, and the executable doubles as the
    // icon.
    EXPECT_EQ(script,
              "Set shell = WScript.CreateObject(\"WScript.Shell\")\r\n"
              "Set link = shell.CreateShortcut(\"C:\\Users\\Jörg Ö\\Desktop\\Proviantor.lnk\")\r\n"
              "link.TargetPath = \"C:\\Program Files\\Proviantor\\Proviantor.exe\"\r\n"
              "link.IconLocation = \"C:\\Program Files\\Proviantor\\Proviantor.exe\"\r\n"
              "link.WorkingDirectory = \"C:\\Program Files\\Proviantor\"\r\n"
              "link.Save\r\n");
}

// The script host reads a script without a byte-order mark in the ANSI code page: the file is
// UTF-16 so that every path reaches it whole.
TEST(DesktopShortcut, ScriptFileIsUtf16AfterAByteOrderMark) {
    const std::string text = "link.TargetPath = \"C:\\Users\\Jürgen Öztürk\\Юрий 😀\\Proviantor.exe\"\r\n";
    const std::string bytes = shortcut_script_file(text);
    // UTF-16 uses two bytes per unit, so the length must be even.
    ASSERT_EQ(bytes.size() % 2, 0u);
    ASSERT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    std::u16string units;
    // Units are rebuilt low byte first, which is little-endian order: "l" is 6C 00.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    EXPECT_EQ(QString::fromStdU16String(units), QString::fromUtf8(text));
    EXPECT_EQ(bytes.substr(2, 4), std::string("l\0i\0", 4)) << "little-endian";
    // ü (U+00FC) fits in one unit, stored as FC 00.
    EXPECT_NE(bytes.find(std::string("\xFC\0", 2)), std::string::npos) << "ü is one unit";
    // 😀 (U+1F600) needs the surrogates D83D DE00, which become 3D D8 00 DE in little-endian order.
    EXPECT_NE(bytes.find(std::string("\x3D\xD8\x00\xDE", 4)), std::string::npos) << "😀 is a surrogate pair";
}

// macOS uses "open", other Unix systems "xdg-open", and Windows has no program name; in every case
// the single argument is the whole path.
TEST(DocumentOpener, EachSystemGetsTheFullPathUnchanged) {
    const fs::path file = u8"/home/Jürgen Öztürk/.proviantor/Einkaufsliste Юрий.pdf";
    const QStringList arguments{QString::fromUtf8("/home/Jürgen Öztürk/.proviantor/Einkaufsliste Юрий.pdf")};
    const struct {
        OpenerSystem system;
        const char* program;
    } cases[] = {{OpenerSystem::MacOS, "open"}, {OpenerSystem::Other, "xdg-open"}, {OpenerSystem::Windows, ""}};
    for (const auto& c : cases) {
        const OpenerCommand command = opener_command(file, c.system);
        EXPECT_EQ(command.program, QString::fromLatin1(c.program));
        EXPECT_EQ(command.arguments, arguments) << c.program;
    }
}

// Only an executable inside X.app/Contents/MacOS maps to X.app; MacOS without Contents, or
// Contents without MacOS, returns the executable itself.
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
    // A development build returns false but still writes the marker "1"; the second claim stays
    // false too.
    EXPECT_FALSE(claim_shortcut_offer());
    std::ifstream marker(STATE_DIR() / ".shortcut_asked", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(marker)), {});
    EXPECT_EQ(content, "1");
    EXPECT_FALSE(claim_shortcut_offer());
    EXPECT_FALSE(make_desktop_shortcut(home.path() / "Desktop", "/usr/bin/proviantor"))
        << "no shortcut on this system";
}

TEST(ResourceFolder, IsTheProgramsFolderDuringDevelopment) {
    // In development the resources sit beside the executable; packaged on Linux and other
    // non-Apple Unix systems, /usr/bin maps to /usr/share/proviantor.
    EXPECT_EQ(resource_dir_for("/home/a/build/src/app/proviantor", false), fs::path("/home/a/build/src/app"));
#if !defined(__APPLE__) && !defined(_WIN32)
    EXPECT_EQ(resource_dir_for("/usr/bin/proviantor", true), fs::path("/usr/share/proviantor"));
#endif
}
