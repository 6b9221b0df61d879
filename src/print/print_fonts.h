#pragma once
// The fonts that shaped text is drawn in: the system's fonts, found through fontconfig, and how
// Pango is set up to measure text for a PDF page.

#include "print/layout_types.h"

#include <pango/pango.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace proviantor::layout {

// Helvetica first, which fontconfig gives as its metric twin (Nimbus Sans), so that Latin text
// looks as in the standard fonts; for what it lacks the Noto families, which draw Arabic script
// so that each word's letters stay together in the text layer (DejaVu Sans, fontconfig's usual
// choice there, leaves gaps that PDF readers take for blanks). Other scripts get the system's
// font for their language (Chinese and Japanese Droid Sans Fallback, Korean Nanum Gothic, where
// no other font is installed).
inline constexpr const char* PRINT_FONT_FAMILIES = "Helvetica,Noto Sans,Noto Sans Arabic,Noto Sans Hebrew";

// One font map for the whole program (loading the fonts' list takes a while), made on first use.
// Colour fonts are left out: cairo writes colour glyphs into a PDF as pictures without their
// text, so emoji come from a font that draws them in outlines (Symbola).
PangoFontMap* print_font_map();

// Held by whoever uses that font map, its contexts or layouts: Pango does not guard them for use
// from two threads at once.
std::mutex& print_fonts_mutex();

// A new context of that font map for PDF pages: exact glyph advances (no hinting, no rounding to
// whole points), German as the document's language, and `base_direction` for layouts that do not
// take their direction from their text.
PangoContext* new_print_context(PangoDirection base_direction);

// A new description of the font of a face at a size in points.
PangoFontDescription* new_print_font(FontFace face, double size);

// Gives the layout UTF-8 text to print: composed where Unicode has a character for a letter and
// its marks (so that both come from one font), and with the language that picks the fonts of
// Chinese characters (Korean beside Hangul, Japanese beside kana, else Chinese), so that a name
// keeps to one font. Ligatures that draw other letters than those typed are off in Latin, Greek
// and Cyrillic text ("Nr." stays "Nr." and never becomes "№").
void set_print_text(PangoLayout* layout, std::string_view utf8);

// The text that set_print_text was given, composed, as it is drawn except for flags (which the
// layout holds as letters); and the offset in it of an offset into the layout's text.
std::string composed_print_text(std::string_view utf8);
std::size_t composed_offset(std::string_view composed, std::size_t layout_offset);

}  // namespace proviantor::layout
