// Names in many scripts print as typed: the text layer holds them in their logical order, every
// glyph comes from a font that has it (the page that poppler draws from the PDF is the page that
// Pango draws by itself), the tools find nothing to warn about, and long names break where their
// script allows.

#include "model/state_file.h"
#include "pdf_tools.h"
#include "print/documents.h"
#include "print/page_canvas.h"
#include "print/paragraph.h"
#include "print/print_fonts.h"

#include <cairo.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace proviantor;
using namespace proviantor::layout;
using namespace proviantor::test_support;
namespace fs = std::filesystem;

struct ScriptName {
    const char* script;
    const char* name;
};

const std::vector<ScriptName> NAMES = {
    {"Latin with Turkish, Polish and Vietnamese letters", "Şalgam ğ ı İ Łosoś żurek Phở bò"},
    {"Greek", "Ελληνικό μέλι θυμαριού"},
    {"Cyrillic", "Молоко сгущённое"},
    {"Hebrew", "מצות שמורה"},
    {"Arabic", "أحمر عدس"},
    {"Persian", "برنج ایرانی"},
    {"Devanagari", "दाल मखनी"},
    {"Thai", "ข้าวหอมมะลิ"},
    {"Chinese", "大米 绿茶"},
    {"Japanese", "味噌汁 おにぎり"},
    {"Korean", "김치 라면"},
    {"Emoji", "Notfallkekse 🍪🥫"},
    {"Combining marks", "Cafe\u0301 Zu\u0308rich n\u0303"},
};

// Whether a line of pdftotext's layout text is the name, alone or followed by the amount.
bool has_line_of(const std::string& text, const std::string& name) {
    const std::string wanted = comparable(name);
    for (const std::string& line : text_lines(comparable(text))) {
        const std::string t = trimmed(line);
        if (t == wanted || t.rfind(wanted + "  ", 0) == 0) return true;
    }
    return false;
}

FoodItem food_with_stock(PlanState& state, const std::string& id, const std::string& name) {
    FoodItem item{id, name, "Getreide & Beilagen", std::nullopt, "Stk", Num::whole(100), Num::whole(1),
                  std::nullopt, true};
    state.add_custom_item(item);
    state.set_stock(id, Num::whole(3));
    return item;
}

void expect_sound_file_with_names(const fs::path& pdf, const std::vector<ScriptName>& names) {
    const std::string text = pdf_text(pdf);
    for (const ScriptName& n : names) EXPECT_TRUE(has_line_of(text, n.name)) << n.script << "\n" << text;
    EXPECT_EQ(pdf_warnings(pdf), "");
    EXPECT_EQ(qpdf_check(pdf), 0);
    const std::vector<PdfFont> fonts = pdf_fonts(pdf);
    EXPECT_FALSE(fonts.empty());
    for (const PdfFont& font : fonts) {
        EXPECT_TRUE(font.embedded && font.subset && font.to_unicode) << font.name;
    }
}

TEST(PrintedScripts, AListOfEveryScriptKeepsEachNameInTheTextLayer) {
    TempHome home;
    PlanState state = default_state();
    std::vector<FoodItem> items;
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        items.push_back(food_with_stock(state, "custom_" + std::to_string(i), NAMES[i].name));
    const fs::path pdf = build_stock_list_pdf(state, items);
    expect_sound_file_with_names(pdf, NAMES);
    EXPECT_NE(pdf_text(pdf).find("13 Artikel"), std::string::npos);
}

TEST(PrintedScripts, EachScriptAloneKeepsItsNameInTheTextLayer) {
    for (const ScriptName& n : NAMES) {
        SCOPED_TRACE(n.script);
        TempHome home;
        PlanState state = default_state();
        const fs::path pdf = build_stock_list_pdf(state, {food_with_stock(state, "custom_1", n.name)});
        expect_sound_file_with_names(pdf, {n});
    }
}

TEST(PrintedScripts, FontsAreSubsetSoAChineseNameStaysSmall) {
    TempHome home;
    PlanState state = default_state();
    const fs::path pdf = build_stock_list_pdf(state, {food_with_stock(state, "custom_1", "大米")});
    EXPECT_LT(fs::file_size(pdf), 100u * 1024u);
}

// U+20000 and U+E000 are in no installed font, U+0378 is not assigned to any character.
TEST(PrintedScripts, ACharacterNoFontHasPrintsAsABoxAndStaysInTheTextLayer) {
    TempHome home;
    PlanState state = default_state();
    const std::string name = "Reis \U00020000 fein \uE000 x \u0378";
    const fs::path pdf = build_stock_list_pdf(state, {food_with_stock(state, "custom_1", name)});
    for (const std::string order : {"", "-raw"}) {
        const std::string text = comparable(pdf_text_in_order(pdf, order));
        EXPECT_NE(text.find(name), std::string::npos) << order << "\n" << text;
        EXPECT_EQ(text.find("\uFFFD"), std::string::npos) << order;
        EXPECT_EQ(text.find("20000"), std::string::npos) << "the box's digits are no text";
    }
    EXPECT_EQ(pdf_warnings(pdf), "");
    EXPECT_EQ(qpdf_check(pdf), 0);
}
// A page of grey values, 0 white to 255 black.
struct Ink {
    int width = 0, height = 0;
    std::vector<int> values;
    int at(int x, int y) const { return values[static_cast<std::size_t>(y * width + x)]; }
};

