#pragma once
// Hands a file to the system's document opener. Tests replace the opener to see which file
// would have been opened.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>

namespace proviantor {

using DocumentOpener = std::function<void(const std::filesystem::path&)>;

// Qt's desktop services (the desktop's file manager or viewer); where the platform has none,
// "open" on macOS and "xdg-open" elsewhere, started detached and not waited for. Returns whether
// the opener started (a replaced opener always does).
bool open_file(const std::filesystem::path& path);
void override_document_opener(DocumentOpener opener);  // an empty function restores the system's

// The systems whose openers differ, and the one this program is built for.
enum class OpenerSystem { MacOS, Windows, Other };
#if defined(__APPLE__)
inline constexpr OpenerSystem THIS_OPENER_SYSTEM = OpenerSystem::MacOS;
#elif defined(_WIN32)
inline constexpr OpenerSystem THIS_OPENER_SYSTEM = OpenerSystem::Windows;
#else
inline constexpr OpenerSystem THIS_OPENER_SYSTEM = OpenerSystem::Other;
#endif

// How a system's opener is asked to show `file`: `program` started with `arguments`. On Windows
// no program is started (`program` is empty): the shell's open action, as a double click in
// Explorer, gets the one argument, the file's full path.
struct OpenerCommand {
    QString program;
    QStringList arguments;
};
OpenerCommand opener_command(const std::filesystem::path& file, OpenerSystem system);

}  // namespace proviantor
