#include "print/print_fonts.h"

#include <pango/pangocairo.h>

#ifdef PROVIANTOR_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>
#endif

namespace proviantor::layout {

namespace {

#ifdef PROVIANTOR_FONTCONFIG
// Read before the system's own configuration, so that no later rule brings colour fonts back.
constexpr const char* NO_COLOUR_FONTS = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont>
    <rejectfont><pattern><patelt name="color"><bool>true</bool></patelt></pattern></rejectfont>
  </selectfont>
</fontconfig>
)";

// The system's configuration with colour fonts left out; nothing when it cannot be read.
FcConfig* configuration_without_colour_fonts() {
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    FcChar8* system_file = FcConfigFilename(nullptr);
    const bool loaded =
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(NO_COLOUR_FONTS), FcTrue) &&
        system_file && FcConfigParseAndLoad(config, system_file, FcTrue) && FcConfigBuildFonts(config);
    FcStrFree(system_file);
    if (!loaded) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}
#endif

PangoFontMap* make_font_map() {
#ifdef PROVIANTOR_FONTCONFIG
    if (PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT)) {
        if (FcConfig* config = configuration_without_colour_fonts()) {
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);  // takes its own reference
            FcConfigDestroy(config);
        }
        return map;
    }
#endif
    return pango_cairo_font_map_new();
}

bool is_hangul(gunichar c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF);
}

bool is_kana(gunichar c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

// The language for the Chinese characters of a text; nothing for a text without them.
const char* han_language(const char* utf8) {
    bool han = false, hangul = false, kana = false;
    for (const char* p = utf8; *p; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        han = han || g_unichar_get_script(c) == G_UNICODE_SCRIPT_HAN;
        hangul = hangul || is_hangul(c);
        kana = kana || is_kana(c);
    }
    if (!han) return nullptr;
    return hangul ? "ko" : kana ? "ja" : "zh-cn";
}

// Scripts whose letters stand each for itself: a ligature there may draw other characters than
// those typed (the font's "Nr." becomes "№"), so only the plain letters are drawn. Scripts that
// need their ligatures to be right (Arabic joining, Indic conjuncts, required ligatures) keep them.
bool draws_letters_apart(PangoScript script) {
    return script == PANGO_SCRIPT_LATIN || script == PANGO_SCRIPT_GREEK || script == PANGO_SCRIPT_CYRILLIC;
}

constexpr const char* NO_LETTER_LIGATURES = "liga=0, clig=0, dlig=0, hlig=0";

// Switches the letter ligatures off in the text's runs of those scripts, with their spaces,
// digits and punctuation as Pango itemizes them (the script iterator gives each of those the
// script of the run around it).
void add_letter_ligatures_off(PangoAttrList* attributes, const char* utf8) {
    PangoScriptIter* runs = pango_script_iter_new(utf8, -1);
    do {
        const char* start = nullptr;
        const char* end = nullptr;
        PangoScript script = PANGO_SCRIPT_COMMON;
        pango_script_iter_get_range(runs, &start, &end, &script);
        if (!draws_letters_apart(script)) continue;
        PangoAttribute* off = pango_attr_font_features_new(NO_LETTER_LIGATURES);
        off->start_index = static_cast<guint>(start - utf8);
        off->end_index = static_cast<guint>(end - utf8);
        pango_attr_list_insert(attributes, off);
    } while (pango_script_iter_next(runs));
    pango_script_iter_free(runs);
}

}  // namespace

PangoFontMap* print_font_map() {
    static PangoFontMap* const map = make_font_map();
    return map;
}

std::mutex& print_fonts_mutex() {
    static std::mutex mutex;
    return mutex;
}

PangoContext* new_print_context(PangoDirection base_direction) {
    PangoContext* context = pango_font_map_create_context(print_font_map());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_context_set_language(context, pango_language_from_string("de"));
    pango_context_set_base_dir(context, base_direction);
    return context;
}

PangoFontDescription* new_print_font(FontFace face, double size) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family_static(font, PRINT_FONT_FAMILIES);
    if (face == FontFace::Bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    if (face == FontFace::Oblique) pango_font_description_set_style(font, PANGO_STYLE_OBLIQUE);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    return font;
}

namespace {

constexpr gunichar FIRST_REGIONAL_INDICATOR = 0x1F1E6, LAST_REGIONAL_INDICATOR = 0x1F1FF;

bool is_regional_indicator(gunichar c) { return c >= FIRST_REGIONAL_INDICATOR && c <= LAST_REGIONAL_INDICATOR; }

// The fonts without colour draw a flag's two regional indicators as boxed letters: a flag is
// drawn as its region's letters ("DE") instead. The text layer keeps the flag.
std::string with_flags_as_letters(const char* utf8) {
    std::string out;
    for (const char* p = utf8; *p; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (is_regional_indicator(c))
            out += static_cast<char>('A' + (c - FIRST_REGIONAL_INDICATOR));
        else
            out.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
    }
    return out;
}

}  // namespace

void set_print_text(PangoLayout* layout, std::string_view utf8) {
    gchar* normalized = g_utf8_normalize(utf8.data(), static_cast<gssize>(utf8.size()), G_NORMALIZE_NFC);
    if (!normalized) {  // not UTF-8; the writers only pass text cleaned for printing
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
        return;
    }
    const std::string drawn = with_flags_as_letters(normalized);
    g_free(normalized);
    const char* composed = drawn.c_str();
    pango_layout_set_text(layout, composed, -1);
    PangoAttrList* attributes = pango_attr_list_new();
    if (const char* language = han_language(composed))
        pango_attr_list_insert(attributes, pango_attr_language_new(pango_language_from_string(language)));
    add_letter_ligatures_off(attributes, composed);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
}

std::string composed_print_text(std::string_view utf8) {
    gchar* normalized = g_utf8_normalize(utf8.data(), static_cast<gssize>(utf8.size()), G_NORMALIZE_NFC);
    if (!normalized) return std::string(utf8);
    std::string composed(normalized);
    g_free(normalized);
    return composed;
}

// Each regional indicator (four bytes) is one letter (one byte) in the layout; every other
// character is the same in both.
std::size_t composed_offset(std::string_view composed, std::size_t layout_offset) {
    std::size_t in_layout = 0, in_composed = 0;
    while (in_layout < layout_offset && in_composed < composed.size()) {
        const char* p = composed.data() + in_composed;
        const auto length = static_cast<std::size_t>(g_utf8_next_char(p) - p);
        in_layout += is_regional_indicator(g_utf8_get_char(p)) ? 1 : length;
        in_composed += length;
    }
    return in_composed;
}

}  // namespace proviantor::layout
