#pragma once
// A path as a QString for messages and Qt's file classes, its own characters on every system (the
// model's path_text gives its UTF-8 form), and the same in German quotation marks.

#include <QString>

#include <filesystem>

namespace proviantor {

inline QString path_qstring(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

inline QString quoted(const QString& text) { return QStringLiteral("„") + text + QStringLiteral("“"); }
inline QString quoted(const std::filesystem::path& path) { return quoted(path_qstring(path)); }

}  // namespace proviantor
