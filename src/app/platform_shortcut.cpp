// The desktop shortcut itself: a symbolic link to the bundle on macOS, a shortcut file made by a
// Windows Script Host script on Windows, nothing elsewhere.

#include "app/desktop_shortcut.h"

#include "model/state_file.h"
#include "model/system_text.h"

#include <system_error>

#if defined(_WIN32)
#include <QProcess>
#include <QString>
#endif

namespace proviantor {

#if defined(__APPLE__)

bool make_desktop_shortcut(const std::filesystem::path& desktop, const std::filesystem::path& executable) {
    namespace fs = std::filesystem;
    const fs::path bundle = bundle_path(executable);
    const fs::path link = desktop / bundle.filename();
    if (!fs::is_directory(desktop)) throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory));
    // Whatever stands at the link's place goes, a dangling link included; a folder does not.
    if (fs::is_symlink(fs::symlink_status(link)) || fs::exists(fs::symlink_status(link))) {
        if (fs::is_directory(fs::symlink_status(link)))
            throw std::system_error(std::make_error_code(std::errc::is_a_directory));
        fs::remove(link);
    }
    fs::create_symlink(bundle, link);
    return true;
}

#elif defined(_WIN32)

bool make_desktop_shortcut(const std::filesystem::path& desktop, const std::filesystem::path& executable) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(desktop)) throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory));
    const fs::path shortcut = desktop / "Proviantor.lnk";
    const fs::path script = STATE_DIR() / SHORTCUT_SCRIPT;
    fs::create_directories(STATE_DIR());
    write_text_file_atomically(script, shortcut_script_file(shortcut_script_text(
                                           path_text(shortcut), path_text(executable),
                                           path_text(executable.parent_path()))));
    // The script host's own exit status is not examined: once it ran, the shortcut counts as made.
    const int status = QProcess::execute(QStringLiteral("wscript.exe"),
                                         {QStringLiteral("//B"), QString::fromStdU16String(script.u16string())});
    if (status == -2) throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory),
                                              "wscript.exe");
    return true;
}

#else

bool make_desktop_shortcut(const std::filesystem::path&, const std::filesystem::path&) { return false; }

#endif

}  // namespace proviantor
