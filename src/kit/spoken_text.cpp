/*
 * Drops characters in the symbol, non-spacing or enclosing mark, and format categories, reading a
 * surrogate pair as one code point, then collapses whitespace and line breaks into single blanks.
 * A text that is empty, or symbols only, is returned unchanged.
 */
#include "kit/spoken_text.h"

namespace proviantor::kit {

QString spoken_text(const QString& text) {
    QString words;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate at the end without a partner is read on its own.
        const char32_t code = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                  : char32_t(text.at(i).unicode());
        // A pair is copied or dropped as a whole, and the loop skips its second half. Variation
        // selectors fall into Mark_NonSpacing and are dropped.
        const qsizetype length = code > 0xFFFF ? 2 : 1;
        const QChar::Category category = QChar::category(code);
        const bool decorative = category == QChar::Symbol_Other || category == QChar::Symbol_Math ||
                                category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
                                category == QChar::Other_Format;
        if (!decorative) words += text.mid(i, length);
        i += length - 1;
    }
    words = words.simplified();
    // When nothing is left, the original text is returned, including its line breaks.
    return words.isEmpty() ? text : words;
}

}  // namespace proviantor::kit
