/*
 * Test helpers that run the poppler tools and qpdf through the shell and turn their printed output
 * into values the print tests can check: page text, page count, font flags, warnings and
 * rectangles per page. Every tool call goes through run_tool, which captures only standard output,
 * so callers that want messages redirect standard error into the pipe themselves. The parsers rely
 * on text_lines to split that output. TempHome points the home directory and the clock at fixed
 * test values and undoes both when it is destroyed.
 */
#include "pdf_tools.h"

#include "model/environment.h"

#include <glib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
// The MSVC runtime spells these functions with a leading underscore; on Windows pclose returns the
// exit code directly, which is why it is stored unchanged there.
#define popen _popen
#define pclose _pclose
#else
#include <sys/wait.h>
#endif

namespace proviantor::test_support {

namespace {

// Double quotes make a path with spaces reach the tool as one shell argument.
std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::chrono::system_clock::time_point fixed_time(int second) {
    using namespace std::chrono;
    return sys_days{March / 7 / 2025} + hours(9) + minutes(14) + seconds(second);
}

}  // namespace

// Reads the command's standard output in 4096-byte chunks until end of file. pclose then waits for
// the process to end.
ToolResult run_tool(const std::string& command) {
    ToolResult result;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run: " + command);
    std::array<char, 4096> buffer;
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
#ifdef _WIN32
    result.exit_code = status;
#else
    // A process ended by a signal gives -1, the same value ToolResult starts with.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    return result;
}

std::string pdf_text(const std::filesystem::path& pdf, int page) {
    std::string command = std::string(PDFTOTEXT_PROGRAM) + " -layout -enc UTF-8";
    // Any page of 0 or below means the whole file; page 3 adds "-f 3 -l 3", so the first and last
    // page are the same.
    if (page > 0) command += " -f " + std::to_string(page) + " -l " + std::to_string(page);
    // The final "-" makes pdftotext write to standard output, the only stream run_tool captures.
    const ToolResult result = run_tool(command + " " + quoted(pdf) + " -");
    if (result.exit_code != 0) throw std::runtime_error("pdftotext failed on " + pdf.string());
    return result.output;
}

std::string pdf_text_in_order(const std::filesystem::path& pdf, const std::string& order) {
    const ToolResult result = run_tool(std::string(PDFTOTEXT_PROGRAM) + " " + order + " -enc UTF-8 " + quoted(pdf) + " -");
    if (result.exit_code != 0) throw std::runtime_error("pdftotext failed on " + pdf.string());
    return result.output;
}

std::string comparable(const std::string& utf8) {
    // g_utf8_normalize returns null for invalid UTF-8, and the input is then returned untouched.
    // NFC turns "e" plus a combining acute into one code point.
    gchar* composed = g_utf8_normalize(utf8.c_str(), -1, G_NORMALIZE_NFC);
    if (!composed) return utf8;
    std::string out;
    for (const gchar* p = composed; *p; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        const bool direction_mark = c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                                    (c >= 0x2066 && c <= 0x2069);
        // Each kept character is copied as its full byte span, so multibyte sequences stay whole.
        if (!direction_mark) out.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
    }
    g_free(composed);
    return out;
}

int pdf_page_count(const std::filesystem::path& pdf) {
    const ToolResult result = run_tool(std::string(PDFINFO_PROGRAM) + " " + quoted(pdf));
    for (const std::string& line : text_lines(result.output)) {
        // The exit code is not checked; a missing "Pages:" line throws below, and std::stoi skips
        // the blanks after the colon.
        if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    }
    throw std::runtime_error("pdfinfo gave no page count for " + pdf.string());
}

// pdffonts prints two heading lines, then one line per font: name, type words, encoding,
// then "yes"/"no" for embedded, subset and unicode, then the object id.
std::vector<PdfFont> pdf_fonts(const std::filesystem::path& pdf) {
    const ToolResult result = run_tool(std::string(PDFFONTS_PROGRAM) + " " + quoted(pdf));
    if (result.exit_code != 0) throw std::runtime_error("pdffonts failed on " + pdf.string());
    std::vector<PdfFont> fonts;
    const std::vector<std::string> lines = text_lines(result.output);
    // Index 2 skips the two heading lines.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        if (fields.size() < 6) continue;
        const std::size_t n = fields.size();
        // The type can span several words, so the flags are counted from the end. For "F CID
        // TrueType Identity-H yes yes yes 12 0", n is 9 and indices 4, 5 and 6 give embedded,
        // subset and unicode.
        fonts.push_back({fields.front(), fields[n - 5] == "yes", fields[n - 4] == "yes", fields[n - 3] == "yes"});
    }
    return fonts;
}

