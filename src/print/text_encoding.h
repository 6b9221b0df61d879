#pragma once
// Text for the standard PDF fonts: they only know the WinAnsi (Windows-1252) character set.

#include "model/utf8.h"

#include <optional>
#include <string>
#include <string_view>

namespace proviantor::layout {

// Converts UTF-8 to WinAnsi bytes. A character outside WinAnsi, a control character and every
// byte that is not part of valid UTF-8 become '?'. Line feeds are kept (they break lines in a
// paragraph) and a tab becomes a blank.
std::string utf8_to_winansi(std::string_view utf8);

// The characters of UTF-8 text as code points, cleaned for printing: every byte that is not part
// of valid UTF-8 and every control character become '?', a tab becomes a blank, line feeds stay.
std::u32string printable_code_points(std::string_view utf8);

// The WinAnsi byte of a printable code point, if WinAnsi has the character.
std::optional<char> winansi_byte(char32_t cp);

using proviantor::utf8_of;  // the UTF-8 bytes of a code point

}  // namespace proviantor::layout
