#include "print/shaped_text_writer.h"

#include "print/layout_defaults.h"
#include "print/print_error.h"
#include "print/print_fonts.h"
#include "print/text_layer.h"

#include <cairo-pdf.h>
#include <glib-object.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace proviantor::layout {

namespace {

// Helvetica's ascent and descent in thousandths of the size, as the standard fonts give them.
constexpr double HELVETICA_ASCENT = 718;
constexpr double HELVETICA_DESCENT = 207;
// Laid-out lines kept for drawing; more are dropped all at once (a list of thousands of foods).
constexpr std::size_t MAX_KEPT_LAYOUTS = 20000;
constexpr std::string_view SOFT_HYPHEN_UTF8 = "\xC2\xAD";

// The first page has its size from the start; later ones get it before anything is drawn.
constexpr double FIRST_PAGE_SIZE = 1;

cairo_status_t append_to_string(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void raise_cairo_error(cairo_status_t status) {
    if (status == CAIRO_STATUS_NO_MEMORY) throw system_print_error(ENOMEM);
    throw PrintError(std::string("Fehler der PDF-Bibliothek: ") + cairo_status_to_string(status));
}

void check_size(double size) {
    if (!(size > 0) || !std::isfinite(size)) throw PrintError("Ungültige Schriftgröße");
}

double logical_width(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

// Text for the text layer on the glyph of a blank, which draws nothing.
void show_text_on_a_blank(cairo_t* cairo, double x, double baseline, double size, const std::string& text) {
    cairo_select_font_face(cairo, "Helvetica", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, size);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cairo), x, baseline, " ", 1, &glyphs, &count, nullptr,
                                         nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
        return;
    const cairo_text_cluster_t cluster{static_cast<int>(text.size()), count};
    cairo_show_text_glyphs(cairo, text.data(), static_cast<int>(text.size()), glyphs, count, &cluster, 1,
                           cairo_text_cluster_flags_t{});
    cairo_glyph_free(glyphs);
}

// A glyph box for a character that no font has, with its code point in hexadecimal, drawn as
// outlines (so that only the line's own text is in the text layer).
void draw_missing_glyph(cairo_t* cairo, double x, double baseline, double advance, double size, gunichar c) {
    constexpr double LINE = 0.06;  // of the size
    const double height = size * HELVETICA_ASCENT / 1000.0;
    const double inset = size * LINE;
    cairo_set_line_width(cairo, size * LINE);
    cairo_rectangle(cairo, x + inset, baseline - height, std::max(advance - 2 * inset, inset), height);
    cairo_stroke(cairo);

    char hex[9];
    std::snprintf(hex, sizeof hex, c > 0xFFFF ? "%06X" : "%04X", static_cast<unsigned>(c));
    const std::string digits(hex);
    const std::size_t half = (digits.size() + 1) / 2;
    const std::string rows[2] = {digits.substr(0, half), digits.substr(half)};
    cairo_select_font_face(cairo, "Helvetica", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    const double digit_size = std::min(height * 0.42, (advance - 4 * inset) / (0.6 * static_cast<double>(half)));
    cairo_set_font_size(cairo, digit_size);
    for (int row = 0; row < 2; ++row) {
        cairo_text_extents_t extents;
        cairo_text_extents(cairo, rows[row].c_str(), &extents);
        const double row_baseline = baseline - height + height * (row == 0 ? 0.45 : 0.9);
        cairo_move_to(cairo, x + (advance - extents.x_advance) / 2, row_baseline);
        cairo_text_path(cairo, rows[row].c_str());
    }
    cairo_fill(cairo);
}

}  // namespace

void ShapedTextWriter::GObjectFree::operator()(void* object) const { g_object_unref(object); }

void ShapedTextWriter::CairoFree::operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
void ShapedTextWriter::CairoFree::operator()(cairo_t* cairo) const { cairo_destroy(cairo); }

ShapedTextWriter::ShapedTextWriter()
    : fonts_in_use_(print_fonts_mutex()),
      surface_(cairo_pdf_surface_create_for_stream(append_to_string, &bytes_, FIRST_PAGE_SIZE, FIRST_PAGE_SIZE)),
      cairo_(cairo_create(surface_.get())),
      natural_context_(new_print_context(PANGO_DIRECTION_LTR)),
      rtl_context_(new_print_context(PANGO_DIRECTION_RTL)) {
    check();
}

ShapedTextWriter::~ShapedTextWriter() = default;

void ShapedTextWriter::check() const {
    for (const cairo_status_t status : {cairo_surface_status(surface_.get()), cairo_status(cairo_.get())})
        if (status != CAIRO_STATUS_SUCCESS) raise_cairo_error(status);
}

void ShapedTextWriter::set_info(std::string_view title, std::string_view creator) {
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, std::string(title).c_str());
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, std::string(creator).c_str());
    check();
}

