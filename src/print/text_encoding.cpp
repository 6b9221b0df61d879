#include "text_encoding.h"

#include "utf8.h"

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
    for (std::size_t i = 0; i < CP1252_HIGH_CONTROLS.size(); ++i) {
        if (CP1252_HIGH_CONTROLS[i] != 0 && CP1252_HIGH_CONTROLS[i] == cp) {
            return static_cast<char>(static_cast<unsigned char>(0x80 + i));
        }
    }
    return std::nullopt;
}

namespace {

struct Decoded {
    char32_t cp;
    std::size_t length;  // bytes used; 0 when the bytes at the position are not valid UTF-8
};

// Decodes one character by the well-formed byte sequences of UTF-8 (no overlong forms,
// no surrogates, nothing above U+10FFFF).
Decoded decode_one(std::string_view s, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return {lead, 1};

    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {0, 0};
    }
    if (pos + length > s.size()) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        const unsigned char min = i == 1 ? low : 0x80;
        const unsigned char max = i == 1 ? high : 0xBF;
        if (next < min || next > max) return {0, 0};
        cp = (cp << 6) | (next & 0x3F);
    }
    return {cp, length};
}

}  // namespace

std::u32string printable_code_points(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const Decoded d = decode_one(utf8, pos);
        if (d.length == 0) {
            out += U'?';
            ++pos;
            continue;
        }
        pos += d.length;
        if (d.cp == U'\t')
            out += U' ';
        else if (d.cp == U'\n' || (d.cp >= 0x20 && d.cp != 0x7F && !(d.cp >= 0x80 && d.cp < 0xA0)))
            out += d.cp;
        else
            out += U'?';
    }
    return out;
}

std::string utf8_to_winansi(std::string_view utf8) {
    std::string out;
    for (char32_t cp : printable_code_points(utf8)) out += winansi_byte(cp).value_or(REPLACEMENT);
    return out;
}

std::string utf8_of(char32_t cp) {
    std::string out;
    append_utf8(cp, out);
    return out;
}

}  // namespace proviantor::layout
