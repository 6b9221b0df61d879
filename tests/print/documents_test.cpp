/*
 * Builds shopping-list and stock-list PDFs from plan states and reads them back with tools.
 * pdf_text gives the printed lines and pdftohtml's XML gives the fonts, while pdf_fonts,
 * rectangles_per_page, pdf_page_count and qpdf_check cover the rest. Every fixture test runs in
 * PrintedLists, whose TempHome gives a fresh home and the fixed clock of 07.03.2025 09:14:05, so
 * dates, file names and STATE_DIR are known in advance. The helpers pick foods in all-foods order
 * and find a food's printed line by its name, so an amount can be checked at the line's end.
 */
#include "print/documents.h"

#include "model/calculations.h"
#include "model/catalogue.h"
#include "model/state_file.h"
#include "pdf_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace proviantor;
using namespace proviantor::test_support;
namespace fs = std::filesystem;

// A household of one man and one woman of 26-50 years, four weeks, rounding on.
PlanState two_person_state() {
    // Only the two adults of 26-50 are set; every other household count stays as default_state has
    // it.
    PlanState state = default_state();
    state.set_household_count("erw_m2650", 1);
    state.set_household_count("erw_w2650", 1);
    state.set_weeks(4);
    state.set_round_qty(true);
    return state;
}

// The foods of the given ids, in all-foods order.
std::vector<FoodItem> foods(const PlanState& state, const std::set<std::string>& ids) {
    // The result follows all_items, not the set's order, so a list's rows come in catalogue order.
    // Ids that name no food are left out without notice.
    std::vector<FoodItem> chosen;
    for (const FoodItem& item : all_items(state)) {
        if (ids.count(item.id)) chosen.push_back(item);
    }
    return chosen;
}

FoodItem custom_food(const std::string& id, const std::string& name, const std::string& category) {
    return FoodItem{id, name, category, std::nullopt, "Stk", Num::whole(100), Num::whole(1), std::nullopt, true};
}

// The text of the line that names the food, without the blanks around it.
std::string line_of(const std::string& text, const std::string& name) {
    // A line counts only when the name is followed by a space or is the whole line, so "Reis" does
    // not match a longer name that merely begins with it.
    for (const std::string& line : text_lines(text)) {
        const std::string t = trimmed(line);
        if (t.rfind(name + " ", 0) == 0 || t == name) return t;
    }
    // The placeholder text never ends with an amount, so a missing line fails the ends_with checks
    // and shows in the message.
    return "(no line for " + name + ")";
}

bool ends_with(const std::string& text, const std::string& end) {
    // The size check comes first; without it, the unsigned subtraction would wrap around for a
    // short text.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool is_category(const std::string& line) {
    // A line is a heading only when, trimmed, it equals one of CATEGORIES exactly; a food row that
    // contains a category's name does not count.
    return std::find(CATEGORIES.begin(), CATEGORIES.end(), trimmed(line)) != CATEGORIES.end();
}

class PrintedLists : public ::testing::Test {
protected:
    // home is declared before state, so the home folder, time zone and clock are set before
    // two_person_state runs, and they are undone only after the state is gone.
    TempHome home;
    PlanState state = two_person_state();
};

