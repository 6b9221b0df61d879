#include "paragraph.h"

#include "text_encoding.h"

#include <cmath>

namespace proviantor::layout {

namespace {

// Text that fits a width within rounding is taken to fit.
constexpr double FIT_TOLERANCE = 1e-6;

std::vector<std::string> split_at(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(std::move(part));
    return parts;
}

}  // namespace

Paragraph::Paragraph(std::string_view utf8_text, const ParagraphStyle& style) : style_(style) {
    std::string text;
    for (char32_t cp : printable_code_points(utf8_text)) text += utf8_of(cp);
    if (text.empty()) return;
    for (const std::string& line : split_at(text, '\n')) {
        std::vector<std::string> words;
        for (std::string& word : split_at(line, ' ')) {
            if (!word.empty()) words.push_back(std::move(word));
        }
        words_.push_back(std::move(words));
    }
}

// A word wider than the whole line is cut between characters; the last piece stays open so
// that the next word can join it.
Paragraph::Paragraph(std::vector<std::vector<std::string>> words, const ParagraphStyle& style)
    : style_(style), words_(std::move(words)) {}

void Paragraph::break_long_word(const PdfDocument& document, const std::string& word, double available_width,
                                Line& open) {
    for (char32_t cp : printable_code_points(word)) {
        const std::string character = utf8_of(cp);
        const double w = document.text_width(style_.face, style_.size, character);
        if (!open.text.empty() && open.width + w > available_width + FIT_TOLERANCE) {
            lines_.push_back(std::move(open));
            open = Line{};
        }
        open.text += character;
        open.width += w;
    }
}

// Each line of the last wrap becomes a line of the text of its part, so that both parts wrap
// at the same width to the same lines.
Story Paragraph::split(const PdfDocument& document, double available_width, double available_height) {
    wrap(document, available_width);
    if (style_.leading <= 0) return {};
    const double fitting = std::floor((available_height + FIT_TOLERANCE) / style_.leading);
    if (fitting < 1 || fitting >= static_cast<double>(lines_.size())) return {};
    const auto head_lines = static_cast<std::size_t>(fitting);
    std::vector<std::vector<std::string>> head, rest;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::vector<std::string> words;
        for (std::string& word : split_at(lines_[i].text, ' '))
            if (!word.empty()) words.push_back(std::move(word));
        (i < head_lines ? head : rest).push_back(std::move(words));
    }
    ParagraphStyle head_style = style_, rest_style = style_;
    head_style.space_after = 0;
    rest_style.space_before = 0;
    Story pieces;
    pieces.push_back(std::unique_ptr<Paragraph>(new Paragraph(std::move(head), head_style)));
    pieces.push_back(std::unique_ptr<Paragraph>(new Paragraph(std::move(rest), rest_style)));
    return pieces;
}

Size Paragraph::wrap(const PdfDocument& document, double available_width) {
    lines_.clear();
    width_ = available_width;
    // Helvetica has no kerning in libharu's measure, so widths of words and blanks add up.
    const double blank = document.text_width(style_.face, style_.size, " ");
    for (const auto& words : words_) {
        Line open;
        for (const std::string& word : words) {
            const double w = document.text_width(style_.face, style_.size, word);
            if (open.text.empty() && w <= available_width + FIT_TOLERANCE) {
                open = Line{word, w};
            } else if (!open.text.empty() && open.width + blank + w <= available_width + FIT_TOLERANCE) {
                open.text += ' ';
                open.text += word;
                open.width += blank + w;
            } else if (w <= available_width + FIT_TOLERANCE) {
                lines_.push_back(std::move(open));
                open = Line{word, w};
            } else {
                if (!open.text.empty()) lines_.push_back(std::move(open));
                open = Line{};
                break_long_word(document, word, available_width, open);
            }
        }
        lines_.push_back(std::move(open));  // an empty line of the text keeps its height
    }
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
        canvas.text(x + aligned_offset(style_.align, width_, line.width), baseline, style_.face, style_.size,
                    style_.color, line.text);
    }
}

}  // namespace proviantor::layout
