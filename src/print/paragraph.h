#pragma once
// A paragraph of text in one style: words wrapped to the width by the font's glyph widths,
// line feeds in the text start a new line.

#include "flowable.h"
#include "paragraph_style.h"

#include <string>
#include <string_view>
#include <vector>

namespace proviantor::layout {

class Paragraph : public Flowable {
public:
    Paragraph(std::string_view utf8_text, const ParagraphStyle& style);

    Size wrap(const PdfDocument& document, double available_width) override;
    // Cut between lines: the lines that fit, and the rest.
    Story split(const PdfDocument& document, double available_width, double available_height) override;
    void draw(PageCanvas& canvas, double x, double top) const override;
    double space_before() const override { return style_.space_before; }
    double space_after() const override { return style_.space_after; }

    struct Line {
        std::string text;  // UTF-8, cleaned for printing
        double width = 0;
    };
    // The lines of the last wrap.
    const std::vector<Line>& lines() const { return lines_; }

private:
    Paragraph(std::vector<std::vector<std::string>> words, const ParagraphStyle& style);
    void break_long_word(const PdfDocument& document, const std::string& word, double available_width, Line& open);

    ParagraphStyle style_;
    std::vector<std::vector<std::string>> words_;  // the words of each line of the text
    std::vector<Line> lines_;
    double width_ = 0;
};

}  // namespace proviantor::layout