TEST_F(PrintedLists, ShoppingListHasHeaderCategoriesInOrderAndAmounts) {
    // The stock covers the whole need, so the amount to buy prints as 0 kg.
    state.set_stock("reis", Num::whole(100000));     // more than needed: 0 to buy
    // An amount fixed by hand still goes through print rounding: 1200 g, shown in kg, prints as
    // 1.5 kg.
    state.set_shop_qty("mehl", Num::real(1200.0));   // fixed by hand: rounded up in print
    state.set_shop_qty_manual("mehl");
    const auto items = foods(state, {"nudeln", "reis", "mehl", "gries", "weisse_bohnen", "thunfisch", "walnuesse"});

    const fs::path pdf = build_shopping_list_pdf(state, items);
    const std::string text = pdf_text(pdf);

    EXPECT_NE(text.find("Einkaufsliste"), std::string::npos);
    EXPECT_NE(text.find("07.03.2025"), std::string::npos);
    EXPECT_NE(text.find("2 Personen · 4 Wochen"), std::string::npos);
    EXPECT_NE(text.find("Erstellt mit dem Proviantor · Mengen sind Richtwerte"), std::string::npos);

    // 2852 g needed, rounded up, prints as 3 kg, the same step as in the units test.
    EXPECT_TRUE(ends_with(line_of(text, "Nudeln"), " 3 kg")) << line_of(text, "Nudeln");  // 2852 g needed
    EXPECT_TRUE(ends_with(line_of(text, "Reis"), " 0 kg")) << line_of(text, "Reis");
    EXPECT_TRUE(ends_with(line_of(text, "Mehl"), " 1.5 kg")) << line_of(text, "Mehl");
    EXPECT_NE(text.find("Grieß"), std::string::npos);
    EXPECT_NE(text.find("Weiße Bohnen"), std::string::npos);
    EXPECT_NE(text.find("Walnüsse"), std::string::npos);

    const std::vector<std::string> order = {"Getreide & Beilagen", "Hülsenfrüchte", "Konserven – Fisch & Fleisch",
                                            "Nüsse & Trockenfrüchte"};
    // Each heading must be found after the one before. Starting at 0 also requires the first
    // heading to come after the document's start.
    std::size_t previous = 0;
    for (const std::string& category : order) {
        const std::size_t at = text.find(category);
        ASSERT_NE(at, std::string::npos) << category;
        EXPECT_GT(at, previous) << category;
        previous = at;
    }
    EXPECT_EQ(text.find("Getränke"), std::string::npos) << "a category without printed food has no heading";
}

TEST_F(PrintedLists, ShoppingListHeaderNamesPersonsAndWeeksAsWholeNumbers) {
    struct Case {
        int men, women, weeks;
        const char* line;
    };
    // The counts are the sum of both adults, 1 + 0 and 3 + 2, printed without decimals. The word
    // stays plural even for one.
    for (const Case& c : {Case{1, 0, 1, "1 Personen · 1 Wochen"}, Case{3, 2, 12, "5 Personen · 12 Wochen"}}) {
        state.set_household_count("erw_m2650", c.men);
        state.set_household_count("erw_w2650", c.women);
        state.set_weeks(c.weeks);
        const std::string text = pdf_text(build_shopping_list_pdf(state, foods(state, {"nudeln"})));
        EXPECT_NE(text.find(c.line), std::string::npos) << c.line << "\n" << text;
    }
}

TEST_F(PrintedLists, StockListPrintsStockInDisplayUnits) {
    struct Case {
        bool round;
        double grams;
        const char* unit_pref;
        const char* printed;
    };
    // The order matters: the first two cases show kg, and once "g" is stored it is never cleared,
    // so it holds for the last two. Rounding turns 2300 g into 2.5 kg and 230 g into 250 g.
    for (const Case& c : {Case{true, 2300, "", " 2.5 kg"}, Case{false, 2300, "", " 2.3 kg"},
                          Case{true, 230, "g", " 250 g"}, Case{false, 230, "g", " 230 g"}}) {
        SCOPED_TRACE(c.printed);
        state.set_round_qty(c.round);
        state.set_stock("nudeln", Num::whole(c.grams));
        if (*c.unit_pref) state.set_unit_pref("nudeln", c.unit_pref);
        state.set_stock("olivenoel", Num::whole(750));
        state.set_stock("sardinen", Num::real(125.0));
        std::vector<FoodItem> stocked;
        // Only foods with stock above 0 are printed; the three set here give "3 Artikel".
        for (const FoodItem& item : all_items(state)) {
            if (item_stock(state, item).value > 0) stocked.push_back(item);
        }

        const std::string text = pdf_text(build_stock_list_pdf(state, stocked));
        EXPECT_NE(text.find("Vorhandene Vorräte"), std::string::npos);
        EXPECT_NE(text.find("07.03.2025"), std::string::npos);
        EXPECT_NE(text.find("3 Artikel"), std::string::npos);
        EXPECT_NE(text.find("Erstellt mit dem Proviantor."), std::string::npos);
        EXPECT_TRUE(ends_with(line_of(text, "Nudeln"), c.printed)) << line_of(text, "Nudeln");
        EXPECT_NE(text.find("Konserven – Fisch & Fleisch"), std::string::npos);
    }
}

