// The page layout of the printed lists with arbitrary names, lengths and counts: blocks of a
// heading and a table of name and quantity rows, flowed onto A4 pages as the lists are, in the
// standard fonts or, for names beyond them, shaped in the system's fonts. Every character of every
// name is placed once, in order (composed where Unicode composes it), and nothing is drawn below a
// page's foot.

#include "fuzz_check.h"
#include "print/keep_together.h"
#include "print/page_flow.h"
#include "print/paragraph.h"
#include "print/table.h"
#include "print/text_encoding.h"

#include <glib.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace proviantor;
using namespace proviantor::layout;

namespace {

// Everything but the blanks and line breaks, which wrapping is free to move, and the hyphens
// (a line that breaks at a soft hyphen ends with a hyphen in its place).
std::u32string letters(const std::string& text) {
    std::u32string out;
    for (char32_t cp : printable_code_points(text))
        if (cp != U' ' && cp != U'\n' && cp != U'-' && cp != SOFT_HYPHEN) out += cp;
    return out;
}

// What the shaped writer prints of a text: cleaned for printing, then composed (NFC).
std::string composed(const std::string& text) {
    std::string clean;
    for (char32_t cp : printable_code_points(text)) clean += utf8_of(cp);
    gchar* nfc = g_utf8_normalize(clean.data(), static_cast<gssize>(clean.size()), G_NORMALIZE_NFC);
    std::string out = nfc ? nfc : clean;
    g_free(nfc);
    return out;
}

// The placed letters are the expected ones: a character that no font has keeps its place too.
bool same_letters(const std::u32string& placed, const std::u32string& expected) { return placed == expected; }

std::u32string placed_letters(const Flowable* flowable);

std::u32string cell_letters(const TableCell& cell) {
    std::u32string out;
    for (const auto& part : cell.content) out += placed_letters(part.get());
    return out;
}

std::u32string placed_letters(const Flowable* flowable) {
    if (const auto* paragraph = dynamic_cast<const Paragraph*>(flowable)) {
        std::u32string out;
        for (const auto& line : paragraph->lines()) out += letters(line.text);
        return out;
    }
    if (const auto* block = dynamic_cast<const KeepTogether*>(flowable)) {
        std::u32string out;
        for (const auto& part : block->content()) out += placed_letters(part.get());
        return out;
    }
    if (const auto* table = dynamic_cast<const Table*>(flowable)) {
        std::u32string out;
        for (const TableRow& row : table->rows())
            if (!row.cells.empty()) out += cell_letters(row.cells.front());
        return out;
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;  // larger inputs add nothing but time
    // The input is the names, one per line; a line starting with '#' begins a new block.
    ParagraphStyle row_style = paragraph_style(FontFace::Regular, 14);
    row_style.leading = 18;
    const ParagraphStyle heading_style = paragraph_style(FontFace::Bold, 16);
    CellStyle cell;
    cell.padding.top = cell.padding.bottom = 9;
    cell.valign = VAlign::Middle;

    std::vector<std::vector<std::string>> blocks(1);
    std::string name;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n') {
            name += text[i];
            continue;
        }
        if (!name.empty() && name[0] == '#') blocks.emplace_back();
        else blocks.back().push_back(name);
        name.clear();
    }

    Story story;
    std::vector<std::string> texts;  // in the order in which they are placed
    for (const auto& names : blocks) {
        if (names.empty()) continue;
        texts.push_back("Kategorie");
        std::vector<TableRow> rows;
        for (const std::string& n : names) {
            TableRow row;
            row.cells.push_back({{}, cell});
            row.cells.back().content.push_back(std::make_unique<Paragraph>(n, row_style));
            row.cells.push_back({{}, cell});
            row.cells.back().content.push_back(std::make_unique<Paragraph>("1 Stk", row_style));
            rows.push_back(std::move(row));
            texts.push_back(n);
        }
        Story block;
        block.push_back(std::make_unique<Paragraph>("Kategorie", heading_style));
        block.push_back(std::make_unique<Table>(std::vector<double>{mm(126), mm(44)}, std::move(rows)));
        story.push_back(std::make_unique<KeepTogether>(std::move(block)));
    }

    const TextFonts fonts = fonts_for(story);
    std::u32string expected;
    for (const std::string& t : texts) expected += letters(fonts == TextFonts::Shaped ? composed(t) : t);

    PdfDocument document(fonts);
    const PageGeometry geometry = a4_portrait(Padding{mm(16), mm(16), mm(6), mm(16)});
    const double foot = geometry.height - geometry.margins.bottom - geometry.frame_padding;
    std::u32string placed;
    for (const Placement& placement : lay_out(document, geometry, std::move(story))) {
        FUZZ_CHECK(placement.top + placement.size.height <= foot + 1e-6, "drawn below the foot on page %d: %.3f > %.3f",
                   placement.page, placement.top + placement.size.height, foot);
        placed += placed_letters(placement.flowable.get());
    }
    FUZZ_CHECK(same_letters(placed, expected), "placed %zu letters of %zu", placed.size(), expected.size());
    return 0;
}
