#include "pdf_document.h"

#include "print_error.h"

#include <cerrno>
#include <cstdio>

namespace proviantor::layout {

namespace {

constexpr const char* ENCODING = "WinAnsiEncoding";

const char* font_name(FontFace face) {
    switch (face) {
        case FontFace::Bold: return "Helvetica-Bold";
        case FontFace::Oblique: return "Helvetica-Oblique";
        case FontFace::Regular: break;
    }
    return "Helvetica";
}

std::size_t font_index(FontFace face) { return static_cast<std::size_t>(face); }

}  // namespace

void HPDF_STDCALL PdfDocument::on_error(HPDF_STATUS error, HPDF_STATUS detail, void* user_data) {
    auto* slot = static_cast<LibraryError*>(user_data);
    if (slot->error == HPDF_OK) *slot = LibraryError{error, detail};  // the first error is the cause
}

PdfDocument::PdfDocument() : last_error_(std::make_unique<LibraryError>()) {
    doc_ = HPDF_New(&PdfDocument::on_error, last_error_.get());
    if (!doc_) throw system_print_error(ENOMEM);
    HPDF_SetCompressionMode(doc_, HPDF_COMP_ALL);
    check();
    for (FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Oblique}) {
        fonts_[font_index(face)] = HPDF_GetFont(doc_, font_name(face), ENCODING);
        check();
    }
}

PdfDocument::~PdfDocument() { HPDF_Free(doc_); }

void PdfDocument::check() const {
    const LibraryError e = *last_error_;
    if (e.error == HPDF_OK) return;
    if (e.error == HPDF_FAILD_TO_ALLOC_MEM) throw system_print_error(ENOMEM);
    char text[80];
    std::snprintf(text, sizeof text, "Fehler der PDF-Bibliothek 0x%04X (%u)", static_cast<unsigned>(e.error),
                  static_cast<unsigned>(e.detail));
    throw PrintError(text);
}

HPDF_Page PdfDocument::add_page(double width, double height) {
    HPDF_Page page = HPDF_AddPage(doc_);
    check();
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(width));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(height));
    check();
    ++pages_;
    return page;
}

HPDF_Font PdfDocument::font(FontFace face) const { return fonts_[font_index(face)]; }

double PdfDocument::text_width(FontFace face, double size, std::string_view winansi) const {
    if (winansi.empty()) return 0;
    const HPDF_TextWidth tw = HPDF_Font_TextWidth(font(face), reinterpret_cast<const HPDF_BYTE*>(winansi.data()),
                                                  static_cast<HPDF_UINT>(winansi.size()));
    check();
    return tw.width * size / 1000.0;
}

double PdfDocument::ascent(FontFace face, double size) const {
    const HPDF_INT value = HPDF_Font_GetAscent(font(face));
    check();
    return value * size / 1000.0;
}

double PdfDocument::descent(FontFace face, double size) const {
    const HPDF_INT value = HPDF_Font_GetDescent(font(face));
    check();
    return -value * size / 1000.0;
}

std::string PdfDocument::to_bytes() {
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
        HPDF_ResetError(doc_);
    }
    check();
    if (read != size) throw PrintError("PDF unvollständig");
    return bytes;
}

}  // namespace proviantor::layout