int qpdf_check(const std::filesystem::path& pdf) {
    return run_tool(std::string(QPDF_PROGRAM) + " --check " + quoted(pdf) + " > /dev/null 2>&1").exit_code;
}

std::string pdf_warnings(const std::filesystem::path& pdf) {
    // The text goes to /dev/null and standard error goes to the pipe, so only pdftotext's messages
    // are kept.
    std::string warnings = run_tool(std::string(PDFTOTEXT_PROGRAM) + " " + quoted(pdf) + " /dev/null 2>&1").output;
    // The order of the redirections matters: stderr is first tied to the pipe, then stdout is sent
    // to /dev/null. Reversed, both would be lost.
    warnings += run_tool(std::string(PDFFONTS_PROGRAM) + " " + quoted(pdf) + " 2>&1 >/dev/null").output;
    const std::string check = run_tool(std::string(QPDF_PROGRAM) + " --check " + quoted(pdf) + " 2>&1").output;
    for (const std::string& line : text_lines(check)) {
        // qpdf --check also prints a normal report, so only lines containing WARNING are kept.
        if (line.find("WARNING") != std::string::npos) warnings += line + "\n";
    }
    return warnings;
}

// In qpdf's QDF form each page's content stream follows a comment naming the page, and a
// rectangle is the operator "re" at the end of a line.
std::vector<int> rectangles_per_page(const std::filesystem::path& pdf) {
    const ToolResult result =
        run_tool(std::string(QPDF_PROGRAM) + " --qdf --object-streams=disable " + quoted(pdf) + " -");
    if (result.exit_code != 0) throw std::runtime_error("qpdf --qdf failed on " + pdf.string());
    std::vector<int> counts;
    bool in_contents = false;
    for (const std::string& line : text_lines(result.output)) {
        if (line.rfind("%% Contents for page ", 0) == 0) {
            // A page with no rectangles still gets its 0 entry, which keeps the indices in page
            // order.
            counts.push_back(0);
            in_contents = true;
        } else if (line == "endstream") {
            // Stops counting so that " re" lines in later, non-page streams are ignored.
            in_contents = false;
        } else if (in_contents && line.size() >= 3 && line.compare(line.size() - 3, 3, " re") == 0) {
            // counts.back() exists here because in_contents only becomes true after a push.
            ++counts.back();
        }
    }
    return counts;
}

std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A trailing newline gives no empty last line, and a '\r' stays in the line for trimmed to
    // remove.
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\f\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\f\r\n");
    // For "  ab \n", first is 2 and last is 3, so the result is substr(2, 2), which is "ab".
    return text.substr(first, last - first + 1);
}

TempHome::TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "proviantor-print-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer with the name of the directory it creates.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    override_home_dir(path_);
    // With TZ set to UTC, local-time formatting of the fixed clock matches its UTC value.
    setenv("TZ", "UTC", 1);
    tzset();
    set_second(5);
}

TempHome::~TempHome() {
    override_home_dir({});
    override_clock({});
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::filesystem::remove_all(path_, ec);
}

void TempHome::set_second(int second) {
    // The clock override is process-wide, so the latest call wins for every TempHome.
    override_clock([second] { return fixed_time(second); });
}

}  // namespace proviantor::test_support
