#pragma once
// UTF-8 encoding of one code point, shared by the search's lower-casing and the PDF text.

#include <string>

namespace proviantor {

void append_utf8(char32_t cp, std::string& out);

}  // namespace proviantor
