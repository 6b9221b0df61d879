#include "print/word_wrap.h"

#include "print/layout_defaults.h"
#include "print/text_encoding.h"

#include <string>

namespace proviantor::layout {

namespace {

constexpr const char* BREAK_HYPHEN = "-";

// A word wider than the whole line is cut between characters; the last piece stays open so
// that the next word can join it.
void break_long_word(std::string_view word, double width, const std::function<double(std::string_view)>& measure,
                     std::vector<TextLine>& lines, TextLine& open) {
    for (char32_t cp : printable_code_points(word)) {
        const std::string character = utf8_of(cp);
        const double w = measure(character);
        if (!open.text.empty() && open.width + w > width + FIT_TOLERANCE) {
            lines.push_back(std::move(open));
            open = TextLine{};
        }
        open.text += character;
        open.width += w;
    }
}

// The longest start of the word up to one of its soft hyphens that, with a hyphen, still fits
// into `room`; its length in bytes, or 0.
std::size_t hyphenated_start(std::string_view word, double room,
                             const std::function<double(std::string_view)>& measure) {
    const std::string shy = utf8_of(SOFT_HYPHEN);
    std::size_t best = 0;
    for (std::size_t at = word.find(shy); at != std::string_view::npos; at = word.find(shy, at + shy.size())) {
        if (at == 0) continue;
        if (measure(std::string(word.substr(0, at)) + BREAK_HYPHEN) > room + FIT_TOLERANCE) break;
        best = at;
    }
    return best;
}

}  // namespace

std::vector<TextLine> wrap_at_blanks(std::string_view utf8, double width,
                                     const std::function<double(std::string_view)>& measure) {
    std::vector<TextLine> lines;
    // Helvetica has no kerning in libharu's measure, so widths of words and blanks add up.
    const double blank = measure(" ");
    TextLine open;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        std::size_t end = utf8.find(' ', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view word = utf8.substr(start, end - start);
        start = end + 1;
        while (!word.empty()) {
            const double w = measure(word);
            if (open.text.empty() && w <= width + FIT_TOLERANCE) {
                open = TextLine{std::string(word), w};
                break;
            }
            if (!open.text.empty() && open.width + blank + w <= width + FIT_TOLERANCE) {
                open.text += ' ';
                open.text += word;
                open.width += blank + w;
                break;
            }
            // A word with soft hyphens fills the line up to one of them, with a hyphen.
            const double room = open.text.empty() ? width : width - open.width - blank;
            if (const std::size_t cut = hyphenated_start(word, room, measure); cut > 0) {
                const std::string piece = std::string(word.substr(0, cut)) + BREAK_HYPHEN;
                const bool joins = !open.text.empty();
                if (joins) open.text += ' ';
                open.text += piece;
                open.width += (joins ? blank : 0) + measure(piece);
                lines.push_back(std::move(open));
                open = TextLine{};
                word.remove_prefix(cut + utf8_of(SOFT_HYPHEN).size());
                continue;
            }
            if (!open.text.empty()) {
                lines.push_back(std::move(open));
                open = TextLine{};
                continue;  // the word again, at the start of a line
            }
            break_long_word(word, width, measure, lines, open);
            break;
        }
    }
    lines.push_back(std::move(open));  // an empty line of the text keeps its height
    return lines;
}

}  // namespace proviantor::layout
