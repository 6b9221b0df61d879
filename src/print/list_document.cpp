/*
 * Builds the printed list as a story of flowables and renders it to PDF bytes. The story is a
 * two-cell header table (title; date and second line), an accent rule, one KeepTogether block per
 * category with rows, a spacer and the footer. Each block holds the category heading and a table
 * of checkbox, name and amount cells. render_list_document makes the document with the fonts that
 * fonts_for picks from the finished story and sets its title. It then hands the story to lay_out
 * for A4 pages with "Seite n von m" numbers and returns the PDF bytes.
 */
#include "print/list_document.h"

#include "print/keep_together.h"
#include "print/page_flow.h"
#include "print/paragraph.h"
#include "print/simple_flowables.h"
#include "print/table.h"


namespace proviantor {

namespace {

using namespace layout;


constexpr Color ACCENT = Color::of(palette::ACCENT);
constexpr Color MUTED = Color::of(palette::MUTED);
constexpr Color ROW_LINE = Color::hex("#dddddd");
constexpr Color BLACK{0, 0, 0};

// Padding is left, right, top, bottom: 16 mm at the sides and foot, but only 6 mm at the head.
constexpr Padding PAGE_MARGINS{mm(16), mm(16), mm(6), mm(16)};

// A leading of 0 keeps the one paragraph_style gives; a positive value replaces it, as ROW's 18
// points for 14-point text.
constexpr ParagraphStyle style(FontFace face, double size, Color color, Align align, double leading = 0) {
    ParagraphStyle s = paragraph_style(face, size);
    s.color = color;
    s.align = align;
    if (leading > 0) s.leading = leading;
    return s;
}

// Invoked at once, so that the constant can set fields that style() does not take.
constexpr ParagraphStyle TITLE = [] {
    ParagraphStyle s = style(FontFace::Bold, 26, ACCENT, DEFAULT_ALIGNMENT);
    s.space_after = 2;
    return s;
}();
constexpr ParagraphStyle META = style(FontFace::Regular, 12, MUTED, Align::Right);
// The page flow drops the 14 points before a heading that opens a page, so only a heading further
// down keeps its distance.
constexpr ParagraphStyle CAT = [] {
    ParagraphStyle s = style(FontFace::Bold, 16, ACCENT, DEFAULT_ALIGNMENT);
    s.space_before = 14;
    s.space_after = 14;
    return s;
}();
constexpr ParagraphStyle ROW = style(FontFace::Regular, 14, DEFAULT_TEXT_COLOR, DEFAULT_ALIGNMENT, 18);
constexpr ParagraphStyle QTY = style(FontFace::Bold, 14, DEFAULT_TEXT_COLOR, Align::Right, 18);
constexpr ParagraphStyle DETAIL = style(FontFace::Regular, 10, MUTED, DEFAULT_ALIGNMENT, 13);
constexpr ParagraphStyle FOOT = style(FontFace::Oblique, 9, MUTED, DEFAULT_ALIGNMENT);

constexpr double CHECKBOX_SIZE = 9;
// The page number's baseline, in the foot margin below the footer's last text.
constexpr double PAGE_NUMBER_BASELINE = mm(8);

// Cells and blocks take stories, so a single flowable is wrapped in one.
Story one(std::unique_ptr<Flowable> flowable) {
    Story story;
    story.push_back(std::move(flowable));
    return story;
}

// Both cells sit at the bottom, so the title and the last meta line end level. The 32 points below
// them separate the header from the rule. The two columns are 170 mm in all.
std::unique_ptr<Flowable> header(const ListDocument& list) {
    CellStyle cell;
    cell.valign = VAlign::Bottom;
    cell.padding.bottom = 32;
    TableRow row;
    row.cells.push_back({one(std::make_unique<Paragraph>(list.title, TITLE)), cell});
    // Paragraph starts a new line at each '\n', so the date and the second line stand on two
    // lines.
    row.cells.push_back({one(std::make_unique<Paragraph>(list.date + "\n" + list.second_line, META)), cell});
    std::vector<TableRow> rows;
    rows.push_back(std::move(row));
    return std::make_unique<Table>(std::vector<double>{mm(110), mm(60)}, std::move(rows));
}

// pdf_checkbox: an empty square to tick by hand, a one-cell table with its outline.
std::unique_ptr<Flowable> pdf_checkbox() {
    TableRow row;
    // One empty cell with a row height and column width of CHECKBOX_SIZE gives a 9-point square,
    // outlined by the table's stroke.
    row.cells.emplace_back();
    row.height = CHECKBOX_SIZE;
    std::vector<TableRow> rows;
    rows.push_back(std::move(row));
    return std::make_unique<Table>(std::vector<double>{CHECKBOX_SIZE}, std::move(rows), Stroke{1.1, BLACK});
}

// One row per item: an optional box, the name (with an optional smaller detail paragraph under it)
// and the amount. With or without boxes the columns add up to 170 mm (10+116+44 or 126+44).
std::unique_ptr<Flowable> category_table(const ListCategory& category, bool check_boxes) {
    CellStyle cell;
    cell.padding.top = 9;
    cell.padding.bottom = 9;
    cell.valign = VAlign::Middle;
    cell.line_below = Stroke{0.5, ROW_LINE};
    CellStyle box_cell = cell;
    box_cell.align = Align::Center;

    std::vector<TableRow> rows;
    for (const ListRow& item : category.rows) {
        TableRow row;
        if (check_boxes) row.cells.push_back({one(pdf_checkbox()), box_cell});
        Story name = one(std::make_unique<Paragraph>(item.name, ROW));
        if (!item.detail.empty()) name.push_back(std::make_unique<Paragraph>(item.detail, DETAIL));
        // The lambda captures the text by value. The cell can then make its continuation heading
        // after this loop and the item are gone.
        const std::string continued = item.name + " (Fortsetzung)";
        row.cells.push_back({std::move(name), cell, [continued] { return std::make_unique<Paragraph>(continued, ROW); }});
        ParagraphStyle quantity = QTY;
        // Only the amount takes the row's own colour; the name keeps the text colour.
        if (item.quantity_color) quantity.color = Color::of(*item.quantity_color);
        row.cells.push_back({one(std::make_unique<Paragraph>(item.quantity, quantity)), cell});
        rows.push_back(std::move(row));
    }
    std::vector<double> widths =
        check_boxes ? std::vector<double>{mm(10), mm(116), mm(44)} : std::vector<double>{mm(126), mm(44)};
    auto table = std::make_unique<Table>(std::move(widths), std::move(rows));
    table->set_rows_kept_at_cut(2);  // no food alone under its title or at the head of a page
    return table;
}

Story story_of(const ListDocument& list) {
    Story story;
    story.push_back(header(list));
    story.push_back(std::make_unique<HorizontalRule>(Stroke{1.4, ACCENT}, 6, 12));
    for (const ListCategory& category : list.categories) {
        // A category without rows prints nothing, not even its heading.
        if (category.rows.empty()) continue;
        Story block;
        block.push_back(std::make_unique<Paragraph>(category.name, CAT));
        block.push_back(category_table(category, list.check_boxes));
        const std::string continued = category.name + " (Fortsetzung)";
        // The heading and table move together to the next page when they fit one. A taller block
        // is cut, and its rest begins with "<name> (Fortsetzung)" in the heading style.
        story.push_back(std::make_unique<KeepTogether>(
            std::move(block), [continued] { return std::make_unique<Paragraph>(continued, CAT); }));
    }
    story.push_back(std::make_unique<Spacer>(16));
    story.push_back(std::make_unique<Paragraph>(list.footer, FOOT));
    return story;
}

}  // namespace

std::string render_list_document(const ListDocument& list) {
    Story story = story_of(list);
    PdfDocument document(fonts_for(story));
    // An empty document_title falls back to the visible title.
    document.set_info(list.document_title.empty() ? list.title : list.document_title, "Proviantor");
    // lay_out draws these numbers only when there is more than one page. The baseline stands 8 mm
    // above the bottom edge, inside the 16 mm foot margin.
    const PageNumbers numbers{
        [](int page, int pages) { return "Seite " + std::to_string(page) + " von " + std::to_string(pages); }, FOOT,
        PAGE_NUMBER_BASELINE};
    lay_out(document, a4_portrait(PAGE_MARGINS), std::move(story), &numbers);
    return document.to_bytes();
}

}  // namespace proviantor
