#pragma once
// A path as a QString for messages and Qt's file classes, and back, and the same in German
// quotation marks. On POSIX a path is bytes: names that are no UTF-8 are shown with replacement
// characters and never make the conversion fail (std::filesystem's own conversions throw there).

#include <QFile>
#include <QString>

#include <filesystem>

namespace proviantor {

inline QString path_qstring(const std::filesystem::path& path) {
#ifdef _WIN32
    return QString::fromStdU16String(path.u16string());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

inline std::filesystem::path qstring_path(const QString& path) {
#ifdef _WIN32
    return std::filesystem::path(path.toStdU16String());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Whether Qt's file classes reach the file at `path` under its QString: false for a POSIX path
// whose bytes are no UTF-8.
inline bool reachable_by_qt(const std::filesystem::path& path) { return qstring_path(path_qstring(path)) == path; }

inline QString quoted(const QString& text) { return QStringLiteral("„") + text + QStringLiteral("“"); }
inline QString quoted(const std::filesystem::path& path) { return quoted(path_qstring(path)); }

}  // namespace proviantor