// The font of the text element that holds `words` in pdftohtml's XML ("" when no element
// holds them all, for example because they were broken over two lines).
std::string font_of_line(const std::string& xml, const std::string& words) {
    // Searches back from the words to the nearest text element, then forward to its font
    // attribute.
    const std::size_t at = xml.find(words);
    if (at == std::string::npos) return "";
    const std::size_t element = xml.rfind("<text ", at);
    const std::size_t font = xml.find("font=\"", element);
    // A font attribute found past the words belongs to a later element, so none is reported.
    if (element == std::string::npos || font == std::string::npos || font > at) return "";
    // The 6 skips the characters font=" to reach the attribute's value.
    return xml.substr(font + 6, xml.find('"', font + 6) - font - 6);
}

// The stock list ends with the figures of the overview's power-cut card in one line of the
// footer's style; without persons there are no figures and no line.
TEST_F(PrintedLists, StockListEndsWithThePowerCutFiguresInTheFootersStyle) {
    PlanState one_man = default_state();
    one_man.set_household_count("erw_m2650", 1);
    one_man.set_stock("nudeln", Num::real(2000));
    one_man.set_stock("thunfisch", Num::real(1600));
    one_man.set_stock("zwieback", Num::real(1000));
    one_man.set_stock("trinkwasser", Num::real(30000));
    const auto stocked = foods(one_man, {"nudeln", "thunfisch", "zwieback", "trinkwasser"});
    // The figures for one man, with the stock set above, as the overview's power-cut card gives
    // them.
    const std::string line =
        "Bei Stromausfall (ohne Kochen): Vorräte für ca. 3.0 Tage · Kochwasser ca. 20.0 L · danach Trinkwasser für "
        "ca. 5.0 Tage";

    const fs::path pdf = build_stock_list_pdf(one_man, stocked);
    std::vector<std::string> lines;
    for (const std::string& l : text_lines(pdf_text(pdf)))
        if (!trimmed(l).empty()) lines.push_back(trimmed(l));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "Erstellt mit dem Proviantor.");  // the food groups' line between
    EXPECT_EQ(lines.back(), line);
    // Options: -i leaves images out, and -stdout returns the XML as the tool's output instead of
    // writing files.
    const std::string xml = run_tool("pdftohtml -xml -i -stdout \"" + pdf.string() + "\"").output;
    const std::string footer_font = font_of_line(xml, "Erstellt mit dem Proviantor.");
    EXPECT_FALSE(footer_font.empty());
    // The power-cut line must share the footer's font, not the font of the food rows.
    EXPECT_EQ(font_of_line(xml, line), footer_font) << xml;

    one_man.set_household_count("erw_m2650", 0);
    const std::string text = pdf_text(build_stock_list_pdf(one_man, stocked));
    EXPECT_NE(text.find("Erstellt mit dem Proviantor."), std::string::npos);
    EXPECT_EQ(text.find("Stromausfall"), std::string::npos);
    // This uses the fixture's two-person state, so the shopping list lacks the line even with
    // persons in the household.
    EXPECT_EQ(pdf_text(build_shopping_list_pdf(state, stocked)).find("Stromausfall"), std::string::npos);
}

