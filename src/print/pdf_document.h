#pragma once
// One PDF document in libharu: its pages, the three standard Helvetica faces in WinAnsi
// encoding (not embedded) and their metrics, and libharu's errors raised as PrintError.

#include "layout_types.h"

#include <hpdf.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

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
    // Width of WinAnsi text by the font's own glyph widths.
    double text_width(FontFace face, double size, std::string_view winansi) const;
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
};

}  // namespace proviantor::layout
