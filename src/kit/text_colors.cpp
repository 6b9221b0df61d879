/*
 * Each function reads one field of `palette::forms` for the signal and returns it as a kit Color.
 */
#include "kit/text_colors.h"

namespace proviantor::kit {

Color large_text_color(palette::Signal signal) { return palette::forms(signal).large; }

Color text_color(palette::Signal signal) { return palette::forms(signal).text; }

Color graphic_color(palette::Signal signal) { return palette::forms(signal).graphic; }

}  // namespace proviantor::kit
