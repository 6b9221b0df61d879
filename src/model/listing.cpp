#include "model/listing.h"

#include "model/calculations.h"
#include "model/utf8.h"
#include "model/white_space.h"

#include <algorithm>

namespace proviantor {

namespace {

bool in(char32_t cp, char32_t lo, char32_t hi) { return cp >= lo && cp <= hi; }

// Upper case letters whose lower case is the next code point (even upper, odd lower), or the
// reverse where a block starts its pairs on an odd code point.
char32_t lower_of_pair(char32_t cp, bool upper_is_even) {
    bool even = cp % 2 == 0;
    return even == upper_is_even ? cp + 1 : cp;
}

char32_t to_lower(char32_t cp) {
    if (in(cp, 'A', 'Z')) return cp + 32;
    if (cp < 0xC0) return cp;
    // Latin-1
    if (in(cp, 0xC0, 0xDE) && cp != 0xD7) return cp + 32;
    // Latin Extended-A
    if (cp == 0x130) return 'i';
    if (cp == 0x178) return 0xFF;
    if (in(cp, 0x100, 0x137) || in(cp, 0x14A, 0x177)) return lower_of_pair(cp, true);
    if (in(cp, 0x139, 0x148) || in(cp, 0x179, 0x17E)) return lower_of_pair(cp, false);
    // Latin Extended-B: the regular runs of pairs
    if (in(cp, 0x1CD, 0x1DC)) return lower_of_pair(cp, false);
    if (in(cp, 0x1DE, 0x1EF) || in(cp, 0x1F8, 0x21F) || in(cp, 0x222, 0x233)) return lower_of_pair(cp, true);
    // Greek
    if (cp == 0x386) return 0x3AC;
    if (in(cp, 0x388, 0x38A)) return cp + 37;
    if (cp == 0x38C) return 0x3CC;
    if (in(cp, 0x38E, 0x38F)) return cp + 63;
    if (in(cp, 0x391, 0x3AB) && cp != 0x3A2) return cp + 32;
    if (in(cp, 0x3D8, 0x3EF)) return lower_of_pair(cp, true);
    // Cyrillic
    if (in(cp, 0x400, 0x40F)) return cp + 80;
    if (in(cp, 0x410, 0x42F)) return cp + 32;
    if (in(cp, 0x460, 0x481) || in(cp, 0x48A, 0x4BF) || in(cp, 0x4D0, 0x52F)) return lower_of_pair(cp, true);
    if (cp == 0x4C0) return 0x4CF;
    if (in(cp, 0x4C1, 0x4CE)) return lower_of_pair(cp, false);
    // Latin Extended Additional, with capital sharp s
    if (cp == 0x1E9E) return 0xDF;
    if (in(cp, 0x1E00, 0x1E95) || in(cp, 0x1EA0, 0x1EFF)) return lower_of_pair(cp, true);
    // Fullwidth Latin
    if (in(cp, 0xFF21, 0xFF3A)) return cp + 32;
    return cp;
}

}  // namespace

std::string unicode_lower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_unicode_lower(text, out);
    return out;
}

void append_unicode_lower(std::string_view text, std::string& out) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A run of ASCII, most of every name, in one step.
        std::size_t end = pos;
        while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
        if (end > pos) {
            const std::size_t at = out.size();
            out.append(text, pos, end - pos);
            for (std::size_t i = at; i < out.size(); ++i)
                if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] + 32);
            pos = end;
            continue;
        }
        // A byte that is no UTF-8 stands for itself.
        if (const Utf8Char c = decode_utf8(text, pos); c.length > 0) {
            append_utf8(to_lower(c.cp), out);
            pos += c.length;
        } else {
            out += text[pos++];
        }
    }
}

ShownFoods shown_foods(const PlanState& state, std::optional<std::string_view> term, CategoryChoice cat) {
    const std::string needle = unicode_lower(strip_white_space(term.value_or("")));
    ShownFoods shown{state.shared_custom_items(), {}};
    std::string name;  // the lower-cased name, in one buffer for every food
    const auto holds_needle = [&](const FoodItem& item) {
        name.clear();
        append_unicode_lower(item.name, name);
        return name.find(needle) != std::string::npos;
    };
    const auto take = [&](const std::vector<FoodItem>& items) {
        for (const FoodItem& item : items) {
            if (cat && item.category != *cat) continue;
            if (!needle.empty() && !holds_needle(item)) continue;
            shown.items.push_back(&item);
        }
    };
    shown.items.reserve(DEFAULT_ITEMS().size() + shown.own_foods->size());
    take(DEFAULT_ITEMS());
    take(*shown.own_foods);
    return shown;
}

std::vector<FoodItem> filter_items(const PlanState& state, std::optional<std::string_view> term, CategoryChoice cat) {
    std::vector<FoodItem> items;
    for (const FoodItem* item : shown_foods(state, term, cat).items) items.push_back(*item);
    return items;
}

}  // namespace proviantor

