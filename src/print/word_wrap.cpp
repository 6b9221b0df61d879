#include "print/word_wrap.h"

#include "print/layout_defaults.h"
#include "print/text_encoding.h"

#include <string>

namespace proviantor::layout {

namespace {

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
        const std::string_view word = utf8.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        const double w = measure(word);
        if (open.text.empty() && w <= width + FIT_TOLERANCE) {
            open = TextLine{std::string(word), w};
        } else if (!open.text.empty() && open.width + blank + w <= width + FIT_TOLERANCE) {
            open.text += ' ';
            open.text += word;
            open.width += blank + w;
        } else if (w <= width + FIT_TOLERANCE) {
            lines.push_back(std::move(open));
            open = TextLine{std::string(word), w};
        } else {
            if (!open.text.empty()) lines.push_back(std::move(open));
            open = TextLine{};
            break_long_word(word, width, measure, lines, open);
        }
    }
    lines.push_back(std::move(open));  // an empty line of the text keeps its height
    return lines;
}

}  // namespace proviantor::layout
