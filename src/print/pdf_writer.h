#pragma once
// What the layout engine needs of a PDF library: pages, text in the three faces measured and
// drawn, lines and boxes. Coordinates are the PDF's own: points, from the bottom left corner of
// the page. Failures raise PrintError.

#include "print/layout_types.h"

#include <string>
#include <string_view>
#include <vector>

namespace proviantor::layout {

// Which way a line of text runs; Natural takes the direction of its first strong character.
enum class TextDirection { Natural, LeftToRight, RightToLeft };

// One line of a paragraph: UTF-8 text, cleaned for printing, and its width.
struct TextLine {
    std::string text;
    double width = 0;
    TextDirection direction = TextDirection::Natural;
};

class PdfWriter {
public:
    virtual ~PdfWriter() = default;

    // Begins a new page; drawing goes to the newest page.
    virtual void add_page(double width, double height) = 0;

    virtual double text_width(FontFace face, double size, std::string_view utf8) const = 0;
    virtual double ascent(FontFace face, double size) const = 0;   // above the baseline
    virtual double descent(FontFace face, double size) const = 0;  // below the baseline, positive

    // Breaks one line of text (words joined by single blanks) into lines of at most `width`
    // where its script allows a break; a piece that fits nowhere is cut where it must.
    virtual std::vector<TextLine> break_lines(FontFace face, double size, std::string_view utf8,
                                              double width) const = 0;

    virtual void text(double x, double baseline, FontFace face, double size, Color color, std::string_view utf8,
                      TextDirection direction) = 0;
    virtual void line(double x1, double y1, double x2, double y2, const Stroke& stroke) = 0;
    virtual void box(double x, double bottom, double width, double height, const Stroke& stroke) = 0;

    // The document information: its title and the program that made it (UTF-8).
    virtual void set_info(std::string_view title, std::string_view creator) = 0;

    // The whole file; the writer takes nothing more after it.
    virtual std::string to_bytes() = 0;
};

}  // namespace proviantor::layout