Ink ink_of(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Ink ink{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {}};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, data + y * stride + 4 * x, sizeof pixel);
            const int grey = static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
            ink.values.push_back(255 - grey);
        }
    }
    return ink;
}

constexpr double DPI = 144;
constexpr double PAGE_WIDTH = 420;
constexpr double LEFT = 12;
constexpr double SIZE = 14;
constexpr double LINE_STEP = 26;

double baseline(std::size_t line) { return 24 + LINE_STEP * static_cast<double>(line); }
double page_height(std::size_t lines) { return baseline(lines); }

// The page as poppler draws it from the PDF file, through cairo as well.
Ink poppler_page(const fs::path& pdf, const fs::path& folder) {
    const fs::path image = folder / "page";
    const ToolResult result = run_tool(std::string(PDFTOCAIRO_PROGRAM) + " -png -singlefile -r " +
                                       std::to_string(static_cast<int>(DPI)) + " \"" + pdf.string() + "\" \"" +
                                       image.string() + "\"");
    if (result.exit_code != 0) throw std::runtime_error("pdftocairo failed");
    cairo_surface_t* surface = cairo_image_surface_create_from_png((image.string() + ".png").c_str());
    Ink ink = ink_of(surface);
    cairo_surface_destroy(surface);
    return ink;
}

// The same lines as Pango draws them by itself, in the print fonts; with `font_ligatures` with
// every ligature that the fonts apply by default.
Ink pango_page(const std::vector<std::string>& lines, int width, int height, bool font_ligatures = false) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, DPI / 72, DPI / 72);
    cairo_set_source_rgb(cr, 0, 0, 0);
    PangoContext* context = new_print_context(PANGO_DIRECTION_LTR);
    PangoFontDescription* font = new_print_font(FontFace::Regular, SIZE);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_font_description(layout, font);
        if (font_ligatures)
            pango_layout_set_text(layout, lines[i].c_str(), -1);
        else
            set_print_text(layout, lines[i]);
        cairo_move_to(cr, LEFT, baseline(i));
        pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(layout, 0));
        g_object_unref(layout);
    }
    pango_font_description_free(font);
    g_object_unref(context);
    cairo_destroy(cr);
    Ink ink = ink_of(surface);
    cairo_surface_destroy(surface);
    return ink;
}

// Pixels of either page whose ink no pixel of the other page within one pixel matches (rasters
// of the same outlines differ by less than that at the edges of a glyph).
int unmatched_pixels(const Ink& a, const Ink& b) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    constexpr int TOLERANCE = 96;
    int unmatched = 0;
    for (const auto& [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        for (int y = 0; y < from->height; ++y) {
            for (int x = 0; x < from->width; ++x) {
                bool matched = false;
                for (int dy = -1; dy <= 1 && !matched; ++dy) {
                    for (int dx = -1; dx <= 1 && !matched; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= to->width || ny >= to->height) continue;
                        matched = std::abs(from->at(x, y) - to->at(nx, ny)) <= TOLERANCE;
                    }
                }
                unmatched += matched ? 0 : 1;
            }
        }
    }
    return unmatched;
}

