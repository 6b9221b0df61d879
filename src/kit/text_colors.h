#pragma once
// The signal colours (palette::Signal) in the forms that stay legible where the kit shows them:
// each keeps its value where it is legible on the cards and list areas, and takes the nearest
// colour of the same hue that is legible where it is not (in one appearance or the other).

#include "kit/color.h"
#include "look/palette.h"

namespace proviantor::kit {

// For large bold text (the overview's day figures, the lists' category headings): at least 3:1.
Color large_text_color(palette::Signal signal);
// For text of ordinary size (the overview's hints): at least 4.5:1.
Color text_color(palette::Signal signal);
// For the filled part of a bar on the kit's track (green::TRACK): at least 3:1 against it.
Color graphic_color(palette::Signal signal);

}  // namespace proviantor::kit
