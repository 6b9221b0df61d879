/*
 * Tests the print layout engine through its public calls: Paragraph::wrap against a PdfDocument's
 * text measurement, lay_out of a Story onto the small page SMALL_PAGE, tables cut at page feet,
 * and the PageCanvas error path. Each test builds its own PdfDocument, lays out flowables, then
 * checks the resulting Placement list (page, top, size) against sums over the frame. The
 * parameterised suites pick spacer heights on both sides of a fit boundary, so that one case just
 * fits and the next goes to the following page.
 */
#include "print/keep_together.h"
#include "print/page_flow.h"
#include "print/paragraph.h"
#include "print/print_error.h"
#include "print/simple_flowables.h"
#include "print/table.h"
#include "print/text_encoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace proviantor;
using namespace proviantor::layout;

// Absorbs floating rounding in measured text widths and in sums of heights against the frame's
// edges.
constexpr double TOLERANCE = 1e-6;

// Gives the text up to the first space, or the whole line when there is none, because find returns
// npos and substr clamps to the end.
std::string first_word(const std::string& line) { return line.substr(0, line.find(' ')); }

// Checks greedy wrapping at three widths: no line measures wider than the width, and each line's
// stored width matches a fresh measurement. Adding the next line's first word must overflow, so no
// line ends early. Rejoining the lines with single spaces must give back the text, so wrapping
// drops only the spaces it breaks at.
TEST(ParagraphWrap, LinesStayWithinTheWidthAndTakeEveryWordThatFits) {
    PdfDocument document;
    const ParagraphStyle style = paragraph_style(FontFace::Regular, 14);
    const std::string text = "Kartoffeln kühl und dunkel gelagert halten sich viele Wochen, Nudeln und Reis noch länger";
    for (double width : {80.0, 120.0, 250.0}) {
        SCOPED_TRACE(width);
        Paragraph paragraph(text, style);
        const Size size = paragraph.wrap(document, width);
        const auto& lines = paragraph.lines();
        ASSERT_GT(lines.size(), 1u);
        // The height is the line count times the 14 pt size times the leading factor; for example,
        // 5 lines give 70 times DEFAULT_LEADING_FACTOR.
        EXPECT_DOUBLE_EQ(size.height, static_cast<double>(lines.size()) * 14 * DEFAULT_LEADING_FACTOR);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const double measured = document.text_width(style.face, style.size, lines[i].text);
            EXPECT_LE(measured, width + TOLERANCE) << lines[i].text;
            EXPECT_NEAR(lines[i].width, measured, TOLERANCE);
            if (i + 1 < lines.size()) {
                const std::string longer = lines[i].text + " " + first_word(lines[i + 1].text);
                EXPECT_GT(document.text_width(style.face, style.size, longer), width) << "line ended early: " << lines[i].text;
                joined += lines[i].text + " ";
            } else {
                joined += lines[i].text;
            }
        }
        EXPECT_EQ(joined, text);
    }
}

// A word wider than 60 pt is cut into pieces that each fit and rejoin with no spaces. A line feed
// forces a break even though 400 pt would hold both parts on one line.
TEST(ParagraphWrap, CutsAWordWiderThanTheLineAndBreaksAtLineFeeds) {
    PdfDocument document;
    const ParagraphStyle style = paragraph_style(FontFace::Bold, 14);

    Paragraph long_word("Donaudampfschifffahrtsgesellschaft", style);
    long_word.wrap(document, 60);
    ASSERT_GT(long_word.lines().size(), 1u);
    std::string joined;
    for (const auto& line : long_word.lines()) {
        EXPECT_LE(document.text_width(style.face, style.size, line.text), 60 + TOLERANCE);
        joined += line.text;
    }
    EXPECT_EQ(joined, "Donaudampfschifffahrtsgesellschaft");

    Paragraph two_lines("07.03.2025\n2 Personen · 4 Wochen", style);
    two_lines.wrap(document, 400);
    ASSERT_EQ(two_lines.lines().size(), 2u);
    EXPECT_EQ(two_lines.lines()[0].text, "07.03.2025");
    EXPECT_EQ(two_lines.lines()[1].text, "2 Personen · 4 Wochen");
}