// Above the power-cut line, the stock list gives the days of the six food groups of the checklist
// for ten days; the worked example of one man of 26-50 (2300 kcal: 1.045 checklist persons).
TEST_F(PrintedLists, StockListGivesTheFoodGroupsDaysAboveThePowerCutLine) {
    PlanState one_man = default_state();
    one_man.set_household_count("erw_m2650", 1);
    const std::vector<std::pair<std::string, double>> stock = {
        {"nudeln", 2000}, {"reis", 1000},   {"erbsen_karotten", 800}, {"linsen_rot", 500},
        {"walnuesse", 200}, {"h_milch", 2000}, {"thunfisch", 600},     {"olivenoel", 500}};
    std::set<std::string> ids;
    for (const auto& [id, amount] : stock) {
        one_man.set_stock(id, Num::real(amount));
        ids.insert(id);
    }
    const auto stocked = foods(one_man, ids);
    // The expected days for this stock and one man of 26-50, with one decimal each.
    const std::string groups_line =
        "Tage je Gruppe (Checkliste 10 Tage): Getreide 8.2 · Gemüse 3.1 · Obst 0.8 · Milch 7.4 · "
        "Fisch/Fleisch/Eier 3.8 · Fette 13.4";

    const fs::path pdf = build_stock_list_pdf(one_man, stocked);
    std::vector<std::string> lines;
    for (const std::string& l : text_lines(pdf_text(pdf)))
        if (!trimmed(l).empty()) lines.push_back(trimmed(l));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "Erstellt mit dem Proviantor.");
    // Order at the end: footer, food groups' days, then the power-cut line.
    EXPECT_EQ(lines[lines.size() - 2], groups_line);
    EXPECT_EQ(lines.back().rfind("Bei Stromausfall (ohne Kochen):", 0), 0u) << lines.back();
    const std::string xml = run_tool("pdftohtml -xml -i -stdout \"" + pdf.string() + "\"").output;
    EXPECT_EQ(font_of_line(xml, groups_line), font_of_line(xml, "Erstellt mit dem Proviantor.")) << xml;

    one_man.set_household_count("erw_m2650", 0);
    // Without persons neither list names the checklist.
    EXPECT_EQ(pdf_text(build_stock_list_pdf(one_man, stocked)).find("Checkliste"), std::string::npos);
    EXPECT_EQ(pdf_text(build_shopping_list_pdf(one_man, stocked)).find("Checkliste"), std::string::npos);
}

// Every food ticked and 30 foods of the user's own in one category: several pages, and one
// block taller than a page.
TEST_F(PrintedLists, LongListNeverLeavesAHeadingAloneAtThePageFoot) {
    std::vector<std::string> own_names;
    // Thirty foods of the user's own, all in "Getränke", make that one block taller than a page.
    for (int i = 10; i < 40; ++i) {
        own_names.push_back("Eigener Vorrat Nummer " + std::to_string(i));
        state.add_custom_item(custom_food("eigen_" + std::to_string(i), own_names.back(), "Getränke"));
    }
    const fs::path pdf = build_shopping_list_pdf(state, all_items(state));
    const int pages = pdf_page_count(pdf);
    ASSERT_GE(pages, 4);

    std::string all_text;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        std::vector<std::string> lines;
        for (const std::string& line : text_lines(pdf_text(pdf, page))) {
            if (!trimmed(line).empty()) lines.push_back(trimmed(line));
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // A heading that ends a page, or that is followed by another heading or the footer,
            // means it was left without a row below it.
            if (!is_category(lines[i])) continue;
            ASSERT_LT(i + 1, lines.size()) << lines[i] << " ends the page";
            EXPECT_FALSE(is_category(lines[i + 1])) << lines[i] << " has no row below it";
            EXPECT_EQ(lines[i + 1].find("Erstellt mit"), std::string::npos) << lines[i] << " has no row below it";
        }
        // The pages' lines are joined with line breaks, so the order checks below run across the
        // whole document.
        for (const std::string& line : lines) all_text += line + "\n";
    }

    std::size_t previous = 0;
    for (std::string_view category : CATEGORIES) {
        // Appending "\n" makes a heading match only as a whole line, not inside a food's name.
        const std::size_t at = all_text.find(std::string(category) + "\n");
        ASSERT_NE(at, std::string::npos) << category;
        EXPECT_GT(at, previous) << category;
        previous = at;
    }
    for (const std::string& name : own_names) {
        // find and rfind give the same place only when the name is printed once; a row repeated at
        // a page break would differ.
        EXPECT_EQ(all_text.find(name + " "), all_text.rfind(name + " ")) << name << " printed once";
        EXPECT_NE(all_text.find(name + " "), std::string::npos) << name << " lost in a page break";
    }
}

