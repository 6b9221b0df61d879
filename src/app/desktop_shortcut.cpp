/*
 * Builds the Windows shortcut script and the UTF-16 bytes of its file, finds a macOS bundle from
 * its program path, and records the one-time shortcut offer in a marker file in the state folder.
 */
#include "app/desktop_shortcut.h"

#include "app/platform.h"
#include "model/state_file.h"

#include <QString>

#include <system_error>

namespace proviantor {

std::string shortcut_script_text(const std::string& shortcut, const std::string& executable,
                                 const std::string& working_dir) {
    const std::string crlf = "\r\n";
    return "Set shell = WScript.CreateObject(\"WScript.Shell\")" + crlf +             //
           "Set link = shell.CreateShortcut(\"" + shortcut + "\")" + crlf +          //
           "link.TargetPath = \"" + executable + "\"" + crlf +                        //
           "link.IconLocation = \"" + executable + "\"" + crlf +                      //
           "link.WorkingDirectory = \"" + working_dir + "\"" + crlf +                 //
           "link.Save" + crlf;
}

std::string shortcut_script_file(const std::string& text) {
    const QString script = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // A byte-order mark for little-endian UTF-16, then each UTF-16 code unit as its low byte and
    // then its high byte, so U+00FC becomes FC 00.
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + 2 * static_cast<std::size_t>(script.size()));
    for (const QChar unit : script) {
        bytes += static_cast<char>(unit.unicode() & 0xFF);
        bytes += static_cast<char>(unit.unicode() >> 8);
    }
    return bytes;
}

std::filesystem::path bundle_path(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    // For /A.app/Contents/MacOS/prog the folder is MacOS inside Contents, so the result is /A.app.
    if (folder.filename() == "MacOS" && folder.parent_path().filename() == "Contents")
        return folder.parent_path().parent_path();
    return executable;
}

bool claim_shortcut_offer() {
    const std::filesystem::path marker = STATE_DIR() / SHORTCUT_MARKER;
    std::error_code ec;
    // An error while checking counts as an existing marker, so no question is asked.
    if (std::filesystem::exists(marker, ec) || ec) return false;
    try {
        write_text_file_atomically(marker, "1");  // readable by its owner alone, like every file here
    } catch (const SaveError&) {
        return false;
    }
#if defined(__APPLE__) || defined(_WIN32)
    // The marker is written even when the program is not packaged, so later calls find it and
    // return false.
    return runs_packaged();
#else
    return false;  // no shortcut of this system's kind is made here, so nothing is asked
#endif
}

}  // namespace proviantor
