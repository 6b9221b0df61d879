// Writes the program picture as the icon files that the systems ask for:
//   proviantor_icon_tool <picture.png> hicolor <folder>   <folder>/<size>x<size>/apps/proviantor.png
//   proviantor_icon_tool <picture.png> ico <file.ico>     the Windows icon file
//   proviantor_icon_tool <picture.png> icns <file.icns>   the macOS icon file

#include "icon_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

// Empty content means the encoding failed, so it is refused and reported as a write failure
// instead of leaving an empty file; parent folders are created first.
bool write_file(const QString& path, const QByteArray& content) {
    if (content.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size() &&
           file.flush();
}

// Writes the message to standard error and returns 1, which main passes on as the exit status.
int fail(const QString& message) {
    std::fprintf(stderr, "proviantor_icon_tool: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) return fail(QStringLiteral("usage: <picture.png> hicolor|ico|icns <target>"));
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString kind = QString::fromLocal8Bit(argv[2]);
    const QString target = QString::fromLocal8Bit(argv[3]);

    const QImage picture(source);
    if (picture.isNull()) return fail(QStringLiteral("cannot read %1").arg(source));
    // Every output is size x size and the scaling ignores the aspect ratio, so a non-square
    // picture would be distorted.
    if (picture.width() != picture.height()) return fail(QStringLiteral("%1 is not square").arg(source));

    using namespace proviantor::icons;
    if (kind == QLatin1String("hicolor")) {
        // With target "icons", size 48 is written to icons/48x48/apps/proviantor.png; the first
        // failure stops the loop and leaves the sizes already written in place.
        for (int size : HICOLOR_SIZES) {
            const QString path = QStringLiteral("%1/%2x%2/apps/proviantor.png").arg(target).arg(size);
            if (!write_file(path, png_of_size(picture, size))) return fail(QStringLiteral("cannot write %1").arg(path));
        }
        return 0;
    }
    QByteArray content;
    if (kind == QLatin1String("ico")) {
        content = ico_file(picture);
    } else if (kind == QLatin1String("icns")) {
        content = icns_file(picture);
    } else {
        return fail(QStringLiteral("unknown kind %1").arg(kind));
    }
    // The content is empty when any image could not be encoded, and write_file refuses it.
    if (!write_file(target, content)) return fail(QStringLiteral("cannot write %1").arg(target));
    return 0;
}
