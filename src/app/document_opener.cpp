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
#if defined(__APPLE__)
    QProcess::execute(QStringLiteral("open"), {file});
#elif defined(_WIN32)
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
#else
    QProcess::execute(QStringLiteral("xdg-open"), {file});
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
