// A printout loses nothing: rows taller than a page go on across pages, every food is printed
// and counted, and names outside the standard fonts' characters print as they are written.

#include "model/state_file.h"
#include "pdf_tools.h"
#include "print/documents.h"
#include "print/page_flow.h"
#include "print/paragraph.h"
#include "print/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace proviantor;
using namespace proviantor::test_support;
namespace fs = std::filesystem;

// Adds a custom food with one unit in stock but does not select it, so each food prints exactly
// one quantity in "Stk".
FoodItem stocked_food(PlanState& state, const std::string& id, const std::string& name) {
    FoodItem item{id, name, "Getreide & Beilagen", std::nullopt, "Stk", Num::whole(100), Num::whole(1), std::nullopt, true};
    state.add_custom_item(item);
    state.set_stock(id, Num::whole(1));
    return item;
}

// Counts matches that do not overlap, because each search resumes after the end of the last match:
// "aaaa" holds "aa" twice, not three times.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(WholePrintout, ARowTallerThanAPageAndEveryLaterRowArePrintedAndCounted) {
    TempHome home;
    PlanState state = default_state();
    // A name of 10,000 characters in numbered words, among short names before and after it.
    std::string long_name;
    // Each numbered word is nine characters ("Wort0000 "). After 1111 words the name has 9999
    // characters, so word 1111 is appended (10008) and the resize cuts it to a single "W".
    for (int word = 0; long_name.size() < 10000; ++word) {
        char text[16];
        std::snprintf(text, sizeof text, "Wort%04d ", word);
        long_name += text;
    }
    long_name.resize(10000);
    std::vector<FoodItem> items;
    for (int i = 0; i < 60; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Vorrat %03d", i);
        // The long name goes in just before "Vorrat 003", which gives 61 foods with the tall row
        // fourth and 57 short rows after it.
        if (i == 3) items.push_back(stocked_food(state, "custom_long", long_name));
        items.push_back(stocked_food(state, "custom_" + std::to_string(i), name));
    }

    const fs::path pdf = build_stock_list_pdf(state, items);
    const std::string text = pdf_text(pdf);
    EXPECT_EQ(qpdf_check(pdf), 0);
    EXPECT_GE(pdf_page_count(pdf), 6);
    EXPECT_NE(text.find("61 Artikel"), std::string::npos);
    // Every food prints its stock with the unit "Stk" beside it, so 61 matches means no row was
    // dropped or printed twice, even though the long name spans several pages.
    EXPECT_EQ(occurrences(text, " Stk"), 61u) << "one quantity per food";
    for (int i = 0; i < 60; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Vorrat %03d", i);
        EXPECT_EQ(occurrences(text, name), 1u) << name;
    }
    // Every word of the long name, in order (the quantity stands beside one of its lines).
    std::size_t at = 0;
    // find returns npos for the last word, and min clamps it to the name's end. Each search starts
    // where the previous word was found, so the words must appear in their typed order.
    for (std::size_t start = 0; start < long_name.size();) {
        const std::size_t end = std::min(long_name.find(' ', start), long_name.size());
        const std::string word = long_name.substr(start, end - start);
        at = text.find(word, at);
        ASSERT_NE(at, std::string::npos) << "lost from the long name: " << word;
        start = end + 1;
    }
}

TEST(WholePrintout, NothingIsDrawnBelowTheFootOfAPage) {
    layout::PdfDocument document;
    const auto geometry = layout::a4_portrait({layout::mm(16), layout::mm(16), layout::mm(6), layout::mm(16)});
    layout::ParagraphStyle style = layout::paragraph_style(layout::FontFace::Regular, 14);
    style.leading = 18;
    std::string tall;
    // 2500 words at 14 points with 18-point leading make a cell far taller than one A4 frame, so
    // it must continue onto further pages.
    for (int i = 0; i < 2500; ++i) tall += "Zeile ";
    std::vector<layout::TableRow> rows;
    for (const std::string& name : {std::string("kurz"), tall, std::string("danach")}) {
        layout::TableRow row;
        layout::CellStyle cell;
        // The padding is 9 points above and below, and the leading is 18, so both the cell padding
        // and the line spacing count against the page foot.
        cell.padding.top = cell.padding.bottom = 9;
        row.cells.push_back({{}, cell});
        row.cells.back().content.push_back(std::make_unique<layout::Paragraph>(name, style));
        rows.push_back(std::move(row));
    }
    layout::Story story;
    story.push_back(std::make_unique<layout::Table>(std::vector<double>{layout::mm(120)}, std::move(rows)));
    const auto placements = layout::lay_out(document, geometry, std::move(story));

    // This is the lowest point the frame may draw to. Each placement's bottom edge must stay at or
    // above it, and the 1e-6 allows for floating-point rounding.
    const double foot = geometry.height - geometry.margins.bottom - geometry.frame_padding;
    EXPECT_GE(document.page_count(), 3);
    for (const auto& placement : placements) EXPECT_LE(placement.top + placement.size.height, foot + 1e-6);
}

TEST(WholePrintout, NamesOutsideTheStandardFontsPrintAsWritten) {
    TempHome home;
    PlanState state = default_state();
    std::vector<FoodItem> items{stocked_food(state, "custom_1", "Łosoś Şalgam ğ ı"),
                                stocked_food(state, "custom_2", "Käse “fein” – 5 €"),
                                stocked_food(state, "custom_3", "Reis 日本 🍞")};

    const fs::path pdf = build_stock_list_pdf(state, items);
    const std::string text = pdf_text(pdf);
    EXPECT_EQ(qpdf_check(pdf), 0);
    EXPECT_NE(text.find("Łosoś Şalgam ğ ı"), std::string::npos) << text;
    EXPECT_NE(text.find("Käse “fein” – 5 €"), std::string::npos);
    EXPECT_NE(text.find("Reis 日本 🍞"), std::string::npos) << text;

    // Such a document is written in the system's fonts throughout, each embedded as a subset.
    const std::vector<PdfFont> fonts = pdf_fonts(pdf);
    // An empty font list would pass the loop below without checking anything, so it must fail
    // here.
    EXPECT_FALSE(fonts.empty());
    for (const PdfFont& font : fonts) EXPECT_TRUE(font.embedded) << font.name;

    // Its document information as well: the title and the program.
    const std::string info = run_tool("pdfinfo '" + pdf.string() + "'").output;
    // Finds the first pdfinfo line that starts with "Name:" and returns its value after the
    // padding spaces that pdfinfo uses to line values up. It returns an empty text when no such
    // line exists.
    auto field = [&](const std::string& name) {
        for (const std::string& line : text_lines(info))
            if (line.rfind(name + ":", 0) == 0) return line.substr(line.find_first_not_of(' ', name.size() + 1));
        return std::string();
    };
    EXPECT_EQ(field("Title"), "Vorräte") << info;
    EXPECT_EQ(field("Creator"), "Proviantor");
}

}  // namespace
