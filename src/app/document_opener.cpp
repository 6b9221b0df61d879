#include "app/document_opener.h"

#include "app/path_qstring.h"

#include <QDesktopServices>
#include <QProcess>
#include <QString>
#include <QUrl>

namespace proviantor {

namespace {

DocumentOpener& opener_override() {
    static DocumentOpener opener;
    return opener;
}

// Qt's way first: it knows the desktop's own opener (a file manager for a folder, the viewer for a
// PDF). Where the platform offers none (a minimal or offscreen one), the system's opener command.
bool system_open(const std::filesystem::path& path) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path_qstring(path)))) return true;
    const OpenerCommand command = opener_command(path, THIS_OPENER_SYSTEM);
    if (command.program.isEmpty()) return false;  // the shell's open action was Qt's way already
    // Started detached: the viewer may take its time, the window goes on at once.
    return QProcess::startDetached(command.program, command.arguments);
}

}  // namespace

bool open_file(const std::filesystem::path& path) {
    if (!opener_override()) return system_open(path);
    opener_override()(path);
    return true;
}

void override_document_opener(DocumentOpener opener) { opener_override() = std::move(opener); }

OpenerCommand opener_command(const std::filesystem::path& file, OpenerSystem system) {
    // The path's own UTF-16 form: a narrow detour would pass through the ANSI code page on Windows.
    const QString path = path_qstring(file);
    switch (system) {
    case OpenerSystem::MacOS: return {QStringLiteral("open"), {path}};
    case OpenerSystem::Windows: return {QString(), {path}};
    case OpenerSystem::Other: break;
    }
    return {QStringLiteral("xdg-open"), {path}};
}

}  // namespace proviantor