// A small page: frame from y 20 to 280, 360 wide.
constexpr PageGeometry SMALL_PAGE{400, 300, Padding{20, 20, 20, 20}, 0};
// Derived from SMALL_PAGE: 20 padding at the top and 300 minus 20 at the bottom, leaving a frame
// of 260.
constexpr double FRAME_TOP = 20;
constexpr double FRAME_BOTTOM = 280;
// Fixed height of every row made by table_of; the arithmetic of the keep-together cases counts in
// these units.
constexpr double ROW_HEIGHT = 20;

// Builds a bold 16 pt heading with 14 before and after. In the sums below, its one line counts as
// 19.2, so the heading with its spaces takes 47.2.
std::unique_ptr<Flowable> heading() {
    ParagraphStyle style = paragraph_style(FontFace::Bold, 16);
    style.space_before = 14;
    style.space_after = 14;
    return std::make_unique<Paragraph>("Hülsenfrüchte", style);
}

// Builds a single-column table 300 wide, with each row forced to ROW_HEIGHT and holding a 10 pt
// paragraph that fits inside it.
std::unique_ptr<Table> table_of(int rows) {
    std::vector<TableRow> table_rows;
    for (int i = 0; i < rows; ++i) {
        TableRow row;
        row.cells.emplace_back();
        row.cells.back().content.push_back(std::make_unique<Paragraph>("Linsen " + std::to_string(i), paragraph_style(FontFace::Regular, 10)));
        row.height = ROW_HEIGHT;
        table_rows.push_back(std::move(row));
    }
    return std::make_unique<Table>(std::vector<double>{300}, std::move(table_rows));
}

// Puts the heading and the table in a KeepTogether behind a Spacer; the spacer height decides how
// much room is left for the block on page 1.
Story story_with_block(double spacer_height, int rows) {
    Story block;
    block.push_back(heading());
    block.push_back(table_of(rows));
    Story story;
    story.push_back(std::make_unique<Spacer>(spacer_height));
    story.push_back(std::make_unique<KeepTogether>(std::move(block)));
    return story;
}

struct KeepCase {
    double spacer_height;
    int expected_page;
};

// Lets gtest print a KeepCase readably in failure messages.
void PrintTo(const KeepCase& c, std::ostream* os) { *os << "spacer " << c.spacer_height << ", page " << c.expected_page; }

class KeepTogetherFlow : public ::testing::TestWithParam<KeepCase> {};

// With 260 of frame and a block of 107.2, the block stays on page 1 while the spacer is at most
// 152.8; at 152.8 its bottom lands exactly on 280. At 153 the whole block moves, and the page
// count must equal the block's page, so no empty page is added.
TEST_P(KeepTogetherFlow, StaysWhereItFitsAndMovesWholeToTheNextPageOtherwise) {
    PdfDocument document;
    const auto placements = lay_out(document, SMALL_PAGE, story_with_block(GetParam().spacer_height, 3));
    ASSERT_EQ(placements.size(), 2u);
    const Placement& block = placements[1];
    ASSERT_NE(dynamic_cast<const KeepTogether*>(block.flowable.get()), nullptr);
    EXPECT_EQ(block.page, GetParam().expected_page);
    EXPECT_LE(block.top + block.size.height, FRAME_BOTTOM + TOLERANCE);
    if (GetParam().expected_page == 1) {
        // For a spacer of 100: 20 + 100 + 14 = 134.
        EXPECT_DOUBLE_EQ(block.top, FRAME_TOP + GetParam().spacer_height + 14);  // after its space before
    } else {
        EXPECT_DOUBLE_EQ(block.top, FRAME_TOP);  // no space before at the top of a page
    }
    EXPECT_EQ(document.page_count(), GetParam().expected_page);
}

