#pragma once
// The page builder: flows a story down one text frame per page, starting a new page where the
// next flowable does not fit, and draws each flowable where it lands.

#include "print/flowable.h"
#include "print/paragraph_style.h"

#include <functional>
#include <string>
#include <vector>

namespace proviantor::layout {

struct PageGeometry {
    double width = 0;
    double height = 0;
    Padding margins;
    double frame_padding = DEFAULT_FRAME_PADDING;
};

inline constexpr double A4_WIDTH = mm(210);
inline constexpr double A4_HEIGHT = mm(297);

constexpr PageGeometry a4_portrait(Padding margins) { return {A4_WIDTH, A4_HEIGHT, margins, DEFAULT_FRAME_PADDING}; }

// Where a flowable was drawn; it keeps the flowable (a split may have made it).
struct Placement {
    std::unique_ptr<Flowable> flowable;
    int page = 0;  // counted from 1
    double x = 0;
    double top = 0;  // from the top edge of the page
    Size size;
};

// A line in the foot margin of every page of a document of more than one page ("Seite 2 von 9"),
// centred under the text frame with its baseline `baseline_above_edge` above the page's bottom edge.
struct PageNumbers {
    std::function<std::string(int page, int pages)> text;
    ParagraphStyle style;
    double baseline_above_edge = 0;
};

// Flows the story onto pages first and draws them once their number is known.
std::vector<Placement> lay_out(PdfDocument& document, const PageGeometry& geometry, Story story,
                               const PageNumbers* numbers = nullptr);

}  // namespace proviantor::layout
