#include "page_canvas.h"

#include <string>

namespace proviantor::layout {

namespace {
HPDF_REAL real(double value) { return static_cast<HPDF_REAL>(value); }
}  // namespace

PageCanvas::PageCanvas(PdfDocument& document, HPDF_Page page, double page_height)
    : document_(document), page_(page), page_height_(page_height) {}

void PageCanvas::text(double x, double baseline, FontFace face, double size, Color color, std::string_view utf8) {
    if (utf8.empty()) return;
    HPDF_Page_SetRGBFill(page_, real(color.r), real(color.g), real(color.b));
    for (const PdfDocument::TextRun& run : document_.runs(face, utf8)) {
        HPDF_Page_BeginText(page_);
        HPDF_Page_SetFontAndSize(page_, run.font, real(size));
        HPDF_Page_TextOut(page_, real(x), real(pdf_y(baseline)), run.bytes.c_str());  // a terminated string
        HPDF_Page_EndText(page_);
        document_.check();
        x += document_.run_width(run, size);
    }
}

void PageCanvas::line(double x1, double y1, double x2, double y2, const Stroke& stroke) {
    HPDF_Page_SetLineWidth(page_, real(stroke.width));
    HPDF_Page_SetRGBStroke(page_, real(stroke.color.r), real(stroke.color.g), real(stroke.color.b));
    HPDF_Page_MoveTo(page_, real(x1), real(pdf_y(y1)));
    HPDF_Page_LineTo(page_, real(x2), real(pdf_y(y2)));
    HPDF_Page_Stroke(page_);
    document_.check();
}

void PageCanvas::box(double x, double top, double width, double height, const Stroke& stroke) {
    HPDF_Page_SetLineWidth(page_, real(stroke.width));
    HPDF_Page_SetRGBStroke(page_, real(stroke.color.r), real(stroke.color.g), real(stroke.color.b));
    HPDF_Page_Rectangle(page_, real(x), real(pdf_y(top + height)), real(width), real(height));
    HPDF_Page_Stroke(page_);
    document_.check();
}

}  // namespace proviantor::layout
