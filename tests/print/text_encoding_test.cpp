/*
 * Parameterised tests of two text conversions: utf8_to_winansi, which turns UTF-8 into single-byte
 * WinAnsi, and text_layer_form, which rewrites logical text into the form stored in the PDF text
 * layer. Each case pairs an input with its exact expected bytes, and one TEST_P compares the
 * function's result with them. Test names come from each case's name.
 */
#include "print/text_encoding.h"
#include "print/text_layer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

using proviantor::layout::utf8_to_winansi;

struct EncodingCase {
    const char* name;
    std::string utf8;
    std::string winansi;
};

// GoogleTest finds this through argument-dependent lookup and prints the case name instead of raw
// bytes. The later PrintTo in the reopened anonymous namespace is a separate overload, told apart
// by its parameter type.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class TextEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(TextEncoding, ConvertsUtf8ToWinAnsi) {
    EXPECT_EQ(utf8_to_winansi(GetParam().utf8), GetParam().winansi) << GetParam().name;
}

// In the malformed-input cases the expectation has one '?' per bad byte. The control-character
// input is built with an explicit length of 9, so its embedded NUL is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextEncoding,
    ::testing::Values(
        EncodingCase{"ascii and ampersand", "Fisch & Fleisch", "Fisch & Fleisch"},
        EncodingCase{"umlauts and sharp s", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F",
                     "\xE4\xF6\xFC\xC4\xD6\xDC\xDF"},
        EncodingCase{"en dash and middle dot", "a \xE2\x80\x93 b \xC2\xB7 c", "a \x96 b \xB7 c"},
        EncodingCase{"euro and quotes of the 0x80 row", "\xE2\x82\xAC\xE2\x80\x9E\xE2\x80\x9C", "\x80\x84\x93"},
        EncodingCase{"characters outside WinAnsi", "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8D\x9E", "?? ?"},
        EncodingCase{"C1 control code points left out", "a\xC2\x81\xC2\x85z", "az"},
        EncodingCase{"control characters left out", std::string("a\0b\x01\x07\x1B\x7F\rc", 9), "abc"},
        EncodingCase{"line feed kept, tab as blank", "a\nb\tc", "a\nb c"},
        EncodingCase{"line and paragraph separators as blanks", "a\u2028b\u2029c", "a b c"},
        EncodingCase{"soft hyphen invisible", "Wei\u00DF\u00ADkohl", "Wei\xDF" "kohl"},
        EncodingCase{"stray continuation and bad lead bytes", "a\x80" "b\xFF\xFE", "a?b??"},
        EncodingCase{"truncated sequence at the end", "Reis \xE6\x97", "Reis ??"},
        EncodingCase{"truncated sequence before ascii", "\xC3" "A", "?A"},
        EncodingCase{"overlong form", "\xC0\xAF\xE0\x80\xAF", "?????"},
        EncodingCase{"surrogate half", "\xED\xA0\x80", "???"},
        EncodingCase{"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"}),
    [](const auto& info) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores in test names, so "ascii and
        // ampersand" becomes "ascii_and_ampersand". The cast keeps std::isalnum away from negative
        // char values.
        for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace

namespace {

using proviantor::layout::text_layer_form;

struct LayerCase {
    const char* name;
    std::string logical;
    std::string layer;
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class TextLayer : public ::testing::TestWithParam<LayerCase> {};

// Right-to-left stretches are turned around character by character and closed by a
// left-to-right mark (U+200E), so that readers that turn them back read the text as typed.
TEST_P(TextLayer, TurnsRightToLeftStretchesForReadersThatTurnThemBack) {
    EXPECT_EQ(text_layer_form(GetParam().logical), GetParam().layer) << GetParam().name;
}

// The cases put a right-to-left stretch in the middle of a line, at its start before a number, and
// at the very end, where the expectation has no closing mark. The last case shows that soft
// hyphens are dropped here too, as in the WinAnsi suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayer,
    ::testing::Values(LayerCase{"Latin stays", "Nr. 12 Müller", "Nr. 12 Müller"},
                      LayerCase{"Hebrew inside Latin", "Milch חלב 2 Liter", "Milch בלח\u200E 2 Liter"},
                      LayerCase{"Hebrew words and a number", "חלב טרי 66", "ירט בלח\u200E 66"},
                      LayerCase{"pointed Hebrew at the end", "לֶחֶם", "םֶחֶל"},
                      LayerCase{"Arabic with marks", "خُبْز 2", "زْبُخ\u200E 2"},
                      LayerCase{"soft hyphens left out", "Weiß\u00ADkohl", "Weißkohl"}),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