void ShapedTextWriter::add_page(double width, double height) {
    if (!first_page_) cairo_show_page(cairo_.get());
    first_page_ = false;
    cairo_pdf_surface_set_size(surface_.get(), width, height);
    page_height_ = height;
    check();
}

PangoLayout* ShapedTextWriter::new_layout(FontFace face, double size, TextDirection direction,
                                          std::string_view utf8) const {
    PangoContext* context = direction == TextDirection::RightToLeft ? rtl_context_.get() : natural_context_.get();
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = new_print_font(face, size);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_auto_dir(layout, direction == TextDirection::Natural);
    // Line and paragraph separators are characters of the name, not breaks.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    set_print_text(layout, utf8);
    return layout;
}

PangoLayout* ShapedTextWriter::layout(FontFace face, double size, TextDirection direction,
                                      std::string_view utf8) const {
    check_size(size);
    std::string key;
    key.reserve(2 + sizeof size + utf8.size());
    key += static_cast<char>(face);
    key += static_cast<char>(direction);
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    key.append(utf8);
    if (auto found = layouts_.find(key); found != layouts_.end()) return found->second.get();
    if (layouts_.size() >= MAX_KEPT_LAYOUTS) layouts_.clear();
    PangoLayout* made = new_layout(face, size, direction, utf8);
    layouts_.emplace(std::move(key), GObjectPtr<PangoLayout>(made));
    return made;
}

double ShapedTextWriter::text_width(FontFace face, double size, std::string_view utf8) const {
    if (utf8.empty()) return 0;
    return logical_width(layout(face, size, TextDirection::Natural, utf8));
}

double ShapedTextWriter::ascent(FontFace, double size) const { return HELVETICA_ASCENT * size / 1000.0; }
double ShapedTextWriter::descent(FontFace, double size) const { return HELVETICA_DESCENT * size / 1000.0; }

// A text that fits stays one line in its own direction. A longer one is broken by Pango where its
// script allows (between words, between ideographs, at Thai word boundaries, never inside a
// character's cluster); every line then runs in the direction of the whole paragraph.
std::vector<TextLine> ShapedTextWriter::break_lines(FontFace face, double size, std::string_view utf8,
                                                    double width) const {
    if (utf8.empty()) return {TextLine{}};
    PangoLayout* whole = layout(face, size, TextDirection::Natural, utf8);
    const double natural = logical_width(whole);
    const std::string composed = composed_print_text(utf8);
    if (natural <= width + FIT_TOLERANCE) return {TextLine{composed, natural, TextDirection::Natural}};

    // Its own copy: measuring the lines may drop the kept layouts.
    GObjectPtr<PangoLayout> wrapped(pango_layout_copy(whole));
    pango_layout_set_width(wrapped.get(), static_cast<int>(std::floor(std::max(width, 0.0) * PANGO_SCALE)));
    pango_layout_set_wrap(wrapped.get(), PANGO_WRAP_WORD_CHAR);
    std::vector<TextLine> lines;
    for (GSList* l = pango_layout_get_lines_readonly(wrapped.get()); l; l = l->next) {
        const auto* line = static_cast<PangoLayoutLine*>(l->data);
        // The line's text as typed: the layout holds flags as letters.
        const std::size_t start = composed_offset(composed, static_cast<std::size_t>(line->start_index));
        const std::size_t end = composed_offset(composed, static_cast<std::size_t>(line->start_index + line->length));
        std::string_view piece = std::string_view(composed).substr(start, end - start);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);  // the blank at the break
        if (piece.empty()) continue;
        std::string line_text(piece);
        // A line that breaks at a soft hyphen shows a hyphen there.
        if (line_text.size() >= SOFT_HYPHEN_UTF8.size() &&
            line_text.compare(line_text.size() - SOFT_HYPHEN_UTF8.size(), SOFT_HYPHEN_UTF8.size(), SOFT_HYPHEN_UTF8) == 0)
            line_text.replace(line_text.size() - SOFT_HYPHEN_UTF8.size(), SOFT_HYPHEN_UTF8.size(), "-");
        const TextDirection direction =
            line->resolved_dir == PANGO_DIRECTION_RTL ? TextDirection::RightToLeft : TextDirection::LeftToRight;
        lines.push_back(TextLine{line_text, logical_width(layout(face, size, direction, line_text)), direction});
    }
    if (lines.empty()) lines.push_back(TextLine{});
    return lines;
}

