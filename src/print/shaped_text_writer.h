#pragma once
// The writer for text beyond the standard fonts: cairo's PDF surface with Pango, which shapes
// each script with HarfBuzz, orders mixed directions by the Unicode bidirectional algorithm,
// finds a font for every character among the system's fonts and embeds font subsets with
// their ToUnicode maps, so that the text layer holds the text as typed. A character that no
// font has prints as the replacement character U+FFFD.
//
// Lines are placed by Helvetica's ascent and descent, and Latin text is drawn in Helvetica's
// metric twin (print_fonts.h), so that a page looks as it would in the standard fonts.

#include "print/pdf_writer.h"

#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <mutex>
#include <unordered_map>

namespace proviantor::layout {

class ShapedTextWriter final : public PdfWriter {
public:
    ShapedTextWriter();
    ~ShapedTextWriter() override;
    ShapedTextWriter(const ShapedTextWriter&) = delete;
    ShapedTextWriter& operator=(const ShapedTextWriter&) = delete;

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
    struct GObjectFree {
        void operator()(void* object) const;
    };
    template <typename T>
    using GObjectPtr = std::unique_ptr<T, GObjectFree>;
    struct CairoFree {
        void operator()(cairo_surface_t* surface) const;
        void operator()(cairo_t* cairo) const;
    };

    // One line of text laid out in a face and size, kept for measuring and then drawing it.
    PangoLayout* layout(FontFace face, double size, TextDirection direction, std::string_view utf8) const;
    PangoLayout* new_layout(FontFace face, double size, TextDirection direction, std::string_view utf8) const;
    void check() const;

    // Pango's font map is shared by every writer and not safe for two threads at once: a writer
    // holds it from its start to its end (first member, so released last).
    std::unique_lock<std::mutex> fonts_in_use_;
    std::string bytes_;  // before the surface, which writes into it until it is destroyed
    std::unique_ptr<cairo_surface_t, CairoFree> surface_;
    std::unique_ptr<cairo_t, CairoFree> cairo_;
    double page_height_ = 0;
    bool first_page_ = true;

    // Lines in the direction of their text (or left to right when told so), and lines of a
    // right-to-left paragraph.
    GObjectPtr<PangoContext> natural_context_;
    GObjectPtr<PangoContext> rtl_context_;
    mutable std::unordered_map<std::string, GObjectPtr<PangoLayout>> layouts_;
};

}  // namespace proviantor::layout
