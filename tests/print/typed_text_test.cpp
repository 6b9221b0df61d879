// What is printed is what was typed, on each of the three printed lists: the text layer reads
// every name back in its logical order (pdftotext in reading and in content order), with its
// pointing marks, emoji sequences and the characters that no font has; separators print as
// blanks, control characters and soft hyphens leave nothing.

#include "model/state_file.h"
#include "pdf_tools.h"
#include "print/documents.h"
#include "print/paragraph.h"
#include "print/plan_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace proviantor;
using namespace proviantor::test_support;
namespace fs = std::filesystem;

struct Typed {
    const char* what;
    std::string name;       // as typed
    std::string read_back;  // as the text layer gives it
};

const std::vector<Typed> TYPED_NAMES = {
    {"letters a ligature would join", "Fa. Müller & Söhne Nr. 12 office", "Fa. Müller & Söhne Nr. 12 office"},
    {"Hebrew and a number inside Latin", "Milch חלב 2 Liter", "Milch חלב 2 Liter"},
    {"Hebrew before a number", "חלב 66", "חלב 66"},
    {"pointed Hebrew", "לֶחֶם", "לֶחֶם"},
    {"vocalised Arabic", "خُبْز", "خُبْز"},
    {"Chinese", "大米", "大米"},
    {"characters no font has", "Reis \U00020000 fein \uE000 x \u0378", "Reis \U00020000 fein \uE000 x \u0378"},
    {"line and paragraph separators", "Tee\u2028Kanne\u2029Deckel", "Tee Kanne Deckel"},
    {"control characters", "Brot\x01\x07\x1b\x7f\u0085\r alt", "Brot alt"},
    {"soft hyphens", "Weiß\u00ADkohl\u00ADsuppe", "Weißkohlsuppe"},
    {"emoji family", "Familie 👨‍👩‍👧", "Familie 👨‍👩‍👧"},
    {"flag", "Flagge 🇩🇪", "Flagge 🇩🇪"},
};

FoodItem ticked_typed_food(PlanState& state, const std::string& id, const std::string& name) {
    FoodItem item{id, name, "Getreide & Beilagen", std::nullopt, "Stk", Num::whole(100), Num::whole(1),
                  std::nullopt, true};
    state.add_custom_item(item);
    state.set_stock(id, Num::whole(3));
    state.set_selected(id, true);
    return item;
}

struct TypedList {
    const char* name;
    fs::path pdf;
};

// The shopping list, the stock list and the eat-first plan of the same foods.
std::vector<TypedList> typed_in_three_lists(PlanState& state, const std::vector<FoodItem>& items) {
    return {{"shopping list", build_shopping_list_pdf(state, items)},
            {"stock list", build_stock_list_pdf(state, items)},
            {"eat-first plan", build_plan_pdf(state, std::chrono::year_month_day{std::chrono::year{2025} / 3 / 7})}};
}

// The line of the text that holds `wanted`; empty when none does.
std::string typed_line_with(const std::string& text, const std::string& wanted) {
    for (const std::string& line : text_lines(text))
        if (line.find(wanted) != std::string::npos) return line;
    return "";
}

TEST(TypedText, EveryListReadsEveryNameBackAsTyped) {
    TempHome home;
    PlanState state = default_state();
    std::vector<FoodItem> items;
    for (std::size_t i = 0; i < TYPED_NAMES.size(); ++i)
        items.push_back(ticked_typed_food(state, "custom_" + std::to_string(i), TYPED_NAMES[i].name));
    for (const TypedList& list : typed_in_three_lists(state, items)) {
        SCOPED_TRACE(list.name);
        for (const std::string order : {"", "-raw"}) {
            SCOPED_TRACE("pdftotext " + order);
            const std::string text = comparable(pdf_text_in_order(list.pdf, order));
            for (const Typed& typed : TYPED_NAMES) {
                const std::string line = typed_line_with(text, typed.read_back);
                EXPECT_NE(line, "") << typed.what << "\n" << text;
                EXPECT_EQ(line.find('?'), std::string::npos) << typed.what << ": " << line;
                EXPECT_EQ(line.find("\uFFFD"), std::string::npos) << typed.what << ": " << line;
            }
        }
        EXPECT_EQ(pdf_warnings(list.pdf), "");
        EXPECT_EQ(qpdf_check(list.pdf), 0);
        for (const PdfFont& font : pdf_fonts(list.pdf))
            EXPECT_TRUE(font.embedded && font.subset && font.to_unicode) << font.name;
    }
}

