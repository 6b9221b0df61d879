#include "pdf_document.h"

#include "print_error.h"
#include "text_encoding.h"

#include <hpdf_fontdef.h>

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

// Where the system keeps the Unicode fonts.
#ifdef PROVIANTOR_UNICODE_FONT_DIR
const char* const UNICODE_FONT_DIR = PROVIANTOR_UNICODE_FONT_DIR;
#else
const char* const UNICODE_FONT_DIR = "/usr/share/fonts/truetype/dejavu";
#endif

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

std::filesystem::path PdfDocument::unicode_font_file(FontFace face) {
    return std::filesystem::path(UNICODE_FONT_DIR) / (face == FontFace::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

const PdfDocument::UnicodeFont& PdfDocument::unicode_font(FontFace face) const {
    UnicodeFont& slot = unicode_fonts_[face == FontFace::Bold ? 1 : 0];
    if (slot.tried) return slot;
    slot.tried = true;
    const std::filesystem::path file = unicode_font_file(face);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return slot;
    if (!utf_encodings_) {
        HPDF_UseUTFEncodings(doc_);
        check();
        utf_encodings_ = true;
    }
    const char* name = HPDF_LoadTTFontFromFile(doc_, file.string().c_str(), HPDF_TRUE);
    check();
    slot.definition = HPDF_GetFontDef(doc_, name);
    check();
    slot.font = HPDF_GetFont(doc_, name, "UTF-8");
    check();
    return slot;
}

bool PdfDocument::has_glyph(const UnicodeFont& font, char32_t cp) const {
    // libharu reads only the font's table of the basic multilingual plane.
    if (!font.definition || cp > 0xFFFF) return false;
    const HPDF_UINT16 glyph = HPDF_TTFontDef_GetGlyphid(font.definition, static_cast<HPDF_UINT16>(cp));
    if (last_error_->error != HPDF_OK) {  // a font without such a table has no glyph to give
        *last_error_ = LibraryError{};
        HPDF_ResetError(doc_);
        return false;
    }
    return glyph != 0;
}

std::vector<PdfDocument::TextRun> PdfDocument::runs(FontFace face, std::string_view utf8) const {
    std::vector<TextRun> result;
    for (char32_t cp : printable_code_points(utf8)) {
        HPDF_Font run_font = font(face);
        std::string bytes;
        if (auto byte = winansi_byte(cp)) {
            bytes.push_back(*byte);
        } else if (const UnicodeFont& unicode = unicode_font(face); has_glyph(unicode, cp)) {
            run_font = unicode.font;
            bytes = utf8_of(cp);
        } else {
            bytes.push_back('?');
        }
        if (result.empty() || result.back().font != run_font) result.push_back(TextRun{run_font, {}});
        result.back().bytes += bytes;
    }
    return result;
}

double PdfDocument::run_width(const TextRun& run, double size) const {
    if (run.bytes.empty()) return 0;
    const HPDF_TextWidth tw = HPDF_Font_TextWidth(run.font, reinterpret_cast<const HPDF_BYTE*>(run.bytes.data()),
                                                  static_cast<HPDF_UINT>(run.bytes.size()));
    check();
    return tw.width * size / 1000.0;
}

double PdfDocument::text_width(FontFace face, double size, std::string_view utf8) const {
    double width = 0;
    for (const TextRun& run : runs(face, utf8)) width += run_width(run, size);
    return width;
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
