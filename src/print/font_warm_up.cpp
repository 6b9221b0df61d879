#include "print/font_warm_up.h"

#include "print/page_canvas.h"
#include "print/pdf_document.h"

#include <exception>

namespace proviantor {

namespace {

// A word of each script the fonts of the shaped writer cover, with an emoji and a flag.
constexpr double WARM_UP_PAGE_SIDE = 400;

constexpr const char* WARM_UP_TEXT =
    "Nr. 12 Ελληνικό Молоко מצות أحمر برنج दाल ডাল தமிழ் ข้าว 大米 味噌 おにぎり 김치 ქართ Հայ Phở 🍪 🇩🇪";

}  // namespace

void warm_up_print_fonts() {
    using namespace layout;
    try {
        PdfDocument document(TextFonts::Shaped);
        PageCanvas canvas(document, document.add_page(WARM_UP_PAGE_SIDE, WARM_UP_PAGE_SIDE), WARM_UP_PAGE_SIDE);
        double baseline = 20;
        for (FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Oblique}) {
            canvas.text(10, baseline, face, 12, Color{}, WARM_UP_TEXT);
            baseline += 20;
        }
        document.to_bytes();
    } catch (const std::exception&) {
        // Nothing is lost: the first print sets the fonts up itself and reports what fails.
    }
}

}  // namespace proviantor
