#pragma once
// One PDF document as the layout engine sees it: its pages and its text measured, broken into
// lines and drawn by one of two writers. Text that the standard fonts can show is written in the
// three standard Helvetica faces (WinAnsi, not embedded) by libharu; any other text is shaped
// and written with embedded subsets of the system's fonts by cairo and Pango.

#include "print/pdf_writer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace proviantor::layout {

enum class TextFonts {
    Standard,  // Helvetica in WinAnsi; a character outside it prints as "?"
    Shaped,    // every script, in the fonts of the system
};

class PdfDocument {
public:
    explicit PdfDocument(TextFonts fonts = TextFonts::Standard);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Begins a new page and returns its number, counted from 1.
    int add_page(double width, double height);
    int page_count() const { return pages_; }
    TextFonts fonts() const { return fonts_; }

    // Width of UTF-8 text by the fonts' own glyph widths.
    double text_width(FontFace face, double size, std::string_view utf8) const {
        return writer_->text_width(face, size, utf8);
    }
    double ascent(FontFace face, double size) const { return writer_->ascent(face, size); }
    double descent(FontFace face, double size) const { return writer_->descent(face, size); }
    std::vector<TextLine> break_lines(FontFace face, double size, std::string_view utf8, double width) const {
        return writer_->break_lines(face, size, utf8, width);
    }

    PdfWriter& writer() { return *writer_; }

    // The whole file.
    void set_info(std::string_view title, std::string_view creator) { writer_->set_info(title, creator); }
    std::string to_bytes() { return writer_->to_bytes(); }

private:
    TextFonts fonts_;
    std::unique_ptr<PdfWriter> writer_;
    int pages_ = 0;
};

}  // namespace proviantor::layout
