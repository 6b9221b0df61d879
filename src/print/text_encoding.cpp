/*
 * Turns UTF-8 text into the one-byte WinAnsi form that the standard PDF fonts draw.
 * printable_code_points first decodes and cleans the text into code points. utf8_to_winansi then
 * drops soft hyphens and maps each remaining code point through winansi_byte, writing '?' for any
 * character WinAnsi lacks.
 */
#include "print/text_encoding.h"

#include "model/utf8.h"

#include <array>
#include <cstdint>
#include <optional>

namespace proviantor::layout {

namespace {

// The characters that Windows-1252 puts at 0x80..0x9F, by code point; 0 marks an unused slot.
constexpr std::array<char32_t, 32> CP1252_HIGH_CONTROLS = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 0x98
};

constexpr char REPLACEMENT = '?';

}  // namespace

std::optional<char> winansi_byte(char32_t cp) {
    if (cp == U'\n') return '\n';
    if (cp >= 0x20 && cp <= 0x7E) return static_cast<char>(cp);
    if (cp >= 0xA0 && cp <= 0xFF) return static_cast<char>(static_cast<unsigned char>(cp));
    // Index i stands for byte 0x80+i: U+20AC at index 0 gives 0x80, U+2122 at index 25 gives 0x99.
    // Zero slots are skipped, so they never match.
    for (std::size_t i = 0; i < CP1252_HIGH_CONTROLS.size(); ++i) {
        if (CP1252_HIGH_CONTROLS[i] != 0 && CP1252_HIGH_CONTROLS[i] == cp) {
            return static_cast<char>(static_cast<unsigned char>(0x80 + i));
        }
    }
    return std::nullopt;
}

std::u32string printable_code_points(std::string_view utf8) {
    std::u32string out;
    // Each pass of the loop advances at least one byte and appends at most one code point, so the
    // byte count bounds the result.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const Utf8Char d = decode_utf8(utf8, pos);
        // A zero length marks a byte outside valid UTF-8: it becomes one '?' and is skipped alone,
        // so decoding resumes at the very next byte.
        if (d.length == 0) {
            out += U'?';
            ++pos;
            continue;
        }
        pos += d.length;
        if (d.cp == U'\t' || d.cp == LINE_SEPARATOR || d.cp == PARAGRAPH_SEPARATOR)
            out += U' ';
        else if (d.cp == U'\n' || (d.cp >= 0x20 && d.cp != 0x7F && !(d.cp >= 0x80 && d.cp < 0xA0)))
            out += d.cp;
        // other control characters (a carriage return, an escape, U+0085) draw nothing
    }
    return out;
}

std::string utf8_to_winansi(std::string_view utf8) {
    std::string out;
    for (char32_t cp : printable_code_points(utf8))
        if (cp != SOFT_HYPHEN) out += winansi_byte(cp).value_or(REPLACEMENT);
    return out;
}


}  // namespace proviantor::layout
