#pragma once
// Drawing on one page, with y measured downwards from the top edge of the page as the layout
// thinks; libharu measures upwards from the bottom.

#include "layout_types.h"
#include "pdf_document.h"

#include <string_view>

namespace proviantor::layout {

class PageCanvas {
public:
    PageCanvas(PdfDocument& document, HPDF_Page page, double page_height);

    PdfDocument& document() const { return document_; }

    // UTF-8 text, each character in the font that has it.
    void text(double x, double baseline, FontFace face, double size, Color color, std::string_view utf8);
    void line(double x1, double y1, double x2, double y2, const Stroke& stroke);
    void box(double x, double top, double width, double height, const Stroke& stroke);

private:
    double pdf_y(double y) const { return page_height_ - y; }

    PdfDocument& document_;
    HPDF_Page page_;
    double page_height_;
};

}  // namespace proviantor::layout