// 1000 ticked foods of the user's own, some with names of two lines, spread over the categories.
TEST_F(PrintedLists, ALongListStartsOnTheFirstPageAndKeepsEveryTickBoxWithItsRow) {
    for (int i = 0; i < 1000; ++i) {
        std::string name = "Eigenes Lebensmittel " + std::to_string(i);
        // Every seventh name, 0, 7, 14 and so on, is long enough to break over two lines, and the
        // categories are used in turn.
        if (i % 7 == 0) name += " aus dem Vorrat der Nachbarn im dritten Stock, gut verpackt";
        const std::string id = "eigen_" + std::to_string(i);
        state.add_custom_item(
            custom_food(id, name, std::string(CATEGORIES[static_cast<std::size_t>(i) % CATEGORIES.size()])));
        state.set_selected(id, true);
    }
    std::vector<FoodItem> ticked;
    for (const FoodItem& item : all_items(state))
        if (state.selected(item.id)) ticked.push_back(item);
    const fs::path pdf = build_shopping_list_pdf(state, ticked);

    // pdftotext ends each page with a form feed; every row has one amount, in pieces.
    std::vector<int> amounts(1, 0);
    for (const std::string& line : text_lines(pdf_text(pdf))) {
        for (char c : line)
            if (c == '\f') amounts.push_back(0);
        if (ends_with(trimmed(line), " Stk")) ++amounts.back();
    }
    const std::vector<int> boxes = rectangles_per_page(pdf);
    ASSERT_EQ(static_cast<int>(boxes.size()), pdf_page_count(pdf));
    EXPECT_GT(boxes.front(), 0) << "the first page holds rows";
    int rows = 0;
    for (std::size_t page = 0; page < boxes.size(); ++page) {
        // Only the counters for real pages are compared, so a counter that a form feed after the
        // last page may add is never read.
        EXPECT_EQ(boxes[page], amounts[page]) << "page " << page + 1;
        rows += boxes[page];
    }
    EXPECT_EQ(rows, 1000);
}

// Each list is checked apart. Both must use exactly these three Helvetica fonts, none of them
// embedded, and pass qpdf's check.
TEST_F(PrintedLists, UseTheStandardHelveticaFontsNotEmbeddedAndPassQpdf) {
    state.set_stock("nudeln", Num::whole(2300));
    const std::vector<fs::path> files = {build_shopping_list_pdf(state, foods(state, {"nudeln", "honig"})),
                                         build_stock_list_pdf(state, foods(state, {"nudeln"}))};
    for (const fs::path& pdf : files) {
        SCOPED_TRACE(pdf.filename().string());
        std::set<std::string> names;
        for (const PdfFont& font : pdf_fonts(pdf)) {
            names.insert(font.name);
            EXPECT_FALSE(font.embedded) << font.name;
        }
        EXPECT_EQ(names, (std::set<std::string>{"Helvetica", "Helvetica-Bold", "Helvetica-Oblique"}));
        EXPECT_EQ(qpdf_check(pdf), 0);
    }
}

// The Japanese characters cannot be encoded in WinAnsi. Even so, the extracted text must show them
// as typed.
TEST_F(PrintedLists, CharactersOutsideWinAnsiPrintAsTypedAndBrokenUtf8AsQuestionMarks) {
    state.add_custom_item(custom_food("eigen_jp", "Reis 日本", "Getreide & Beilagen"));
    state.add_custom_item(custom_food("eigen_bad", "Brot\xFF\xC3 alt", "Getreide & Beilagen"));
    const fs::path pdf = build_shopping_list_pdf(state, foods(state, {"eigen_jp", "eigen_bad"}));
    const std::string text = pdf_text(pdf);
    EXPECT_TRUE(ends_with(line_of(text, "Reis 日本"), " Stk")) << text;
    EXPECT_NE(text.find("Brot?? alt"), std::string::npos) << text;
    EXPECT_EQ(qpdf_check(pdf), 0);
}