// A PDF of the lines, one below the other, drawn by the writer of shaped text.
fs::path shaped_pdf(const std::vector<std::string>& lines, const fs::path& folder) {
    PdfDocument document(TextFonts::Shaped);
    PageCanvas canvas(document, document.add_page(PAGE_WIDTH, page_height(lines.size())), page_height(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i)
        canvas.text(LEFT, baseline(i), FontFace::Regular, SIZE, Color{}, lines[i]);
    const fs::path pdf = folder / "lines.pdf";
    std::ofstream(pdf, std::ios::binary) << document.to_bytes();
    return pdf;
}

TEST(ShapedGlyphs, ThePdfShowsWhatPangoDrawsForEveryScriptTogetherAndAlone) {
    TempHome home;
    std::vector<std::string> all;
    for (const ScriptName& n : NAMES) all.push_back(n.name);
    all.push_back("Matze מצות שמורה 2 Stück");  // both directions in one line
    std::vector<std::vector<std::string>> pages{all};
    for (const std::string& name : all) pages.push_back({name});

    for (const auto& lines : pages) {
        SCOPED_TRACE(lines.size() == 1 ? lines.front() : "all names");
        const Ink printed = poppler_page(shaped_pdf(lines, home.path()), home.path());
        EXPECT_EQ(unmatched_pixels(printed, pango_page(lines, printed.width, printed.height)), 0);
    }

    // The comparison sees one lost letter.
    const Ink printed = poppler_page(shaped_pdf({"Молоко сгущённое"}, home.path()), home.path());
    EXPECT_GT(unmatched_pixels(printed, pango_page({"Молоко сгущённо"}, printed.width, printed.height)), 20);
}

// Helvetica's twin joins "Nr." into "№" and "ffi" into one glyph by default; the page draws the
// letters as typed, in Latin, Greek and Cyrillic runs of a line of any script.
TEST(ShapedGlyphs, LettersAreDrawnAsTypedWithoutLigatures) {
    TempHome home;
    const std::vector<std::string> lines = {"Fa. Müller & Söhne Nr. 12", "office Straße Nr. 7",
                                            "Ελληνικό Nr. 3 Молоко"};
    const Ink printed = poppler_page(shaped_pdf(lines, home.path()), home.path());
    EXPECT_EQ(unmatched_pixels(printed, pango_page(lines, printed.width, printed.height)), 0);
    EXPECT_GT(unmatched_pixels(printed, pango_page(lines, printed.width, printed.height, true)), 20)
        << "the fonts have these ligatures, so the comparison above can fail";
}

// The fonts without colour have no flags: a flag is drawn as its region's letters, and the text
// layer keeps the flag, as it keeps an emoji sequence whole.
TEST(ShapedGlyphs, AFlagIsDrawnAsItsRegionsLettersAndReadsBackAsTheFlag) {
    TempHome home;
    const fs::path pdf = shaped_pdf({"Flagge \U0001F1E9\U0001F1EA Familie 👨‍👩‍👧"}, home.path());
    const Ink printed = poppler_page(pdf, home.path());
    EXPECT_EQ(unmatched_pixels(printed, pango_page({"Flagge DE Familie 👨‍👩‍👧"}, printed.width, printed.height)), 0);
    for (const std::string order : {"", "-raw"})
        EXPECT_NE(comparable(pdf_text_in_order(pdf, order)).find("Flagge \U0001F1E9\U0001F1EA Familie 👨‍👩‍👧"),
                  std::string::npos)
            << pdf_text_in_order(pdf, order);
}

std::string without_blanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

TEST(ShapedLines, LongNamesBreakWhereTheirScriptAllowsAndNeverInsideACharacter) {
    struct Case {
        const char* script;
        std::string text;
        double width;
    };
    std::string thai, chinese, devanagari, accents;
    for (int i = 0; i < 6; ++i) thai += "ข้าวหอมมะลิ";
    for (int i = 0; i < 6; ++i) chinese += "大米绿茶味噌";
    for (int i = 0; i < 6; ++i) devanagari += "दाल मखनी ";
    for (int i = 0; i < 8; ++i) accents += "Cafe\u0301Zu\u0308rich";
    const std::vector<Case> cases = {{"Thai", thai, 120}, {"Chinese", chinese, 100},
                                     {"Devanagari", trimmed(devanagari), 90}, {"combining marks", accents, 70}};
    PdfDocument document(TextFonts::Shaped);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Paragraph paragraph(c.text, paragraph_style(FontFace::Regular, 14));
        paragraph.wrap(document, c.width);
        const auto& lines = paragraph.lines();
        ASSERT_GT(lines.size(), 2u);
        std::string joined;
        for (const auto& line : lines) {
            EXPECT_LE(line.width, c.width + 1e-6) << line.text;
            EXPECT_NEAR(line.width, document.text_width(FontFace::Regular, 14, line.text), 1e-6);
            EXPECT_FALSE(g_unichar_ismark(g_utf8_get_char(line.text.c_str())))
                << "a line begins with a mark: " << line.text;
            joined += line.text;
        }
        EXPECT_EQ(without_blanks(joined), without_blanks(comparable(c.text)));
    }
}

// Every line of a wrapped paragraph runs in the paragraph's direction, also one that begins with
// a word of the other direction.
TEST(ShapedLines, WrappedLinesRunInTheDirectionOfTheirParagraph) {
    PdfDocument document(TextFonts::Shaped);
    const std::string hebrew = "מצות שמורה Matzot מצות Matzot שמורה Matzot מצות שמורה Matzot";
    const std::string latin = "Matzot מצות Matzot שמורה Matzot מצות Matzot שמורה Matzot מצות";
    for (const auto& [text, direction] : {std::pair{hebrew, TextDirection::RightToLeft},
                                          std::pair{latin, TextDirection::LeftToRight}}) {
        SCOPED_TRACE(text);
        Paragraph paragraph(text, paragraph_style(FontFace::Regular, 14));
        paragraph.wrap(document, 90);
        ASSERT_GT(paragraph.lines().size(), 2u);
        for (const auto& line : paragraph.lines()) EXPECT_EQ(line.direction, direction) << line.text;
    }
}

}  // namespace
