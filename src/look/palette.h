#pragma once
// The named colours of the program, one palette for the screen and the paper. No Qt here: the
// printed documents use it as well as the widget kit, which turns the values into its colours.

#include <cstdint>

namespace proviantor::palette {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// A colour from its hex form, written 0x2c5b3a as in "#2c5b3a".
constexpr Rgb rgb(std::uint32_t hex) {
    return {static_cast<std::uint8_t>(hex >> 16 & 0xff), static_cast<std::uint8_t>(hex >> 8 & 0xff),
            static_cast<std::uint8_t>(hex & 0xff)};
}

// One colour for each appearance.
struct RgbPair {
    Rgb light;
    Rgb dark;
};

// --- the shared colours ---

inline constexpr Rgb ACCENT = rgb(0x2c5b3a);        // accent buttons, active choices, headings, PDF titles and rules
inline constexpr Rgb ACCENT_HOVER = rgb(0x20422b);  // an accent button under the mouse
// ACCENT where the dark appearance shows it on the window or a list: headings, links, the chart's line.
inline constexpr Rgb ACCENT_IN_DARK = rgb(0x7fc296);
inline constexpr Rgb MUTED = rgb(0x6b7a70);      // secondary text in the PDFs
inline constexpr Rgb BAD = rgb(0xc0453f);        // short coverage, expired or too late, deleting and resetting
inline constexpr Rgb BAD_HOVER = rgb(0x8f2f2a);  // a BAD button under the mouse
inline constexpr Rgb WARN = rgb(0xc9822c);       // medium coverage, soon
inline constexpr Rgb GOOD = rgb(0x3f7a52);       // long coverage, in time
inline constexpr Rgb WATER = rgb(0x2f6690);      // the water gauge
inline constexpr Rgb WATER_IN_DARK = rgb(0x7fb3e0);  // the chart's water line in the dark appearance

// --- what is chosen and what is on ---

// The chosen one of a set (a tab, a chip, an option) and the part of a control that is on (a
// slider's handle, a switch's track): 3:1 against the ones not chosen and against the card, in both
// appearances. In the dark ACCENT is hardly lighter than the greys around it, so the chosen one is
// the light green there, with dark text and marks on it.
inline constexpr RgbPair CHOSEN{ACCENT, ACCENT_IN_DARK};
inline constexpr RgbPair CHOSEN_HOVER{ACCENT_HOVER, rgb(0x6fb887)};
inline constexpr RgbPair ON_CHOSEN{rgb(0xffffff), rgb(0x10261a)};  // text, check marks and knobs on CHOSEN

// --- the signal colours and their legible forms ---

// The colours that signal a state on the cards and in the lists.
enum class Signal { Accent, Good, Warn, Bad, Water };

struct SignalForms {
    Rgb value;        // the colour itself: fills, bands, paper
    RgbPair large;    // large bold text: 3:1 on the light cards (gray81) and the dark ones (gray20)
    RgbPair text;     // text of ordinary size: 4.5:1 on the same
    RgbPair graphic;  // the filled part of a bar: 3:1 on the kit's track (white, gray8)
};

// Each keeps its value where it is legible, and takes the nearest colour of the same hue that is
// legible where it is not.
constexpr SignalForms forms(Signal signal) {
    switch (signal) {
    case Signal::Accent:
        return {ACCENT, {ACCENT, rgb(0x438a58)}, {ACCENT, rgb(0x53ac6d)}, {ACCENT, rgb(0x438a58)}};
    case Signal::Good:
        return {GOOD, {GOOD, rgb(0x47895c)}, {rgb(0x336242), rgb(0x5bab75)}, {GOOD, rgb(0x47895c)}};
    case Signal::Warn:
        return {WARN, {rgb(0xa06723), WARN}, {rgb(0x7b4f1b), rgb(0xd28b33)}, {WARN, WARN}};
    case Signal::Bad:
        return {BAD, {BAD, rgb(0xc75a55)}, {rgb(0x9a3733), rgb(0xd68581)}, {BAD, rgb(0xc75a55)}};
    case Signal::Water:
        break;
    }
    return {WATER, {WATER, rgb(0x3b81b6)}, {rgb(0x2b5c83), rgb(0x66a1cd)}, {WATER, rgb(0x3b81b6)}};
}

constexpr Rgb value(Signal signal) { return forms(signal).value; }

// The edge of the reminder bar: WARN, 3:1 on the light window and cards in its darker form.
inline constexpr RgbPair REMINDER_EDGE{forms(Signal::Warn).large.light, WARN};

// --- the plain rows of the lists (kit::RowPalette) ---

inline constexpr RgbPair ROW_BG{rgb(0xf2f2f2), rgb(0x242424)};        // row background, labels, spacer
inline constexpr RgbPair ROW_FG{rgb(0x111111), rgb(0xdddddd)};        // names, entry text, enabled buttons
inline constexpr RgbPair ROW_ENTRY_BG{rgb(0xffffff), rgb(0x333333)};  // entries, hand-made buttons, check box
inline constexpr RgbPair ROW_MUTED{rgb(0x555555), rgb(0xaaaaaa)};     // secondary texts, disabled buttons
inline constexpr RgbPair ROW_CAT{ACCENT, ACCENT_IN_DARK};              // category headings of the calorie list
// The delete buttons' "✕". BAD on the dark button background would be 2.5:1; its large-text form
// reaches 3:1, enough for the large "✕".
inline constexpr RgbPair ROW_BAD{BAD, forms(Signal::Bad).large.dark};

}  // namespace proviantor::palette
