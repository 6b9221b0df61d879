#pragma once
// Text for the standard PDF fonts: they only know the WinAnsi (Windows-1252) character set.

#include "model/utf8.h"

#include <optional>
#include <string>
#include <string_view>

namespace proviantor::layout {

inline constexpr char32_t SOFT_HYPHEN = 0x00AD;
inline constexpr char32_t LINE_SEPARATOR = 0x2028;
inline constexpr char32_t PARAGRAPH_SEPARATOR = 0x2029;

// Converts UTF-8 to WinAnsi bytes, cleaned as printable_code_points does. A character outside
// WinAnsi and every byte that is not part of valid UTF-8 become '?'. A soft hyphen is left out:
// it shows only where a line breaks, as the hyphen that line breaking adds.
std::string utf8_to_winansi(std::string_view utf8);

// The characters of UTF-8 text as code points, cleaned for printing: every byte that is not part
// of valid UTF-8 becomes '?', control characters other than the line feed are left out, a tab and
// a line or paragraph separator become a blank, line feeds stay (they break lines in a paragraph).
std::u32string printable_code_points(std::string_view utf8);

// The WinAnsi byte of a printable code point, if WinAnsi has the character.
std::optional<char> winansi_byte(char32_t cp);

using proviantor::utf8_of;  // the UTF-8 bytes of a code point

}  // namespace proviantor::layout
