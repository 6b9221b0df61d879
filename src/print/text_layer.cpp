/*
 * Rewrites a line's logical UTF-8 so that PDF readers, which turn each right-to-left stretch
 * around, give the typed order back. It decodes the text with GLib and drops soft hyphens. It
 * sorts each character into one of three classes by its FriBidi type, copies left-to-right text
 * unchanged, and writes each right-to-left stretch reversed.
 */
#include "print/text_layer.h"

#include <fribidi.h>
#include <glib.h>

#include <vector>

namespace proviantor::layout {

namespace {

constexpr gunichar LEFT_TO_RIGHT_MARK = 0x200E;
constexpr gunichar SOFT_HYPHEN_CHARACTER = 0x00AD;

enum class LayerClass { RightToLeft, LeftToRightOrDigit, Other };

LayerClass layer_class_of(gunichar c) {
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    if (FRIBIDI_IS_RTL(type) && FRIBIDI_IS_STRONG(type)) return LayerClass::RightToLeft;
    if ((FRIBIDI_IS_LETTER(type) && !FRIBIDI_IS_RTL(type)) || FRIBIDI_IS_NUMBER(type))
        return LayerClass::LeftToRightOrDigit;
    return LayerClass::Other;
}

void append_character(std::string& out, gunichar c) {
    // g_unichar_to_utf8 writes at most six bytes, so this buffer holds any character.
    char bytes[6];
    out.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(c, bytes)));
}

}  // namespace

std::string text_layer_form(std::string_view logical_utf8) {
    std::vector<gunichar> text;
    const gchar* end = logical_utf8.data() + logical_utf8.size();
    for (const gchar* p = logical_utf8.data(); p < end; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (c != SOFT_HYPHEN_CHARACTER) text.push_back(c);  // draws nothing, and would split a searched word
    }

    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (layer_class_of(text[i]) != LayerClass::RightToLeft) {
            append_character(out, text[i++]);
            continue;
        }
        // The stretch runs to its last right-to-left letter or mark before a left-to-right letter
        // or a digit; blanks after it stay where they are.
        std::size_t last = i;
        // Example: right-to-left letters R1 R2, a blank, then "12". The scan stops at '1', and
        // last is R2 because the blank is neither a right-to-left letter nor a mark. The output is
        // R2 R1, the mark, the blank and "12".
        for (std::size_t j = i; j < text.size() && layer_class_of(text[j]) != LayerClass::LeftToRightOrDigit; ++j) {
            if (layer_class_of(text[j]) == LayerClass::RightToLeft || g_unichar_ismark(text[j])) last = j;
        }
        for (std::size_t k = last + 1; k-- > i;) append_character(out, text[k]);
        // At the very end of the text no left-to-right text follows, so the mark is left out
        // there.
        if (last + 1 < text.size()) append_character(out, LEFT_TO_RIGHT_MARK);
        i = last + 1;
    }
    return out;
}

}  // namespace proviantor::layout
