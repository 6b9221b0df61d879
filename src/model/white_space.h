#pragma once
// White space by the Unicode White_Space property: the one definition that the search terms and
// the entry fields use when they strip their text.

#include <string_view>

namespace proviantor {

// The UTF-8 text without the white space at its two ends.
std::string_view strip_white_space(std::string_view text);

}  // namespace proviantor
