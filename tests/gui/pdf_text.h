#pragma once
// What the PDF tools read from a printed file: its text layer and its document information.

#include <QProcess>
#include <QString>

#include <filesystem>

namespace proviantor::test_support {

inline QString pdf_text(const std::filesystem::path& pdf) {
    QProcess tool;
    tool.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    if (!tool.waitForFinished(10000)) return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// A field of the PDF's document information as pdfinfo reads it ("Title", "Creator").
inline QString pdf_info(const std::filesystem::path& pdf, const QString& field) {
    QProcess tool;
    tool.start("pdfinfo", {QString::fromStdString(pdf.string())});
    if (!tool.waitForFinished(10000)) return {};
    for (const QString& line : QString::fromUtf8(tool.readAllStandardOutput()).split('\n'))
        if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed();
    return {};
}

}  // namespace proviantor::test_support
