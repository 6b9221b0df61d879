/*
 * A paragraph of text broken into lines of the document's fonts. The constructor keeps what
 * printable_code_points yields, makes one text line per '\n' and joins each line's words with
 * single blanks. wrap breaks each text line with the document and caches the result for that
 * document and width. It marks which broken line begins a text line. split cuts between broken
 * lines, preferring such starts, into two paragraphs that keep the lines. draw sets each line in
 * the middle of its leading.
 */
#include "print/paragraph.h"

#include "print/text_encoding.h"

#include <cmath>

namespace proviantor::layout {

namespace {

// The words of a line of text joined by single blanks.
std::string words_of(std::string_view line) {
    // "  a  b " gives "a b": runs of blanks and blanks at either end are dropped. The loop runs up
    // to start == size so the last word is taken.
    std::string words;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        if (end > start) {
            if (!words.empty()) words += ' ';
            words.append(line.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

// Left alignment is alignment at the start of the line: the lines of a right-to-left paragraph
// that wraps stand at the right edge.
Align line_alignment(Align align, TextDirection direction) {
    // A Right or Center alignment stays as it is.
    return align == Align::Left && direction == TextDirection::RightToLeft ? Align::Right : align;
}

}  // namespace

Paragraph::Paragraph(std::string_view utf8_text, const ParagraphStyle& style) : style_(style) {
    std::string text;
    for (char32_t cp : printable_code_points(utf8_text)) text += utf8_of(cp);
    // An empty text has no lines and wraps to height 0.
    if (text.empty()) return;
    std::size_t start = 0;
    // A trailing '\n' yields one last empty text line: "a\nb\n" gives "a", "b" and "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        text_lines_.push_back(words_of(std::string_view(text).substr(start, end - start)));
        start = end + 1;
    }
}

// Each line stays the line it was: wrapped again at the same width, the parts keep the lines of
// the whole, so that the part that was cut to fit still fits.
Paragraph::Paragraph(std::vector<Line> lines, std::vector<bool> starts, const PdfDocument& document, double width,
                     const ParagraphStyle& style)
    : style_(style), lines_(std::move(lines)), starts_text_line_(std::move(starts)), width_(width),
      wrapped_for_(&document) {
    for (const Line& line : lines_) text_lines_.push_back(line.text);
}

// Each code point must have a WinAnsi byte; one that has none calls for other fonts.
bool Paragraph::standard_fonts_suffice() const {
    for (const std::string& line : text_lines_)
        for (char32_t cp : printable_code_points(line))
            if (!winansi_byte(cp)) return false;
    return true;
}

Story Paragraph::split(const PdfDocument& document, double available_width, double available_height,
                       bool at_frame_top) {
    wrap(document, available_width);
    // With no positive leading the lines that fit cannot be counted, so the paragraph is not cut.
    if (style_.leading <= 0) return {};
    // Leading 18 and 50 points of room give floor(50/18) = 2 lines. Less than one line, or at
    // least all lines, means no cut.
    const double fitting = std::floor((available_height + FIT_TOLERANCE) / style_.leading);
    if (fitting < 1 || fitting >= static_cast<double>(lines_.size())) return {};
    auto cut = static_cast<std::size_t>(fitting);
    while (cut > 0 && !starts_text_line_[cut]) --cut;
    // Below a page's top the whole paragraph can move on instead. At the top no page has more
    // room, so it is cut inside a text line.
    if (cut == 0) {
        if (!at_frame_top) return {};
        cut = static_cast<std::size_t>(fitting);
    }
    const auto head_lines = static_cast<std::ptrdiff_t>(cut);
    std::vector<Line> head(lines_.begin(), lines_.begin() + head_lines);
    std::vector<Line> rest(lines_.begin() + head_lines, lines_.end());
    std::vector<bool> head_starts(starts_text_line_.begin(), starts_text_line_.begin() + head_lines);
    std::vector<bool> rest_starts(starts_text_line_.begin() + head_lines, starts_text_line_.end());
    ParagraphStyle head_style = style_, rest_style = style_;
    // The gap between head and rest vanishes: the head keeps no space after and the rest no space
    // before.
    head_style.space_after = 0;
    rest_style.space_before = 0;
    Story pieces;
    pieces.push_back(std::unique_ptr<Paragraph>(
        new Paragraph(std::move(head), std::move(head_starts), document, width_, head_style)));
    pieces.push_back(std::unique_ptr<Paragraph>(
        new Paragraph(std::move(rest), std::move(rest_starts), document, width_, rest_style)));
    return pieces;
}

Size Paragraph::wrap(const PdfDocument& document, double available_width) {
    // Lines are broken again only for another document or width, so pieces made by split keep
    // their lines.
    if (wrapped_for_ != &document || width_ != available_width) {
        lines_.clear();
        starts_text_line_.clear();
        width_ = available_width;
        wrapped_for_ = &document;
        for (const std::string& line : text_lines_) {
            std::vector<Line> broken = document.break_lines(style_.face, style_.size, line, available_width);
            for (Line& piece : broken) {
                // The first broken piece of each text line is marked; split cuts only before these
                // where it can.
                starts_text_line_.push_back(&piece == &broken.front());
                lines_.push_back(std::move(piece));
            }
        }
    }
    // The height is lines × leading, as 3 lines at 18 give 54; the width is all the room, not the
    // widest line.
    return {available_width, static_cast<double>(lines_.size()) * style_.leading};
}

void Paragraph::draw(PageCanvas& canvas, double x, double top) const {
    const PdfDocument& document = canvas.document();
    const double ascent = document.ascent(style_.face, style_.size);
    const double glyph_height = ascent + document.descent(style_.face, style_.size);
    // The glyphs stand in the middle of each line's leading.
    const double first_baseline = top + (style_.leading - glyph_height) / 2 + ascent;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const double baseline = first_baseline + static_cast<double>(i) * style_.leading;
        // Each line is placed within width_ by its own width, so right or centred lines line up
        // however long each is.
        canvas.text(x + aligned_offset(line_alignment(style_.align, line.direction), width_, line.width), baseline,
                    style_.face, style_.size,
                    style_.color, line.text, line.direction);
    }
}

}  // namespace proviantor::layout
