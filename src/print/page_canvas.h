#pragma once
// Drawing on the newest page of a document, with y measured downwards from the top edge of the
// page as the layout thinks; PDF measures upwards from the bottom.

#include "print/layout_types.h"
#include "print/pdf_document.h"

#include <string_view>

namespace proviantor::layout {

class PageCanvas {
public:
    // `page` is the number that add_page gave; pages are drawn one after the other.
    PageCanvas(PdfDocument& document, int page, double page_height);

    PdfDocument& document() const { return document_; }

    // UTF-8 text, shaped and each character in a font that has it where the document's fonts
    // allow.
    void text(double x, double baseline, FontFace face, double size, Color color, std::string_view utf8,
              TextDirection direction = TextDirection::Natural);
    void line(double x1, double y1, double x2, double y2, const Stroke& stroke);
    void box(double x, double top, double width, double height, const Stroke& stroke);

private:
    double pdf_y(double y) const { return page_height_ - y; }

    PdfDocument& document_;
    double page_height_;
};

}  // namespace proviantor::layout
