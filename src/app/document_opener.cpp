#include "document_opener.h"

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

void system_open(const std::filesystem::path& path) {
    const QString file = QString::fromStdU16String(path.u16string());
    // Started detached: the viewer may take its time, the window goes on at once.
#if defined(__APPLE__)
    QProcess::startDetached(QStringLiteral("open"), {file});
#elif defined(_WIN32)
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
#else
    QProcess::startDetached(QStringLiteral("xdg-open"), {file});
#endif
}

}  // namespace

void _open_file(const std::filesystem::path& path) {
    if (opener_override())
        opener_override()(path);
    else
        system_open(path);
}

void override_document_opener(DocumentOpener opener) { opener_override() = std::move(opener); }

}  // namespace proviantor
