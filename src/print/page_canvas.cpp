/*
 * Draws text, lines and boxes for the layout, turning its y (down from the top edge) into PDF y
 * (up from the bottom) before passing each call to the document's writer.
 */
#include "print/page_canvas.h"

#include <stdexcept>

namespace proviantor::layout {

PageCanvas::PageCanvas(PdfDocument& document, int page, double page_height)
    : document_(document), page_height_(page_height) {
    // Only the page just added, whose number equals the page count, may get a canvas.
    if (page != document.page_count()) throw std::logic_error("drawing on a page before the newest");
}

void PageCanvas::text(double x, double baseline, FontFace face, double size, Color color, std::string_view utf8,
                      TextDirection direction) {
    document_.writer().text(x, pdf_y(baseline), face, size, color, utf8, direction);
}

void PageCanvas::line(double x1, double y1, double x2, double y2, const Stroke& stroke) {
    document_.writer().line(x1, pdf_y(y1), x2, pdf_y(y2), stroke);
}

void PageCanvas::box(double x, double top, double width, double height, const Stroke& stroke) {
    // The box's lower edge, top + height, becomes the smaller PDF y, from which the box extends
    // upwards.
    document_.writer().box(x, pdf_y(top + height), width, height, stroke);
}

}  // namespace proviantor::layout
