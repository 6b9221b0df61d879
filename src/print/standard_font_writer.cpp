/*
 * Writes PDF through libharu with the three standard Helvetica faces. The constructor creates the
 * document and loads each face once. Every call that takes text converts it from UTF-8 to WinAnsi
 * before passing it on. libharu reports errors through on_error, which stores only the first in
 * last_error_; check turns that record into an exception after each library call. The record is
 * never cleared except at the end-of-stream case in to_bytes, so after one error every later check
 * throws it again. to_bytes saves the document to libharu's memory stream and copies it out.
 */
#include "print/standard_font_writer.h"

#include "print/print_error.h"
#include "print/text_encoding.h"
#include "print/word_wrap.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace proviantor::layout {

namespace {

// Each face is loaded in this single-byte encoding, so every string passed to libharu must be
// WinAnsi bytes, as utf8_to_winansi gives.
constexpr const char* ENCODING = "WinAnsiEncoding";

// Regular, and any value outside the listed cases, falls through to plain Helvetica.
const char* font_name(FontFace face) {
    switch (face) {
        case FontFace::Bold: return "Helvetica-Bold";
        case FontFace::Oblique: return "Helvetica-Oblique";
        case FontFace::Regular: break;
    }
    return "Helvetica";
}

// The face's underlying value is its index into fonts_, which has three slots.
std::size_t font_index(FontFace face) { return static_cast<std::size_t>(face); }

HPDF_REAL real(double value) { return static_cast<HPDF_REAL>(value); }

}  // namespace

void HPDF_STDCALL StandardFontWriter::on_error(HPDF_STATUS error, HPDF_STATUS detail, void* user_data) {
    auto* slot = static_cast<LibraryError*>(user_data);
    if (slot->error == HPDF_OK) *slot = LibraryError{error, detail};  // the first error is the cause
}

StandardFontWriter::StandardFontWriter() : last_error_(std::make_unique<LibraryError>()) {
    // last_error_ is allocated before this call so that libharu can be given its fixed address; a
    // null document is reported as ENOMEM.
    doc_ = HPDF_New(&StandardFontWriter::on_error, last_error_.get());
    if (!doc_) throw system_print_error(ENOMEM);
    HPDF_SetCompressionMode(doc_, HPDF_COMP_ALL);
    check();
    for (FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Oblique}) {
        // HPDF_GetFont loads each standard face by name and encoding; fonts_ keeps the handle at
        // the face's index for font().
        fonts_[font_index(face)] = HPDF_GetFont(doc_, font_name(face), ENCODING);
        check();
    }
}

// The information strings are written as they are given, read as PDFDocEncoding, which agrees
// with WinAnsi on the letters of German.
void StandardFontWriter::set_info(std::string_view title, std::string_view creator) {
    HPDF_SetInfoAttr(doc_, HPDF_INFO_TITLE, utf8_to_winansi(title).c_str());
    HPDF_SetInfoAttr(doc_, HPDF_INFO_CREATOR, utf8_to_winansi(creator).c_str());
    // One check covers both calls, because on_error keeps the first error, so a failed title is
    // not hidden by the creator.
    check();
}

StandardFontWriter::~StandardFontWriter() { HPDF_Free(doc_); }

void StandardFontWriter::check() const {
    // The record is copied, not cleared, so once an error is set every later check throws again.
    const LibraryError e = *last_error_;
    if (e.error == HPDF_OK) return;
    if (e.error == HPDF_FAILD_TO_ALLOC_MEM) throw system_print_error(ENOMEM);
    char text[80];
    std::snprintf(text, sizeof text, "Fehler der PDF-Bibliothek 0x%04X (%u)", static_cast<unsigned>(e.error),
                  static_cast<unsigned>(e.detail));
    throw PrintError(text);
}

void StandardFontWriter::add_page(double width, double height) {
    // Each new page replaces page_, so drawing always goes to the most recently added page.
    page_ = HPDF_AddPage(doc_);
    check();
    HPDF_Page_SetWidth(page_, real(width));
    HPDF_Page_SetHeight(page_, real(height));
    check();
}

HPDF_Font StandardFontWriter::font(FontFace face) const { return fonts_[font_index(face)]; }

