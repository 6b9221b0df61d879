/*
 * Strips Unicode white space from both ends of UTF-8 text by matching whole encoded characters
 * from a fixed list, so multi-byte spaces such as the no-break space go too and no character is
 * cut in half.
 */
#include "model/white_space.h"

#include <array>

namespace proviantor {

namespace {

// Every code point with the Unicode property White_Space, in UTF-8.
constexpr std::array<std::string_view, 25> WHITE_SPACE = {
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80",  // U+0085, U+00A0, U+1680
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
    "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",  // U+2000..U+200A
    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",                   // U+2028, U+2029, U+202F, U+205F
    "\xE3\x80\x80",                                                                   // U+3000
};

// The byte length of the listed space the text starts with; 0 stops the stripping loop.
std::size_t space_prefix(std::string_view text) {
    for (std::string_view space : WHITE_SPACE)
        if (text.starts_with(space)) return space.size();
    return 0;
}

std::size_t space_suffix(std::string_view text) {
    for (std::string_view space : WHITE_SPACE)
        if (text.ends_with(space)) return space.size();
    return 0;
}

}  // namespace

// Repeats at each end until no listed space is left; "\xC2\xA0 Reis\n" becomes "Reis". The result
// points into the caller's text and lives only as long as it does.
std::string_view strip_white_space(std::string_view text) {
    while (std::size_t n = space_prefix(text)) text.remove_prefix(n);
    while (std::size_t n = space_suffix(text)) text.remove_suffix(n);
    return text;
}

}  // namespace proviantor
