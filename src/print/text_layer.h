#pragma once
// The text that a shaped line leaves in the PDF's text layer, in the form in which PDF readers
// give it back in its logical order.
//
// Readers such as poppler (pdftotext) and pdf.js take the text of a line for the order in which
// it is drawn: they turn every right-to-left stretch (from a right-to-left letter up to the next
// left-to-right letter or digit) around. A line's text is therefore written with each stretch of
// right-to-left letters, with the marks and blanks between them, turned around character by
// character and closed by a left-to-right mark, so that the reader's turn gives back the text as
// typed: words, numbers and pointing marks in their place. Soft hyphens, which draw nothing, are
// left out, as in the standard fonts' text.

#include <string>
#include <string_view>

namespace proviantor::layout {

std::string text_layer_form(std::string_view logical_utf8);

}  // namespace proviantor::layout