double StandardFontWriter::winansi_width(FontFace face, double size, const std::string& winansi) const {
    // libharu measures at most HPDF_LIMIT_MAX_STRING_LEN bytes at a time; the widths of the standard
    // fonts have no kerning, so the pieces of a longer text (a word of a name read from a file) add up.
    double width = 0;
    // For a string of 2L+5 bytes with a limit of L, the loop measures pieces of L, L and 5 bytes.
    for (std::size_t at = 0; at < winansi.size(); at += HPDF_LIMIT_MAX_STRING_LEN) {
        const std::size_t length = std::min<std::size_t>(HPDF_LIMIT_MAX_STRING_LEN, winansi.size() - at);
        const HPDF_TextWidth tw = HPDF_Font_TextWidth(
            font(face), reinterpret_cast<const HPDF_BYTE*>(winansi.data() + at), static_cast<HPDF_UINT>(length));
        check();
        width += tw.width;
    }
    // libharu gives widths in thousandths of the font size, so 500 units at 12 points make 6
    // points.
    return width * size / 1000.0;
}

double StandardFontWriter::text_width(FontFace face, double size, std::string_view utf8) const {
    return winansi_width(face, size, utf8_to_winansi(utf8));
}

double StandardFontWriter::ascent(FontFace face, double size) const {
    const HPDF_INT value = HPDF_Font_GetAscent(font(face));
    check();
    return value * size / 1000.0;
}

double StandardFontWriter::descent(FontFace face, double size) const {
    const HPDF_INT value = HPDF_Font_GetDescent(font(face));
    check();
    // libharu's descent is negative below the baseline; negating it gives a positive distance,
    // e.g. -200 at 10 points gives 2.
    return -value * size / 1000.0;
}

std::vector<TextLine> StandardFontWriter::break_lines(FontFace face, double size, std::string_view utf8,
                                                      double width) const {
    // wrap_at_blanks gets a measure that converts each piece to WinAnsi and measures it in this
    // face and size.
    return wrap_at_blanks(utf8, width, [&](std::string_view piece) { return text_width(face, size, piece); });
}

// The standard fonts only run left to right; the text has no character of another direction.
void StandardFontWriter::text(double x, double baseline, FontFace face, double size, Color color,
                              std::string_view utf8, TextDirection) {
    // Empty text opens no text object.
    if (utf8.empty()) return;
    HPDF_Page_SetRGBFill(page_, real(color.r), real(color.g), real(color.b));
    const std::string bytes = utf8_to_winansi(utf8);
    HPDF_Page_BeginText(page_);
    HPDF_Page_SetFontAndSize(page_, font(face), real(size));
    HPDF_Page_TextOut(page_, real(x), real(baseline), bytes.c_str());  // a terminated string
    HPDF_Page_EndText(page_);
    // A single check follows the whole sequence, since libharu keeps only the first error it
    // reports.
    check();
}

void StandardFontWriter::line(double x1, double y1, double x2, double y2, const Stroke& stroke) {
    // Width and colour are set on each call, so a line never takes them from an earlier stroke.
    HPDF_Page_SetLineWidth(page_, real(stroke.width));
    HPDF_Page_SetRGBStroke(page_, real(stroke.color.r), real(stroke.color.g), real(stroke.color.b));
    HPDF_Page_MoveTo(page_, real(x1), real(y1));
    HPDF_Page_LineTo(page_, real(x2), real(y2));
    HPDF_Page_Stroke(page_);
    check();
}

void StandardFontWriter::box(double x, double bottom, double width, double height, const Stroke& stroke) {
    HPDF_Page_SetLineWidth(page_, real(stroke.width));
    HPDF_Page_SetRGBStroke(page_, real(stroke.color.r), real(stroke.color.g), real(stroke.color.b));
    // libharu's rectangle starts at its lower left corner, which is why box takes bottom rather
    // than top.
    HPDF_Page_Rectangle(page_, real(x), real(bottom), real(width), real(height));
    HPDF_Page_Stroke(page_);
    check();
}

std::string StandardFontWriter::to_bytes() {
    // Saving writes the whole document into libharu's memory stream, which is then read back in
    // one piece of its reported size.
    HPDF_SaveToStream(doc_);
    check();
    const HPDF_UINT32 size = HPDF_GetStreamSize(doc_);
    check();
    std::string bytes(size, '\0');
    HPDF_UINT32 read = size;
    HPDF_ReadFromStream(doc_, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &read);
    // Reading up to the end of the stream reports "end of stream", which is no failure here.
    if (last_error_->error == HPDF_STREAM_EOF) {
        *last_error_ = LibraryError{};
        // Both the local record and libharu's own error state are cleared, or check would throw
        // and the document would stay in error.
        HPDF_ResetError(doc_);
    }
    check();
    // read comes back as the number of bytes copied; a short read returns no partial document.
    if (read != size) throw PrintError("PDF unvollständig");
    return bytes;
}

}  // namespace proviantor::layout
