#pragma once
// A table of fixed column widths. Each cell holds flowables (paragraphs, another table) with its
// own padding, alignment and an optional line below it; the table may have a box outline and
// rows of fixed height. A table taller than the room left is split between rows; a row taller
// than a whole frame is split inside its cells' text, each cell keeping its first part on the
// first page.

#include "print/flowable.h"

#include <functional>
#include <optional>
#include <vector>

namespace proviantor::layout {

struct CellStyle {
    Padding padding = DEFAULT_CELL_PADDING;
    Align align = DEFAULT_CELL_ALIGN;
    VAlign valign = DEFAULT_CELL_VALIGN;
    std::optional<Stroke> line_below;
};

struct TableCell {
    Story content;
    CellStyle style;
    // What the rest of the cell begins with when its row is cut across two pages (the food's
    // name again, so that its lines on the next page say whose they are); nothing: no heading.
    std::function<std::unique_ptr<Flowable>()> continuation = {};
};

struct TableRow {
    std::vector<TableCell> cells;      // one per column; missing cells stay empty
    std::optional<double> height;      // fixed height; else the tallest cell
};

class Table : public Flowable {
public:
    Table(std::vector<double> column_widths, std::vector<TableRow> rows, std::optional<Stroke> box = std::nullopt);

    Size wrap(const PdfDocument& document, double available_width) override;
    Story split(const PdfDocument& document, double available_width, double available_height,
                bool at_frame_top) override;
    void draw(PageCanvas& canvas, double x, double top) const override;
    Align placement() const override { return DEFAULT_TABLE_ALIGN; }
    bool standard_fonts_suffice() const override;

    // A cut leaves at least this many rows on either side of it, where the table has enough rows
    // and the cut is not at the top of a frame that could hold no more (one by default).
    void set_rows_kept_at_cut(std::size_t rows) { rows_kept_at_cut_ = rows; }

    std::size_t row_count() const { return rows_.size(); }
    const std::vector<TableRow>& rows() const { return rows_; }
    // Row heights of the last wrap.
    const std::vector<double>& row_heights() const { return row_heights_; }

private:
    double width() const;
    Story split_first_row(const PdfDocument& document, double available_height);
    // A table of the rows [first, end) with their layout, which this table gives up.
    std::unique_ptr<Table> rows_from(std::size_t first, std::size_t end);
    void clear();

    std::vector<double> column_widths_;
    std::vector<TableRow> rows_;
    std::optional<Stroke> box_;
    std::size_t rows_kept_at_cut_ = 1;
    std::vector<double> row_heights_;
    struct CellLayout {
        double content_height = 0;
        std::vector<Size> sizes;  // of each flowable in the cell
    };
    std::vector<std::vector<CellLayout>> cell_layouts_;  // per row and cell, from the last wrap
    const PdfDocument* wrapped_for_ = nullptr;           // the layout above holds for this document
    double height_ = 0;
};

}  // namespace proviantor::layout
