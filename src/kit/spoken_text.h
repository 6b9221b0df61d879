#pragma once
// What a screen reader should say for a control's text: the words without the decorative
// symbols and emoji in front of them ("💾 Speichern" is "Speichern"), on one line.

#include <QString>

namespace proviantor::kit {

// The text without symbols (emoji, arrows, "＋", "⚙"), variation selectors and line breaks, with
// single blanks; the text itself when nothing but symbols is left.
QString spoken_text(const QString& text);

}  // namespace proviantor::kit
