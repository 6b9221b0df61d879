#pragma once
// The PDF tools that the print tests read the files with, and a temporary home at a fixed clock.

#include <filesystem>
#include <string>
#include <vector>

namespace proviantor::test_support {

struct ToolResult {
    int exit_code = -1;
    std::string output;  // standard output
};

ToolResult run_tool(const std::string& command);

// pdftotext -layout of the whole file, or of one page (counted from 1).
std::string pdf_text(const std::filesystem::path& pdf, int page = 0);

// pdftotext of the whole file in one of its orders: "" (its default, reading order) or "-raw"
// (the order of the content stream).
std::string pdf_text_in_order(const std::filesystem::path& pdf, const std::string& order);

// Text as compared with what was typed: composed (a reader may join a letter and its combining
// mark into one character) and without the direction marks that pdftotext puts around
// right-to-left text.
std::string comparable(const std::string& utf8);
int pdf_page_count(const std::filesystem::path& pdf);

struct PdfFont {
    std::string name;
    bool embedded = true;
    bool subset = false;
    bool to_unicode = false;  // has a ToUnicode map
};
std::vector<PdfFont> pdf_fonts(const std::filesystem::path& pdf);

// Exit status of qpdf --check.
int qpdf_check(const std::filesystem::path& pdf);

// What poppler (reading the text and the fonts) and qpdf --check say about the file besides their
// results: its errors and warnings, one a line; empty for a sound file.
std::string pdf_warnings(const std::filesystem::path& pdf);

// The number of rectangles drawn on each page, in page order (qpdf writes the page contents out
// uncompressed for it).
std::vector<int> rectangles_per_page(const std::filesystem::path& pdf);

std::vector<std::string> text_lines(const std::string& text);
std::string trimmed(const std::string& text);

// A fresh home directory in the temporary folder, with the clock at 7 March 2025, 09:14 (UTC).
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Moves the fixed clock to a second within the same minute.
    static void set_second(int second);

private:
    std::filesystem::path path_;
};

}  // namespace proviantor::test_support
