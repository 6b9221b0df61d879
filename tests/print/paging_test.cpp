// Finding one's way through a long printed list: every page of a list of several pages says its
// number and how many there are, a category's block that goes on over a page break repeats its
// title with " (Fortsetzung)", no category leaves a single row alone at a page's foot or head,
// and a food of the plan whose lines run over a page keeps each pack line whole and repeats its
// name.

#include "model/best_before.h"
#include "model/calculations.h"
#include "model/catalogue.h"
#include "model/state_file.h"
#include "pdf_tools.h"
#include "print/documents.h"
#include "print/plan_document.h"
#include "print/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace proviantor;
using namespace proviantor::test_support;
namespace fs = std::filesystem;
using namespace std::chrono;

const std::string FOOD_NAME = "Eigenes Lebensmittel ";
const std::string CONTINUED = " (Fortsetzung)";
constexpr Date PLAN_DAY{year{2025} / 3 / 7};

FoodItem paged_food(PlanState& state, int number, std::string_view category) {
    const std::string id = "eigen_" + std::to_string(number);
    FoodItem item{id, FOOD_NAME + std::to_string(number), std::string(category), std::nullopt, "Stk",
                  Num::whole(100), Num::whole(1), std::nullopt, true};
    state.add_custom_item(item);
    state.set_stock(id, Num::whole(3));
    state.set_selected(id, true);
    return item;
}

bool starts_with(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

bool is_title(const std::string& line) {
    std::string name = line;
    if (name.size() > CONTINUED.size() && name.compare(name.size() - CONTINUED.size(), CONTINUED.size(), CONTINUED) == 0)
        name.resize(name.size() - CONTINUED.size());
    return std::find(CATEGORIES.begin(), CATEGORIES.end(), name) != CATEGORIES.end() ||
           name == "Zuerst verbrauchen" || name == "Ohne Mindesthaltbarkeitsdatum";
}

std::vector<std::string> page_lines(const fs::path& pdf, int page) {
    std::vector<std::string> lines;
    for (const std::string& line : text_lines(pdf_text(pdf, page)))
        if (!trimmed(line).empty() && trimmed(line) != "\f") lines.push_back(trimmed(line));
    return lines;
}

// The text of a name line: the name without the amount or state word beside it.
std::string food_name_of(const std::string& line) {
    const std::size_t gap = line.find("  ");
    return gap == std::string::npos ? line : line.substr(0, gap);
}

// Checks the paging of a list whose rows are the foods of `rows_per_category`.
void expect_found_ways(const fs::path& pdf, const std::map<std::string, int>& rows_per_category) {
    const int pages = pdf_page_count(pdf);
    ASSERT_GE(pages, 3);
    std::map<std::string, int> rows_seen;
    std::vector<std::string> names;
    std::string category;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::vector<std::string> lines = page_lines(pdf, page);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "Seite " + std::to_string(page) + " von " + std::to_string(pages));
        std::size_t first = 0;
        if (page > 1) {
            ASSERT_TRUE(is_title(lines.front())) << "the page begins with rows of an unnamed category: " << lines.front();
            const bool goes_on = rows_seen[category] < rows_per_category.at(category);
            EXPECT_EQ(lines.front(), goes_on ? category + CONTINUED : lines.front()) << "continues " << category;
            EXPECT_EQ(lines.front() == category + CONTINUED, goes_on);
        } else {
            while (first < lines.size() && !is_title(lines[first])) ++first;
        }
        int segment = -1;  // rows since the last title on this page
        for (std::size_t i = first; i < lines.size(); ++i) {
            if (is_title(lines[i])) {
                if (segment >= 0) {
                    EXPECT_GE(segment, 2) << "a single row of " << category;
                }
                category = lines[i].substr(0, lines[i].find(CONTINUED));
                segment = 0;
            } else if (starts_with(lines[i], FOOD_NAME)) {
                ++segment;
                ++rows_seen[category];
                names.push_back(food_name_of(lines[i]));
            }
        }
        if (segment >= 0 && rows_seen[category] != 1 && segment < 2 &&
            rows_per_category.at(category) > 1)
            ADD_FAILURE() << "a single row of " << category << " at the foot";
    }
    for (const auto& [name, rows] : rows_per_category) EXPECT_EQ(rows_seen[name], rows) << name;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a food printed twice";
}

