#pragma once
// Text for the standard PDF fonts: they only know the WinAnsi (Windows-1252) character set.

#include <string>
#include <string_view>

namespace proviantor::layout {

// Converts UTF-8 to WinAnsi bytes. A character outside WinAnsi, a control character and every
// byte that is not part of valid UTF-8 become '?'. Line feeds are kept (they break lines in a
// paragraph) and a tab becomes a blank.
std::string utf8_to_winansi(std::string_view utf8);

}  // namespace proviantor::layout
