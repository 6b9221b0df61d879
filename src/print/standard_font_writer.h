#pragma once
// The writer for text that the standard fonts can show: libharu with the three standard
// Helvetica faces in WinAnsi encoding, not embedded. A character outside WinAnsi prints as "?".
// libharu's errors are raised as PrintError.

#include "print/pdf_writer.h"

#include <hpdf.h>

#include <array>
#include <memory>

namespace proviantor::layout {

class StandardFontWriter final : public PdfWriter {
public:
    StandardFontWriter();
    ~StandardFontWriter() override;
    StandardFontWriter(const StandardFontWriter&) = delete;
    StandardFontWriter& operator=(const StandardFontWriter&) = delete;

    void add_page(double width, double height) override;
    double text_width(FontFace face, double size, std::string_view utf8) const override;
    double ascent(FontFace face, double size) const override;
    double descent(FontFace face, double size) const override;
    std::vector<TextLine> break_lines(FontFace face, double size, std::string_view utf8, double width) const override;
    void text(double x, double baseline, FontFace face, double size, Color color, std::string_view utf8,
              TextDirection direction) override;
    void line(double x1, double y1, double x2, double y2, const Stroke& stroke) override;
    void box(double x, double bottom, double width, double height, const Stroke& stroke) override;
    void set_info(std::string_view title, std::string_view creator) override;
    std::string to_bytes() override;

private:
    struct LibraryError {
        HPDF_STATUS error = HPDF_OK;
        HPDF_STATUS detail = 0;
    };
    // libharu calls this on every error. It only records the error: unwinding a C++ exception
    // through libharu's C frames is not defined, and longjmp would skip our destructors.
    static void HPDF_STDCALL on_error(HPDF_STATUS error, HPDF_STATUS detail, void* user_data);
    // Raises the error that libharu reported, if any. Every call into libharu is followed by it.
    void check() const;
    HPDF_Font font(FontFace face) const;
    double winansi_width(FontFace face, double size, const std::string& winansi) const;

    std::unique_ptr<LibraryError> last_error_;  // a fixed address that libharu keeps
    HPDF_Doc doc_ = nullptr;
    HPDF_Page page_ = nullptr;
    std::array<HPDF_Font, 3> fonts_{};
};

}  // namespace proviantor::layout