// 126 foods in three categories: the three lists run to several pages each.
TEST(Paging, EveryLongListNumbersItsPagesAndNamesTheCategoryOfEveryPage) {
    TempHome home;
    PlanState state = default_state();
    std::vector<FoodItem> items;
    std::map<std::string, int> per_category;
    for (int i = 0; i < 126; ++i) {
        const std::string_view category = CATEGORIES[static_cast<std::size_t>(i % 3)];
        items.push_back(paged_food(state, i, category));
        ++per_category[std::string(category)];
    }
    std::vector<FoodItem> in_order;
    for (const FoodItem& item : all_items(state))
        if (state.selected(item.id)) in_order.push_back(item);
    {
        SCOPED_TRACE("shopping list");
        expect_found_ways(build_shopping_list_pdf(state, in_order), per_category);
    }
    {
        SCOPED_TRACE("stock list");
        expect_found_ways(build_stock_list_pdf(state, in_order), per_category);
    }
    {
        SCOPED_TRACE("eat-first plan");  // no food has a date: all in one category
        expect_found_ways(build_plan_pdf(state, PLAN_DAY), {{"Ohne Mindesthaltbarkeitsdatum", 126}});
    }
}

TEST(Paging, AListOfOnePageHasNoPageNumber) {
    TempHome home;
    PlanState state = default_state();
    const std::vector<FoodItem> items = {paged_food(state, 1, CATEGORIES[0]), paged_food(state, 2, CATEGORIES[1])};
    for (const fs::path& pdf : {build_shopping_list_pdf(state, items), build_stock_list_pdf(state, items),
                                build_plan_pdf(state, PLAN_DAY)}) {
        EXPECT_EQ(pdf_page_count(pdf), 1);
        EXPECT_EQ(pdf_text(pdf).find("Seite"), std::string::npos) << pdf_text(pdf);
    }
}

// A food with 45 packs is taller than a page: its lines run over, each pack line whole (its
// wrapped second line, after "anfangen bis", stays with it), and its rest begins with its name.
TEST(Paging, APlanFoodTallerThanAPageKeepsEachPackLineWholeAndRepeatsItsName) {
    TempHome home;
    PlanState state = default_state();
    state.set_household_count("erw_m2650", 1);
    for (int f = 0; f < 12; ++f) {
        paged_food(state, f, CATEGORIES[0]);
        std::vector<Pack> packs;
        const int count = f == 3 ? 45 : 1 + f % 3;
        for (int k = 0; k < count; ++k) packs.push_back(Pack{500.0, sys_days{year{2027} / June / 19} + days{30 * k}});
        state.set_stock("eigen_" + std::to_string(f), Num::real(500.0 * count));
        store_packs(state, "eigen_" + std::to_string(f), packs);
    }
    const fs::path pdf = build_plan_pdf(state, PLAN_DAY);
    const int pages = pdf_page_count(pdf);
    ASSERT_GE(pages, 2);
    int repeated = 0;
    for (int page = 2; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::vector<std::string> lines = page_lines(pdf, page);
        ASSERT_GE(lines.size(), 3u);
        if (starts_with(lines[0], "Erstellt mit")) continue;  // the footer alone
        EXPECT_TRUE(is_title(lines[0])) << lines[0];
        EXPECT_TRUE(starts_with(lines[1], FOOD_NAME)) << "the page goes on with lines of no named food: " << lines[1];
        if (!starts_with(lines[1], FOOD_NAME + "3" + CONTINUED)) continue;
        ++repeated;
        EXPECT_TRUE(starts_with(lines[2], "Packung ")) << "a pack line was cut: " << lines[2];
    }
    EXPECT_GE(repeated, 1) << "the long food went on over a page";
    std::string all;
    for (int page = 1; page <= pages; ++page)
        for (const std::string& line : page_lines(pdf, page)) all += line + "\n";
    for (int k = 1; k <= 45; ++k)
        EXPECT_NE(all.find("Packung " + std::to_string(k) + ":"), std::string::npos) << "pack " << k;
}

// The cut of a table keeps at least the rows it is told on either side; at the top of a frame
// that holds fewer it cuts where the room ends.
TEST(Paging, ATableCutLeavesNoRowAlone) {
    struct Case {
        std::size_t rows;
        double room_in_rows;
        bool at_frame_top;
        std::vector<std::size_t> pieces;  // rows of each piece; none: no cut
    };
    const std::vector<Case> cases = {
        {6, 4.5, false, {4, 2}}, {5, 4.5, false, {3, 2}}, {5, 1.5, false, {}}, {3, 2.5, false, {}},
        {4, 3.5, false, {2, 2}}, {3, 2.5, true, {2, 1}},  {5, 1.5, true, {1, 4}}, {8, 5.5, false, {5, 3}},
    };
    constexpr double ROW = 20;
    layout::PdfDocument document;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, room " + std::to_string(c.room_in_rows) +
                     (c.at_frame_top ? " at the top" : ""));
        std::vector<layout::TableRow> rows(c.rows);
        for (auto& row : rows) row.height = ROW;
        layout::Table table({100}, std::move(rows));
        table.set_rows_kept_at_cut(2);
        const layout::Story pieces = table.split(document, 100, c.room_in_rows * ROW, c.at_frame_top);
        std::vector<std::size_t> sizes;
        for (const auto& piece : pieces) sizes.push_back(static_cast<const layout::Table&>(*piece).row_count());
        EXPECT_EQ(sizes, c.pieces);
    }
}

}  // namespace
