#pragma once
// A paragraph of text in one style: broken into lines of the width where its script allows,
// line feeds in the text start a new line.

#include "print/flowable.h"
#include "print/paragraph_style.h"

#include <string>
#include <string_view>
#include <vector>

namespace proviantor::layout {

class Paragraph : public Flowable {
public:
    Paragraph(std::string_view utf8_text, const ParagraphStyle& style);

    Size wrap(const PdfDocument& document, double available_width) override;
    // Cut between lines: the lines that fit, and the rest. The cut falls where a line of the text
    // begins (never inside a line of the text that was wrapped) unless no such place fits at the
    // top of a frame.
    Story split(const PdfDocument& document, double available_width, double available_height,
                bool at_frame_top) override;
    void draw(PageCanvas& canvas, double x, double top) const override;
    double space_before() const override { return style_.space_before; }
    double space_after() const override { return style_.space_after; }
    bool standard_fonts_suffice() const override;

    using Line = TextLine;
    // The lines of the last wrap.
    const std::vector<Line>& lines() const { return lines_; }

private:
    // A part of a split paragraph: its lines as they were broken for the document at `width`.
    Paragraph(std::vector<Line> lines, std::vector<bool> starts, const PdfDocument& document, double width,
              const ParagraphStyle& style);

    ParagraphStyle style_;
    std::vector<std::string> text_lines_;  // the lines of the text, words joined by single blanks
    std::vector<Line> lines_;
    std::vector<bool> starts_text_line_;  // for each of lines_: whether a line of the text begins there
    double width_ = 0;
    const PdfDocument* wrapped_for_ = nullptr;  // lines_ hold the wrap for this document at width_
};

}  // namespace proviantor::layout
