#include "print/table.h"

#include <algorithm>
#include <numeric>

namespace proviantor::layout {

namespace {

double inner_width(double column_width, const CellStyle& style) {
    return std::max(0.0, column_width - style.padding.left - style.padding.right);
}

}  // namespace

Table::Table(std::vector<double> column_widths, std::vector<TableRow> rows, std::optional<Stroke> box)
    : column_widths_(std::move(column_widths)), rows_(std::move(rows)), box_(box) {}

double Table::width() const { return std::accumulate(column_widths_.begin(), column_widths_.end(), 0.0); }

// The width of the table is fixed by its columns; the available width plays no part. Its cells
// keep their layout, so that the rest of a long table is not laid out again for every page.
Size Table::wrap(const PdfDocument& document, double) {
    if (wrapped_for_ == &document) return {width(), height_};
    row_heights_.clear();
    cell_layouts_.clear();
    for (TableRow& row : rows_) {
        double tallest = 0;
        std::vector<CellLayout> layouts;
        const std::size_t cells = std::min(row.cells.size(), column_widths_.size());
        for (std::size_t c = 0; c < cells; ++c) {
            TableCell& cell = row.cells[c];
            CellLayout layout;
            for (auto& flowable : cell.content) {
                const Size size = flowable->wrap(document, inner_width(column_widths_[c], cell.style));
                layout.sizes.push_back(size);
                layout.content_height += flowable->space_before() + size.height + flowable->space_after();
            }
            tallest = std::max(tallest, cell.style.padding.top + layout.content_height + cell.style.padding.bottom);
            layouts.push_back(std::move(layout));
        }
        row_heights_.push_back(row.height.value_or(tallest));
        cell_layouts_.push_back(std::move(layouts));
    }
    wrapped_for_ = &document;
    height_ = std::accumulate(row_heights_.begin(), row_heights_.end(), 0.0);
    return {width(), height_};
}

std::unique_ptr<Table> Table::rows_from(std::size_t first, std::size_t end) {
    auto piece = std::make_unique<Table>(column_widths_, std::vector<TableRow>{}, box_);
    piece->rows_kept_at_cut_ = rows_kept_at_cut_;
    for (std::size_t r = first; r < end; ++r) {
        piece->rows_.push_back(std::move(rows_[r]));
        piece->row_heights_.push_back(row_heights_[r]);
        piece->cell_layouts_.push_back(std::move(cell_layouts_[r]));
    }
    piece->wrapped_for_ = wrapped_for_;
    piece->height_ = std::accumulate(piece->row_heights_.begin(), piece->row_heights_.end(), 0.0);
    return piece;
}

void Table::clear() {
    rows_.clear();
    row_heights_.clear();
    cell_layouts_.clear();
    wrapped_for_ = nullptr;
}

bool Table::standard_fonts_suffice() const {
    for (const TableRow& row : rows_)
        for (const TableCell& cell : row.cells)
            for (const auto& flowable : cell.content)
                if (!flowable->standard_fonts_suffice()) return false;
    return true;
}

Story Table::split(const PdfDocument& document, double available_width, double available_height,
                   bool at_frame_top) {
    wrap(document, available_width);
    std::size_t fitting = 0;
    double used = 0;
    while (fitting < rows_.size() && used + row_heights_[fitting] <= available_height + FIT_TOLERANCE) {
        used += row_heights_[fitting];
        ++fitting;
    }
    if (fitting == rows_.size()) return {};
    // A row that a fresh frame may hold goes there whole: a tick box is never parted from its text.
    if (fitting == 0) return at_frame_top ? split_first_row(document, available_height) : Story{};
    // No row stands alone on either side of the cut; at the top of a frame that holds too few
    // rows for that, the cut stays where the room ends.
    const std::size_t kept = std::max<std::size_t>(rows_kept_at_cut_, 1);
    const std::size_t cut = std::min(fitting, rows_.size() >= kept ? rows_.size() - kept : 0);
    if (cut >= kept) fitting = cut;
    else if (!at_frame_top) return {};

    Story pieces;
    pieces.push_back(rows_from(0, fitting));
    pieces.push_back(rows_from(fitting, rows_.size()));
    clear();
    return pieces;
}

// The first row is taller than the room: each cell keeps what fits of its content (cutting the
// flowable that does not fit where it allows), the rest goes into a row of its own below. The
// row is cut only where every cell that has content keeps some of it above the cut.
Story Table::split_first_row(const PdfDocument& document, double available_height) {
    TableRow& row = rows_.front();
    if (row.height) return {};  // a row of fixed height stays whole
    TableRow head, tail;
    bool anything_placed = false;
    bool anything_left = false;
    bool a_cell_left_behind = false;
    std::vector<bool> repeat_heading;
    const std::size_t cells = std::min(row.cells.size(), column_widths_.size());
    for (std::size_t c = 0; c < cells; ++c) {
        TableCell& cell = row.cells[c];
        const double width = inner_width(column_widths_[c], cell.style);
        double room = available_height - cell.style.padding.top - cell.style.padding.bottom;
        TableCell head_cell{{}, cell.style, cell.continuation};
        TableCell tail_cell{{}, cell.style, cell.continuation};
        head_cell.style.valign = VAlign::Top;  // the row goes on below
        head_cell.style.line_below.reset();
        tail_cell.style.valign = VAlign::Top;
        std::size_t whole_parts = 0;  // placed above the cut whole, from the first on
        bool cut_part_placed = false;
        for (auto& flowable : cell.content) {
            if (!tail_cell.content.empty()) {
                tail_cell.content.push_back(std::move(flowable));
                continue;
            }
            const Size size = flowable->wrap(document, width);
            const double needed = flowable->space_before() + size.height + flowable->space_after();
            if (needed <= room + FIT_TOLERANCE) {
                room -= needed;
                head_cell.content.push_back(std::move(flowable));
                ++whole_parts;
                continue;
            }
            Story pieces = flowable->split(document, width, room - flowable->space_before(), true);
            if (pieces.empty()) {
                tail_cell.content.push_back(std::move(flowable));
                continue;
            }
            head_cell.content.push_back(std::move(pieces.front()));
            cut_part_placed = true;
            for (std::size_t i = 1; i < pieces.size(); ++i) tail_cell.content.push_back(std::move(pieces[i]));
        }
        // The rest repeats the cell's heading only when the cut falls below the whole first part
        // (the food's name) and something after it: so each page takes more of the cell, and a
        // name that is itself cut is not repeated.
        repeat_heading.push_back(cell.continuation && (whole_parts >= 2 || (whole_parts == 1 && cut_part_placed)));
        anything_placed = anything_placed || !head_cell.content.empty();
        anything_left = anything_left || !tail_cell.content.empty();
        a_cell_left_behind = a_cell_left_behind || (head_cell.content.empty() && !tail_cell.content.empty());
        head.cells.push_back(std::move(head_cell));
        tail.cells.push_back(std::move(tail_cell));
    }
    if (!anything_placed || !anything_left || a_cell_left_behind) {
        // Nothing could be cut: put the cells back as they were.
        for (std::size_t c = 0; c < cells; ++c) {
            Story whole = std::move(head.cells[c].content);
            for (auto& flowable : tail.cells[c].content) whole.push_back(std::move(flowable));
            row.cells[c].content = std::move(whole);
        }
        return {};
    }
    for (std::size_t c = 0; c < cells; ++c) {
        TableCell& cell = tail.cells[c];
        if (repeat_heading[c] && !cell.content.empty())
            cell.content.insert(cell.content.begin(), cell.continuation());
    }
    std::vector<TableRow> first, rest;
    first.push_back(std::move(head));
    rest.push_back(std::move(tail));
    for (std::size_t r = 1; r < rows_.size(); ++r) rest.push_back(std::move(rows_[r]));
    clear();
    Story pieces;
    pieces.push_back(std::make_unique<Table>(column_widths_, std::move(first), box_));
    pieces.push_back(std::make_unique<Table>(column_widths_, std::move(rest), box_));
    for (auto& piece : pieces) static_cast<Table&>(*piece).rows_kept_at_cut_ = rows_kept_at_cut_;
    return pieces;
}

void Table::draw(PageCanvas& canvas, double x, double top) const {
    double row_top = top;
    for (std::size_t r = 0; r < rows_.size() && r < row_heights_.size(); ++r) {
        const TableRow& row = rows_[r];
        const double row_height = row_heights_[r];
        double cell_x = x;
        for (std::size_t c = 0; c < column_widths_.size(); ++c) {
            const double column_width = column_widths_[c];
            if (c < row.cells.size() && c < cell_layouts_[r].size()) {
                const TableCell& cell = row.cells[c];
                const CellLayout& layout = cell_layouts_[r][c];
                const Padding& pad = cell.style.padding;
                const double room = row_height - pad.top - pad.bottom;
                const double content = layout.content_height;
                double y = row_top + pad.top;
                if (cell.style.valign == VAlign::Middle) y += (room - content) / 2;
                if (cell.style.valign == VAlign::Bottom) y += room - content;
                const double inner = inner_width(column_width, cell.style);
                for (std::size_t i = 0; i < cell.content.size() && i < layout.sizes.size(); ++i) {
                    const Flowable* flowable = cell.content[i].get();
                    const Size size = layout.sizes[i];
                    y += flowable->space_before();
                    // The cell's alignment places what is narrower than the cell.
                    const double fx = cell_x + pad.left + aligned_offset(cell.style.align, inner, size.width);
                    flowable->draw(canvas, fx, y);
                    y += size.height + flowable->space_after();
                }
                if (cell.style.line_below) {
                    const double bottom = row_top + row_height;
                    canvas.line(cell_x, bottom, cell_x + column_width, bottom, *cell.style.line_below);
                }
            }
            cell_x += column_width;
        }
        row_top += row_height;
    }
    if (box_) canvas.box(x, top, width(), row_top - top, *box_);
}

}  // namespace proviantor::layout
