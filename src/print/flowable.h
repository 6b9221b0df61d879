#pragma once
// Something that flows down the page: asked for its size at a width (wrap), cut at a boundary
// into a part that fits and the rest (split), and drawn where the page flow puts it (draw).

#include "print/layout_defaults.h"
#include "print/layout_types.h"
#include "print/page_canvas.h"
#include "print/pdf_document.h"

#include <memory>
#include <vector>

namespace proviantor::layout {

class Flowable;
using Story = std::vector<std::unique_ptr<Flowable>>;

class Flowable {
public:
    virtual ~Flowable() = default;

    // Lays the content out for the width; draw uses the last layout.
    virtual Size wrap(const PdfDocument& document, double available_width) = 0;

    // The pieces to flow in its place, of which the first fits into available_height; nothing
    // when it cannot be cut there. At the top of a frame the room is all there will ever be, and
    // a table cuts even inside a row; elsewhere a row rather goes to the next page whole.
    // Splitting may use up this flowable.
    virtual Story split(const PdfDocument& document, double available_width, double available_height,
                        bool at_frame_top);

    // Draws with its top left corner at (x, top).
    virtual void draw(PageCanvas& canvas, double x, double top) const = 0;

    virtual double space_before() const { return 0; }
    virtual double space_after() const { return 0; }
    // Where it stands in a frame wider than itself.
    virtual Align placement() const { return DEFAULT_ALIGNMENT; }

    // Whether all its text is in the standard fonts' character set.
    virtual bool standard_fonts_suffice() const { return true; }
};

inline Story Flowable::split(const PdfDocument&, double, double, bool) { return {}; }

// The fonts that a document needs for the whole story: the standard fonts where they can show
// every character, else the shaped fonts of the system.
inline TextFonts fonts_for(const Story& story) {
    for (const auto& flowable : story)
        if (!flowable->standard_fonts_suffice()) return TextFonts::Shaped;
    return TextFonts::Standard;
}

// Horizontal offset of something `width` wide inside `room` wide.
inline double aligned_offset(Align align, double room, double width) {
    switch (align) {
        case Align::Center: return (room - width) / 2;
        case Align::Right: return room - width;
        case Align::Left: break;
    }
    return 0;
}

}  // namespace proviantor::layout