// Each run of the line is drawn in its font, in visual order. The line's text goes into the text
// layer once, with the first glyphs drawn (a marked span whose actual text it is, the other runs'
// spans carry none), in the form in which readers give it back in logical order (text_layer.h).
// So a line of mixed directions, pointed letters, emoji sequences and characters that no font
// has all read back as they were typed.
void ShapedTextWriter::text(double x, double baseline, FontFace face, double size, Color color,
                            std::string_view utf8, TextDirection direction) {
    if (utf8.empty()) return;
    PangoLayout* laid_out = layout(face, size, direction, utf8);
    cairo_t* cairo = cairo_.get();
    cairo_set_source_rgb(cairo, color.r, color.g, color.b);
    const double y = page_height_ - baseline;
    std::string text_layer = text_layer_form(utf8);
    double pen = x;
    std::vector<cairo_glyph_t> glyphs;
    for (GSList* r = pango_layout_get_line_readonly(laid_out, 0)->runs; r; r = r->next) {
        const auto* run = static_cast<PangoGlyphItem*>(r->data);
        glyphs.clear();
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& glyph = run->glyphs->glyphs[i];
            const double advance = static_cast<double>(glyph.geometry.width) / PANGO_SCALE;
            if (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
                draw_missing_glyph(cairo, pen, y, advance, size, glyph.glyph & ~PANGO_GLYPH_UNKNOWN_FLAG);
            } else if (glyph.glyph != PANGO_GLYPH_EMPTY) {
                glyphs.push_back(cairo_glyph_t{glyph.glyph, pen + static_cast<double>(glyph.geometry.x_offset) / PANGO_SCALE,
                                               y + static_cast<double>(glyph.geometry.y_offset) / PANGO_SCALE});
            }
            pen += advance;
        }
        if (glyphs.empty()) continue;
        cairo_set_scaled_font(cairo, pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font)));
        const cairo_text_cluster_t cluster{static_cast<int>(text_layer.size()), static_cast<int>(glyphs.size())};
        cairo_show_text_glyphs(cairo, text_layer.data(), static_cast<int>(text_layer.size()), glyphs.data(),
                               static_cast<int>(glyphs.size()), &cluster, 1, cairo_text_cluster_flags_t{});
        text_layer.clear();
    }
    if (!text_layer.empty()) {
        // Nothing but missing glyphs: the text goes with an invisible blank at the line's start.
        show_text_on_a_blank(cairo, x, y, size, text_layer);
    }
    check();
}

void ShapedTextWriter::line(double x1, double y1, double x2, double y2, const Stroke& stroke) {
    cairo_set_line_width(cairo_.get(), stroke.width);
    cairo_set_source_rgb(cairo_.get(), stroke.color.r, stroke.color.g, stroke.color.b);
    cairo_move_to(cairo_.get(), x1, page_height_ - y1);
    cairo_line_to(cairo_.get(), x2, page_height_ - y2);
    cairo_stroke(cairo_.get());
    check();
}

void ShapedTextWriter::box(double x, double bottom, double width, double height, const Stroke& stroke) {
    cairo_set_line_width(cairo_.get(), stroke.width);
    cairo_set_source_rgb(cairo_.get(), stroke.color.r, stroke.color.g, stroke.color.b);
    cairo_rectangle(cairo_.get(), x, page_height_ - bottom - height, width, height);
    cairo_stroke(cairo_.get());
    check();
}

std::string ShapedTextWriter::to_bytes() {
    check();
    cairo_surface_finish(surface_.get());
    check();
    return std::move(bytes_);
}

}  // namespace proviantor::layout