// In the standard fonts: separators print as blanks, control characters leave nothing (they
// printed "?"), a soft hyphen is invisible (Helvetica drew it as a hyphen).
TEST(TypedText, TheStandardFontsLeaveOutWhatDrawsNothing) {
    TempHome home;
    PlanState state = default_state();
    const std::vector<FoodItem> items = {ticked_typed_food(state, "a", "Weiß\u00ADkohl\u00ADsuppe"),
                                         ticked_typed_food(state, "b", "Tee\u2028Kanne\u2029Deckel"),
                                         ticked_typed_food(state, "c", "Brot\x01\x07\x1b\x7f\u0085\r alt")};
    for (const TypedList& list : typed_in_three_lists(state, items)) {
        SCOPED_TRACE(list.name);
        for (const PdfFont& font : pdf_fonts(list.pdf)) EXPECT_FALSE(font.embedded) << font.name;
        const std::string text = pdf_text_in_order(list.pdf, "-raw");
        for (const char* read_back : {"Weißkohlsuppe", "Tee Kanne Deckel", "Brot alt"})
            EXPECT_NE(typed_line_with(text, read_back), "") << read_back << "\n" << text;
        EXPECT_EQ(text.find('?'), std::string::npos) << text;
    }
}

// A word with soft hyphens that does not fit its line breaks at one of them and shows a hyphen
// there, in both fonts; the lines keep the width and, without the hyphens, the word.
TEST(TypedText, ALineBreaksAtASoftHyphenWithAHyphen) {
    const std::string word = "Weiß\u00ADkohl\u00ADsuppe\u00ADmit\u00ADSpeck\u00ADund\u00ADKümmel";
    for (layout::TextFonts fonts : {layout::TextFonts::Standard, layout::TextFonts::Shaped}) {
        SCOPED_TRACE(fonts == layout::TextFonts::Standard ? "standard fonts" : "shaped");
        layout::PdfDocument document(fonts);
        layout::Paragraph paragraph("Suppe " + word, layout::paragraph_style(layout::FontFace::Regular, 14));
        paragraph.wrap(document, 120);
        const auto& lines = paragraph.lines();
        ASSERT_GE(lines.size(), 2u);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string text = lines[i].text;
            EXPECT_LE(lines[i].width, 120 + 1e-6) << text;
            if (i + 1 < lines.size()) {
                ASSERT_EQ(text.back(), '-') << text;
                text.pop_back();
            }
            joined += text;
        }
        std::string expected = "Suppe " + word;
        for (std::size_t at; (at = expected.find("\u00AD")) != std::string::npos;) expected.erase(at, 2);
        for (std::size_t at; (at = joined.find("\u00AD")) != std::string::npos;) joined.erase(at, 2);
        EXPECT_EQ(joined, expected);
        EXPECT_EQ(lines.front().text, "Suppe Weiß\u00ADkohl-") << "the first line filled up to a soft hyphen";
    }
}

// Lines of a right-to-left name that wraps stand at the right edge of the name's column.
TEST(TypedText, AWrappedRightToLeftNameStandsAtTheRightEdge) {
    TempHome home;
    PlanState state = default_state();
    std::string hebrew, latin;
    for (int i = 0; i < 7; ++i) hebrew += "מצות שמורה ";
    for (int i = 0; i < 8; ++i) latin += "Matzot Schmura ";
    const std::vector<FoodItem> items = {ticked_typed_food(state, "he", trimmed(hebrew)),
                                         ticked_typed_food(state, "la", trimmed(latin) + " 大米")};
    for (const TypedList& list : typed_in_three_lists(state, items)) {
        SCOPED_TRACE(list.name);
        // pdftotext -bbox-layout gives each line's box: the right ends of the Hebrew name's lines agree,
        // their left ends do not; the Latin name's lines start together.
        const ToolResult boxes = run_tool(std::string(PDFTOTEXT_PROGRAM) + " -bbox-layout \"" + list.pdf.string() + "\" -");
        ASSERT_EQ(boxes.exit_code, 0);
        std::vector<std::pair<double, double>> hebrew_lines, latin_lines;
        std::size_t at = 0;
        while ((at = boxes.output.find("<line xMin=\"", at)) != std::string::npos) {
            const double left = std::stod(boxes.output.substr(at + 12));
            const std::size_t right_at = boxes.output.find("xMax=\"", at);
            const double right = std::stod(boxes.output.substr(right_at + 6));
            const std::size_t end = boxes.output.find("</line>", at);
            const std::string words = boxes.output.substr(at, end - at);
            if (words.find("מ") != std::string::npos) hebrew_lines.emplace_back(left, right);
            if (words.find("Matzot") != std::string::npos) latin_lines.emplace_back(left, right);
            at = end;
        }
        ASSERT_GE(hebrew_lines.size(), 2u);
        ASSERT_GE(latin_lines.size(), 2u);
        EXPECT_NEAR(hebrew_lines[0].second, hebrew_lines.back().second, 1.0);
        EXPECT_GT(hebrew_lines.back().first - hebrew_lines[0].first, 20.0) << "the short line is indented";
        EXPECT_NEAR(latin_lines[0].first, latin_lines.back().first, 1.0);
    }
}

}  // namespace
