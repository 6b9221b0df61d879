#pragma once
// Line breaking at blanks, for text whose characters each stand on their own (the standard
// fonts' character set): words fill a line while they fit, a word wider than the whole line is
// cut between characters.

#include "print/pdf_writer.h"

#include <functional>
#include <string_view>
#include <vector>

namespace proviantor::layout {

// `measure` gives the width of a piece of the text. Words are separated by single blanks.
std::vector<TextLine> wrap_at_blanks(std::string_view utf8, double width,
                                     const std::function<double(std::string_view)>& measure);

}  // namespace proviantor::layout
