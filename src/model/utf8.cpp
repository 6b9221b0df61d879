/*
 * Decodes the one UTF-8 character at a position, accepting only well-formed sequences, and encodes
 * a code point back into bytes; a result of length 0 marks bytes that are no UTF-8.
 */
#include "model/utf8.h"

namespace proviantor {

Utf8Char decode_utf8(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    // Only the second byte gets a narrowed range; every later byte takes 0x80..0xBF.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    char32_t cp = 0;
    // Leads 0xC0 and 0xC1 fall outside this range, as they could only start overlong forms of
    // ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return {};
    }
    // A sequence cut off by the end of the text is rejected, not read past.
    if (pos + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {};
        // For E2 82 AC: cp starts at 0x2, becomes 0x82, then (0x82 << 6) | 0x2C = 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    return {cp, length};
}

std::string utf8_of(char32_t cp) {
    std::string out;
    append_utf8(cp, out);
    return out;
}

// The limits 0x80, 0x800 and 0x10000 choose one to four bytes; U+00E9 gives 0xC0 | 3 = C3, then
// 0x80 | 0x29 = A9.
void append_utf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace proviantor