TEST_F(PrintedLists, FileNameFollowsTheClockAndASecondPrintInTheMinuteReplacesTheFirst) {
    const fs::path first = build_shopping_list_pdf(state, foods(state, {"nudeln"}));
    // The name carries the fixed clock's date, hour and minute, but no seconds.
    EXPECT_EQ(first, STATE_DIR() / "Einkaufsliste_2025-03-07_0914.pdf");
    EXPECT_EQ(STATE_DIR(), home.path() / ".proviantor");

    // Later in the same minute the name is the same, so the second print must replace the first,
    // with Honig present and Nudeln gone.
    TempHome::set_second(59);
    const fs::path second = build_shopping_list_pdf(state, foods(state, {"honig"}));
    EXPECT_EQ(second, first);
    const std::string text = pdf_text(second);
    EXPECT_NE(text.find("Honig"), std::string::npos);
    EXPECT_EQ(text.find("Nudeln"), std::string::npos);

    const fs::path stock = build_stock_list_pdf(state, foods(state, {"nudeln"}));
    EXPECT_EQ(stock, STATE_DIR() / "Vorraete_2025-03-07_0914.pdf");

    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(STATE_DIR())) files.insert(entry.path().filename().string());
    // Only the two PDFs remain in the folder: no temporary file and no state file.
    EXPECT_EQ(files, (std::set<std::string>{"Einkaufsliste_2025-03-07_0914.pdf", "Vorraete_2025-03-07_0914.pdf"}));
}

TEST_F(PrintedLists, AFolderOrFileThatCannotBeWrittenRaisesTheSystemsError) {
    // Any error type is accepted; its text only has to be longer than three characters.
    const auto expect_error = [&](const char* what) {
        SCOPED_TRACE(what);
        try {
            build_shopping_list_pdf(state, foods(state, {"nudeln"}));
            ADD_FAILURE() << "no error";
        } catch (const std::exception& error) {
            EXPECT_GT(std::string(error.what()).size(), 3u);
        }
    };

    // The data folder's name is taken by a file: the folder cannot be made.
    std::ofstream(home.path() / ".proviantor") << "no folder";
    // A plain file named .proviantor in the home folder keeps the data folder from being made.
    expect_error("data folder is a file");
    fs::remove(home.path() / ".proviantor");

    // The file's name is taken by a folder: the file cannot be written. The folder stays as it
    // was and no temporary file is left behind.
    const fs::path target = STATE_DIR() / "Einkaufsliste_2025-03-07_0914.pdf";
    // The folder has something inside, so it cannot be replaced by the PDF.
    fs::create_directories(target / "inside");
    expect_error("file name is a folder");
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(STATE_DIR())) ++entries;
    // The single entry is the blocking folder, so the failed write left no temporary file in
    // STATE_DIR.
    EXPECT_EQ(entries, 1u);
}

}  // namespace

// A name from the file may be far longer than the 200 characters the field allows, even one word
// longer than libharu measures at once (65,535 bytes): the list prints all the same, the name whole.
TEST_F(PrintedLists, AWordLongerThanTheLibraryMeasuresAtOncePrintsWhole) {
    // One word of 70,000 x's after "Zwieback", more than libharu measures at once.
    state.add_custom_item(custom_food("eigen_long", "Zwieback" + std::string(70000, 'x'), "Getreide & Beilagen"));
    fs::path pdf;
    ASSERT_NO_THROW(pdf = build_shopping_list_pdf(state, foods(state, {"eigen_long", "nudeln"})));
    EXPECT_EQ(qpdf_check(pdf), 0);
    const std::string text = pdf_text(pdf);
    // Exactly 70,000 x's in the extracted text means the word was neither cut short nor partly
    // repeated.
    EXPECT_EQ(std::count(text.begin(), text.end(), 'x'), 70000);
    EXPECT_NE(text.find("Nudeln"), std::string::npos);
}
