#pragma once
// How a paragraph looks: font, size, leading, colour, alignment and the space around it.

#include "print/layout_defaults.h"
#include "print/layout_types.h"

namespace proviantor::layout {

struct ParagraphStyle {
    FontFace face = FontFace::Regular;
    double size = 10;
    double leading = 10 * DEFAULT_LEADING_FACTOR;
    Color color = DEFAULT_TEXT_COLOR;
    Align align = DEFAULT_ALIGNMENT;
    double space_before = DEFAULT_SPACE_BEFORE;
    double space_after = DEFAULT_SPACE_AFTER;
};

// A style of the given font and size with the writer's defaults for everything else.
constexpr ParagraphStyle paragraph_style(FontFace face, double size) {
    ParagraphStyle style;
    style.face = face;
    style.size = size;
    style.leading = size * DEFAULT_LEADING_FACTOR;
    return style;
}

}  // namespace proviantor::layout
