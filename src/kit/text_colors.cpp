#include "text_colors.h"

#include "constants.h"

#include <QString>

#include <array>

namespace proviantor::kit {

namespace {

struct TextColours {
    const char* colour;
    Color large;    // 3:1 on the light cards (gray81) and the dark ones (gray20)
    Color normal;   // 4.5:1 on the same
    Color graphic;  // 3:1 on the track of bars (white, gray8)
};

const std::array<TextColours, 5>& table() {
    static const std::array<TextColours, 5> colours{{
        {ACCENT, {ACCENT, "#438a58"}, {ACCENT, "#53ac6d"}, {ACCENT, "#438a58"}},
        {GOOD, {GOOD, "#47895c"}, {"#336242", "#5bab75"}, {GOOD, "#47895c"}},
        {WARN, {"#a06723", WARN}, {"#7b4f1b", "#d28b33"}, {WARN, WARN}},
        {BAD, {BAD, "#c75a55"}, {"#9a3733", "#d68581"}, {BAD, "#c75a55"}},
        {WATER, {WATER, "#3b81b6"}, {"#2b5c83", "#66a1cd"}, {WATER, "#3b81b6"}},
    }};
    return colours;
}

const TextColours* find(const char* colour) {
    for (const TextColours& entry : table())
        if (QString::fromLatin1(entry.colour).compare(QString::fromLatin1(colour), Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

}  // namespace

Color large_text_color(const char* colour) {
    const TextColours* entry = find(colour);
    return entry ? entry->large : Color(colour);
}

Color text_color(const char* colour) {
    const TextColours* entry = find(colour);
    return entry ? entry->normal : Color(colour);
}

Color graphic_color(const char* colour) {
    const TextColours* entry = find(colour);
    return entry ? entry->graphic : Color(colour);
}

}  // namespace proviantor::kit