// The block is 14 + 19.2 + 14 + 3 x 20 = 107.2 high with its space before, in a frame of 260.
INSTANTIATE_TEST_SUITE_P(Cases, KeepTogetherFlow,
                         ::testing::Values(KeepCase{100, 1}, KeepCase{152.8, 1}, KeepCase{153, 2}, KeepCase{200, 2}),
                         [](const auto& info) {
                             // Multiplying by ten keeps 152.8 and 153 apart as 1528 and 1530,
                             // since each test name must be unique and the cast drops the
                             // fraction.
                             return "spacer_" + std::to_string(static_cast<int>(info.param.spacer_height * 10)) +
                                    "_page_" + std::to_string(info.param.expected_page);
                         });

struct TallBlockCase {
    double spacer_height;
    int heading_page;
    double heading_top;
};

void PrintTo(const TallBlockCase& c, std::ostream* os) { *os << "spacer " << c.spacer_height; }

class TallBlockFlow : public ::testing::TestWithParam<TallBlockCase> {};

// A block of 40 rows (847.2 high) in a frame of 260 begins under the spacer where its heading
// and a first row fit there (14 + 19.2 + 14 + 20 = 67.2 below a spacer of at most 192.8), else at
// the top of the next page; then it breaks between rows, a full page at a time.
TEST_P(TallBlockFlow, BeginsWhereItsHeadingAndAFirstRowFitAndBreaksBetweenRows) {
    PdfDocument document;
    constexpr int ROWS = 40;
    const auto placements = lay_out(document, SMALL_PAGE, story_with_block(GetParam().spacer_height, ROWS));

    // A block too tall for a page is laid out as its parts: the spacer, the heading paragraph,
    // then one or more table pieces.
    ASSERT_GE(placements.size(), 3u);
    EXPECT_EQ(placements[0].page, 1);
    const Placement& heading_place = placements[1];
    ASSERT_NE(dynamic_cast<const Paragraph*>(heading_place.flowable.get()), nullptr);
    EXPECT_EQ(heading_place.page, GetParam().heading_page);
    EXPECT_DOUBLE_EQ(heading_place.top, GetParam().heading_top);

    std::size_t rows = 0;
    // Starts one page before the heading, so the first table piece is checked to stand on the
    // heading's own page.
    int page = heading_place.page - 1;
    for (std::size_t i = 2; i < placements.size(); ++i) {
        const auto* piece = dynamic_cast<const Table*>(placements[i].flowable.get());
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(placements[i].page, page + 1) << "one piece per page";
        page = placements[i].page;
        const double bottom = placements[i].top + placements[i].size.height;
        EXPECT_LE(bottom, FRAME_BOTTOM + TOLERANCE);
        // A piece is exactly its rows times 20, so a cut adds no spacing to either part.
        EXPECT_DOUBLE_EQ(placements[i].size.height, static_cast<double>(piece->row_count()) * ROW_HEIGHT);
        if (i + 1 < placements.size()) {
            // Every piece but the last must fill its page: one more row would pass the frame's
            // bottom.
            EXPECT_GT(bottom + ROW_HEIGHT, FRAME_BOTTOM) << "page left half empty";
        }
        rows += piece->row_count();
    }
    EXPECT_EQ(placements[2].page, heading_place.page);  // the first rows stand under their heading
    EXPECT_EQ(rows, static_cast<std::size_t>(ROWS));
    EXPECT_EQ(document.page_count(), page);
}

// 192 lies just under the limit of 192.8, and 200 lies over it.
INSTANTIATE_TEST_SUITE_P(Cases, TallBlockFlow,
                         ::testing::Values(TallBlockCase{100, 1, FRAME_TOP + 100 + 14},
                                           TallBlockCase{192, 1, FRAME_TOP + 192 + 14},
                                           TallBlockCase{200, 2, FRAME_TOP}),
                         [](const auto& info) {
                             return "spacer_" + std::to_string(static_cast<int>(info.param.spacer_height));
                         });

