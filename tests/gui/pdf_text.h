#pragma once
// The text layer of a printed PDF as pdftotext reads it, in its layout.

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

}  // namespace proviantor::test_support
