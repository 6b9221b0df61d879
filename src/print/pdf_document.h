#pragma once
// One PDF document in libharu: its pages, the three standard Helvetica faces in WinAnsi
// encoding (not embedded) and their metrics, and libharu's errors raised as PrintError.
// Characters that WinAnsi lacks are drawn in a Unicode TrueType font (DejaVu Sans), embedded
// only when a text needs it; a character that font lacks as well prints as "?".

#include "layout_types.h"

#include <hpdf.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace proviantor::layout {

class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    HPDF_Page add_page(double width, double height);
    int page_count() const { return pages_; }

    HPDF_Font font(FontFace face) const;

    // A stretch of text in one font, in that font's encoding (WinAnsi or UTF-8).
    struct TextRun {
        HPDF_Font font = nullptr;
        std::string bytes;
    };
    // UTF-8 text, cleaned for printing (printable_code_points), cut into runs of one font each.
    std::vector<TextRun> runs(FontFace face, std::string_view utf8) const;

    // Width of UTF-8 text by the fonts' own glyph widths.
    double text_width(FontFace face, double size, std::string_view utf8) const;
    double run_width(const TextRun& run, double size) const;
    double ascent(FontFace face, double size) const;   // above the baseline
    double descent(FontFace face, double size) const;  // below the baseline, positive

    // Raises the error that libharu reported, if any. Every call into libharu is followed by it.
    void check() const;

    // The whole file.
    std::string to_bytes();

private:
    struct LibraryError {
        HPDF_STATUS error = HPDF_OK;
        HPDF_STATUS detail = 0;
    };
    // libharu calls this on every error. It only records the error: unwinding a C++ exception
    // through libharu's C frames is not defined, and longjmp would skip our destructors.
    static void HPDF_STDCALL on_error(HPDF_STATUS error, HPDF_STATUS detail, void* user_data);

    std::unique_ptr<LibraryError> last_error_;  // a fixed address that libharu keeps
    HPDF_Doc doc_ = nullptr;
    std::array<HPDF_Font, 3> fonts_{};
    int pages_ = 0;

    // The Unicode font of a face, loaded on first use; nothing when its file is missing.
    struct UnicodeFont {
        bool tried = false;
        HPDF_Font font = nullptr;
        HPDF_FontDef definition = nullptr;
    };
    const UnicodeFont& unicode_font(FontFace face) const;
    bool has_glyph(const UnicodeFont& font, char32_t cp) const;
    mutable std::array<UnicodeFont, 2> unicode_fonts_{};  // regular (also for oblique), bold
    mutable bool utf_encodings_ = false;

public:
    // The font files of the regular and the bold face, from the Debian package fonts-dejavu-core.
    static std::filesystem::path unicode_font_file(FontFace face);
};

}  // namespace proviantor::layout