// Rows as the shopping list has them: a tick box of 9 pt, a name and an amount of one line each,
// 9 pt above and below: 36 high.
std::unique_ptr<Table> tick_box_rows(int rows) {
    // Each row is 9 + 18 + 9 = 36: the padding above and below, around one 18 pt line.
    CellStyle cell;
    cell.padding.top = cell.padding.bottom = 9;
    cell.valign = VAlign::Middle;
    ParagraphStyle style = paragraph_style(FontFace::Regular, 14);
    style.leading = 18;
    std::vector<TableRow> table_rows;
    for (int i = 0; i < rows; ++i) {
        TableRow box_row;
        box_row.cells.emplace_back();
        // The tick box is a nested table one column 9 wide, with a single empty row 9 high, drawn
        // with a Stroke.
        box_row.height = 9;
        std::vector<TableRow> box_rows;
        box_rows.push_back(std::move(box_row));
        TableRow row;
        row.cells.push_back({{}, cell});
        row.cells.back().content.push_back(
            std::make_unique<Table>(std::vector<double>{9}, std::move(box_rows), Stroke{}));
        row.cells.push_back({{}, cell});
        row.cells.back().content.push_back(std::make_unique<Paragraph>("Linsen " + std::to_string(i), style));
        row.cells.push_back({{}, cell});
        row.cells.back().content.push_back(std::make_unique<Paragraph>("1 kg", style));
        table_rows.push_back(std::move(row));
    }
    return std::make_unique<Table>(std::vector<double>{30, 200, 80}, std::move(table_rows));
}

// With 27 to 35 pt left at the foot, the tick box and its padding would fit there and the name
// would not: the row goes to the next page whole.
TEST(TickBoxRows, ARowThatDoesNotFitAtTheFootGoesWholeToTheNextPage) {
    // The spacer leaves three full rows plus room_at_foot; for 27 it is 260 − 108 − 27 = 125. The
    // 27 holds the box with its padding (9 + 9 + 9), but the 18 pt name needs 36.
    for (double room_at_foot : {27.0, 30.0, 35.0}) {
        SCOPED_TRACE(room_at_foot);
        PdfDocument document;
        Story story;
        story.push_back(std::make_unique<Spacer>(FRAME_BOTTOM - FRAME_TOP - 3 * 36 - room_at_foot));
        story.push_back(tick_box_rows(5));
        const auto placements = lay_out(document, SMALL_PAGE, std::move(story));

        // Indexed by page number; slot 0 stays unused, and only pages 1 and 2 are expected.
        std::vector<std::size_t> rows_per_page(3, 0);
        for (const Placement& placement : placements) {
            const auto* table = dynamic_cast<const Table*>(placement.flowable.get());
            if (!table) continue;
            for (const TableRow& row : table->rows()) {
                ASSERT_EQ(row.cells.size(), 3u);
                // Each cell keeps its single flowable: a row cut across pages would show cells
                // holding parts or nothing.
                for (const TableCell& cell : row.cells) EXPECT_EQ(cell.content.size(), 1u) << "a row cut apart";
                rows_per_page[static_cast<std::size_t>(placement.page)] += 1;
            }
        }
        EXPECT_EQ(rows_per_page[1], 3u);
        EXPECT_EQ(rows_per_page[2], 2u);
    }
}

// A negative font size reaches the library through PageCanvas. The test requires that refusal to
// surface as a PrintError with a non-empty message, and it fails if nothing is thrown.
TEST(LibraryErrors, BecomePrintErrorWithAText) {
    PdfDocument document;
    PageCanvas canvas(document, document.add_page(100, 100), 100);
    try {
        canvas.text(10, 10, FontFace::Regular, -5, Color{}, "x");  // libharu refuses a negative size
        FAIL() << "no error raised";
    } catch (const PrintError& error) {
        EXPECT_STRNE(error.what(), "");
    }
}

}  // namespace
