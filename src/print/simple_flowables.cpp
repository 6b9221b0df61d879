/*
 * The rule takes the whole offered width in wrap, and draw strokes it through the middle of its
 * stroke-thick band.
 */
#include "print/simple_flowables.h"

namespace proviantor::layout {

Size HorizontalRule::wrap(const PdfDocument&, double available_width) {
    width_ = available_width;
    return {width_, stroke_.width};
}

void HorizontalRule::draw(PageCanvas& canvas, double x, double top) const {
    const double middle = top + stroke_.width / 2;
    canvas.line(x, middle, x + width_, middle, stroke_);
}

}  // namespace proviantor::layout
