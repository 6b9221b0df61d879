#pragma once
// UTF-8 of one character: reading it from text by the well-formed byte sequences (no overlong
// forms, no surrogates, nothing beyond U+10FFFF) and writing it. Shared by the search's
// lower-casing and the printed text.

#include <cstddef>
#include <string>
#include <string_view>

namespace proviantor {

struct Utf8Char {
    char32_t cp = 0;
    std::size_t length = 0;  // bytes it takes; 0 where the bytes at the place are no UTF-8
};

// The character whose bytes begin at `pos` (which is inside `text`).
Utf8Char decode_utf8(std::string_view text, std::size_t pos);

void append_utf8(char32_t cp, std::string& out);
std::string utf8_of(char32_t cp);

}  // namespace proviantor
