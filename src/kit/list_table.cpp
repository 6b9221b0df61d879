/*
 * Shows an item model's rows as a list whose rows and cells are typed by roles (`RowKind`,
 * `CellKind`), painted by a `RowDelegate`. Columns are sized to the viewport width, either side by
 * side on one line or, where the row would be too narrow, spread over several lines (`places_`),
 * which `visualRect`, `indexAt` and `paint_reflowed` then use in place of the table's own
 * geometry. Row heights come from the fonts and the current line layout: `lay_out_columns` decides
 * the layout and calls `lay_out_rows`, which sizes food rows, headings and captions. Keys and
 * clicks act through the model: buttons by `setData` with `PressRole`, fields through
 * `FieldEditor`s ended in `finish_edit`. Around a model reset, `remember_place` and
 * `restore_place` carry the current row, the focus and an open editor's text across.
 * `fill_page_height` separately keeps a widget as tall as the part of a scrolling page left below
 * it.
 */
#include "kit/list_table.h"

#include "kit/list_table_accessible.h"
#include "kit/row_delegate.h"
#include "kit/scroll_bar_style.h"
#include "kit/scroll_into_view.h"
#include "kit/theme.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace proviantor::kit {

namespace {

constexpr int NAME_LEAST_CHARS = 10;    // a name column narrower than this elides most names
constexpr int NAME_COMFORT_CHARS = 16;  // below this the rows take several lines
constexpr int DETAIL_PAD_Y = 6;         // above and below a name with its details

int row_lines_of(const std::vector<ListTable::CellPlace>& places) {
    int lines = 0;
    for (const ListTable::CellPlace& place : places) lines = std::max(lines, place.line + 1);
    return lines;
}

// Whether a typed key's text can begin a number: a digit, either decimal separator or a sign; keys
// with no text give false.
bool starts_a_number(const QString& text) {
    if (text.isEmpty()) return false;
    const QChar c = text.front();
    return c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('-') ||
           c == QLatin1Char('+');
}

}  // namespace

// The headers are hidden and fixed, so section sizes come only from `lay_out_columns` and
// `lay_out_rows`; a least section size of 0 lets a column be set to width 0 while the name column
// waits for its share.
ListTable::ListTable(QWidget* parent) : QTableView(parent), delegate_(new RowDelegate(this)) {
    install_list_table_accessibility();
    setItemDelegate(delegate_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Only key presses start editing, and the `edit` override below decides which keys do; clicks
    // open no editor.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Tab leaves the list for the next widget instead of stepping from cell to cell.
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Columns are always sized to the viewport's width, so there is nothing to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setProperty("gentleWheel", true);  // the program's wheel steps, see GentleScrollableFrame
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTableView{background:transparent;border:none;}"));
    restyle_scroll_bar();
    // A theme change alters fonts and pixel sizes; columns go first because the row heights depend
    // on whether the row was reflowed.
    connect(&Theme::instance(), &Theme::changed, this, [this] {
        restyle_scroll_bar();
        lay_out_columns();
        lay_out_rows();
    });
}

void ListTable::restyle_scroll_bar() { verticalScrollBar()->setStyleSheet(scroll_bar_style(Qt::Vertical)); }

// Qt calls the slots of one signal in the order they were connected, so after a reset the rows get
// their heights before `restore_place` scrolls to the remembered cell.
void ListTable::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    if (!model) return;
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &ListTable::remember_place);
    connect(model, &QAbstractItemModel::modelReset, this, &ListTable::lay_out_rows);
    connect(model, &QAbstractItemModel::modelReset, this, &ListTable::restore_place);
    lay_out_columns();
    lay_out_rows();
}

void ListTable::set_columns(std::vector<ListColumn> columns) {
    columns_ = std::move(columns);
    lay_out_columns();
}

void ListTable::set_looks(const RowPalette& palette, double font_scale) {
    // `food_height_` is only above 0 once `lay_out_rows` has run, so the first call always lays
    // out even when the looks are unchanged.
    if (palette == palette_ && font_scale == font_scale_ && food_height_ > 0) return;
    palette_ = palette;
    font_scale_ = font_scale;
    lay_out_columns();
    lay_out_rows();
    updateGeometry();
    viewport()->update();
}

void ListTable::set_details_always(int detail_base) {
    detail_base_ = detail_base;
    lay_out_rows();
}

void ListTable::set_least_rows(int rows) {
    least_rows_ = rows;
    updateGeometry();
}

void ListTable::set_cell_pad_y(int pixels) {
    cell_pad_y_ = pixels;
    lay_out_rows();
}

// A column of -1 (as `column_of` gives when no column has the kind) or past the end gives null.
const ListColumn* ListTable::column_at(int column) const {
    return column >= 0 && column < int(columns_.size()) ? &columns_[column] : nullptr;
}

// Gives the first column of that kind, or -1 when there is none.
int ListTable::column_of(CellKind kind) const {
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].kind == kind) return int(c);
    return -1;
}

QFont ListTable::font_of(CellKind kind) const {
    switch (kind) {
    case CellKind::Secondary:
    case CellKind::UnitButton:
    case CellKind::DeleteButton:
    case CellKind::ResetButton:
        return scaled_font(font_scale_, 12);
    case CellKind::StateWord:
        return scaled_font(font_scale_, 12, true);
    case CellKind::Tick:
        return scaled_font(font_scale_, 13, true);
    default:
        return scaled_font(font_scale_, 13);
    }
}

// Category and subgroup headings take the theme's font unscaled; panel headings and captions
// follow the rows' font scale.
QFont ListTable::heading_font(RowKind kind) const {
    const Theme& theme = Theme::instance();
    switch (kind) {
    case RowKind::Category:
        return theme.font(14, true);
    case RowKind::Subgroup:
        return theme.font(11, true);
    case RowKind::PanelHeading:
        return scaled_font(font_scale_, 13, true);
    case RowKind::Caption:
        return scaled_font(font_scale_, 11, true);
    default:
        return theme.font();
    }
}

// The width a column asks for: its characters at the font's character width plus the cell padding
// on both sides. Fields also count their suffix characters, the ring and padding on both sides
// and, with a suffix, one more cell pad between number and unit.
int ListTable::natural_width(const ListColumn& column) const {
    const int pads = 2 * RowDelegate::CELL_PAD;
    const QFont font = font_of(column.kind);
    switch (column.kind) {
    case CellKind::Amount:
    case CellKind::Date:
        return (column.chars + column.suffix_chars) * char_width(font) +
               2 * (RowDelegate::FIELD_RING + RowDelegate::FIELD_PAD_X) + 4 + pads +
               (column.suffix_chars > 0 ? RowDelegate::CELL_PAD : 0);
    case CellKind::ExpandButton:
    case CellKind::LinkButton:
    case CellKind::UnitButton:
    case CellKind::DeleteButton:
    case CellKind::ResetButton:
        return column.chars * char_width(font) + 2 * RowDelegate::BUTTON_PAD_X + pads;
    case CellKind::Tick:
        return 2 * char_width(font) + 2 + RowDelegate::FIRST_PAD + RowDelegate::CELL_PAD;
    default:
        return column.chars * char_width(font) + pads;
    }
}

// Lays the columns out side by side when the name gets at least its comfortable width, else on
// several lines. With a character width of 8 and a name column of 30 characters, the name's
// natural width is 240 plus pads, its comfortable width 128 plus pads and its least width 80 plus
// pads.
void ListTable::lay_out_columns() {
    if (!model() || columns_.empty()) return;
    const int name_column = column_of(CellKind::Name);
    // The viewport narrows when the vertical scroll bar appears, and `viewportEvent` calls this
    // again then.
    const int available = viewport()->width();
    int others = 0;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (int(c) != name_column) others += natural_width(columns_[c]);
    // The first cell also holds the row's padding and the wider first pad.
    const int first_extra = RowDelegate::ROW_PAD_X + RowDelegate::FIRST_PAD - RowDelegate::CELL_PAD;
    others += first_extra + RowDelegate::ROW_PAD_X;
    const ListColumn* name = column_at(name_column);
    const int name_chars = name ? name->chars : NAME_COMFORT_CHARS;
    const int cw = char_width(font_of(CellKind::Name));
    const int pads = 2 * RowDelegate::CELL_PAD;
    const int name_natural = name_chars * cw + pads;
    const int name_comfort = std::min(name_natural, NAME_COMFORT_CHARS * cw + pads);
    const int name_least = std::min(name_natural, NAME_LEAST_CHARS * cw + pads);
    // Taken before `place_on_lines` can replace `places_`, so a change in the number of lines is
    // seen below.
    const int lines_before = row_lines();

    // `place_on_lines` runs only when the row is too narrow at the name's comfortable width; when
    // it finds that one line holds all the cells, the one-line layout is kept.
    const bool reflow = available < others + name_comfort && place_on_lines(available, name_least, first_extra);
    for (std::size_t c = 0; c < columns_.size(); ++c) setColumnHidden(int(c), false);
    if (reflow) {
        // The view's own columns share the width evenly: nothing scrolls sideways and the headings'
        // spans fit; the cells are drawn and found at their places (`visualRect`).
        const int count = int(columns_.size());
        // An even share with the remainder on the last column: 403 pixels over 4 columns give 100,
        // 100, 100 and 103.
        for (int c = 0; c < count; ++c) setColumnWidth(c, available / count + (c == count - 1 ? available % count : 0));
    } else {
        // With no places, `starts_line`, `ends_line` and `lay_out_rows` do not work from a layout
        // that no longer holds.
        places_.clear();
        int used = 0;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            // The name column counts as 0 here, so `used` holds the other columns only, and its
            // own width is set once they are known.
            int width = int(c) == name_column ? 0 : natural_width(columns_[c]);
            if (c == 0) width += first_extra;
            used += width;
            setColumnWidth(int(c), width);
        }
        if (name) {
            // The name takes all the room the others leave: a long name shows whole where it can.
            const int room = available - used - RowDelegate::ROW_PAD_X;
            const int width = std::max(room, name_least) + (name_column == 0 ? first_extra : 0);
            setColumnWidth(name_column, width);
            used += width;
        }
        // The rest of the width belongs to the last column, so that the row colour spans the list.
        const int last = int(columns_.size()) - 1;
        // Whatever width is left over widens the last column.
        if (used < available) setColumnWidth(last, columnWidth(last) + available - used);
    }
    const int lines = reflow ? row_lines_of(places_) : 1;
    // A new layout mode or line count needs fresh line heights and rows; `reflowed_changed` is
    // emitted only when the mode itself flips.
    if (reflow != reflowed_ || lines != lines_before) {
        const bool changed = reflow != reflowed_;
        reflowed_ = reflow;
        line_heights_.assign(std::size_t(lines), 0);
        lay_out_rows();
        if (changed) emit reflowed_changed(reflow);
    } else if (reflow) {
        // The name's room changes with the width (a scroll bar that comes or goes), and with it
        // the lines its details take.
        size_rows_by_details();
    }
    if (reflow) viewport()->update();
}

bool ListTable::place_on_lines(int available, int name_least, int first_extra) {
    const int name_column = column_of(CellKind::Name);
    const int right = available - RowDelegate::ROW_PAD_X;
    std::vector<CellPlace> places(columns_.size());
    std::vector<int> used;  // per line
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const int width = int(c) == name_column ? name_least : natural_width(columns_[c]);
        // The first line from the cell's own on where it fits, else a new one.
        std::size_t line = std::size_t(std::max(0, columns_[c].line));
        while (line < used.size() && used[line] > 0 && used[line] + width > right) ++line;
        if (line >= used.size()) {
            // A wished line past the lines used so far adds empty lines in between; they are
            // dropped by the renumbering below.
            line = std::max(line, used.size());
            used.resize(line + 1, 0);
        }
        // The first cell on each line carries the row's left padding and the wider first pad.
        const int extra = used[line] == 0 ? first_extra : 0;
        places[c] = {int(line), 0, width + extra};
        used[line] += width + extra;
    }
    // Lines that no cell asked for go (a cell that would have started one found room before it).
    std::vector<int> renumber(used.size(), -1);
    int lines = 0;
    for (std::size_t l = 0; l < used.size(); ++l)
        if (used[l] > 0) renumber[l] = lines++;
    for (CellPlace& place : places) place.line = renumber[std::size_t(place.line)];
    // Here `places_` is left as it is and the caller keeps one line.
    if (lines <= 1) return false;  // one line holds them all after all
    // The name takes what its line leaves; the last cell of each line reaches the right edge.
    for (int l = 0; l < lines; ++l) {
        int taken = 0, last = -1;
        for (std::size_t c = 0; c < places.size(); ++c)
            if (places[c].line == l) {
                taken += places[c].width;
                last = int(c);
            }
        if (name_column >= 0 && places[std::size_t(name_column)].line == l && taken < right)
            places[std::size_t(name_column)].width += right - taken;
        int left = 0;
        for (CellPlace& place : places)
            if (place.line == l) {
                place.x = left;
                left += place.width;
            }
        // The line's last cell reaches the full width, past `right` by the right padding, so the
        // row colour spans the list.
        if (last >= 0 && left < available) places[std::size_t(last)].width += available - left;
    }
    places_ = std::move(places);
    return true;
}

// The gap above a category heading is smaller when rows are reflowed.
int ListTable::category_gap() const { return Theme::instance().px(reflowed_ ? 4 : 12); }

// A cell's height is its font's line height plus the room its drawn frame takes above and below.
int ListTable::cell_height(CellKind kind) const {
    const int text = QFontMetrics(font_of(kind)).height();
    switch (kind) {
    case CellKind::Amount:
    case CellKind::Date:
    case CellKind::LinkButton:
        return text + 2 * (RowDelegate::FIELD_RING + RowDelegate::FIELD_PAD_Y);
    case CellKind::UnitButton:
    case CellKind::DeleteButton:
    case CellKind::ResetButton:
    case CellKind::ExpandButton:
        return text + 2 * RowDelegate::BUTTON_PAD_Y;
    case CellKind::Tick:
        return text + 2;
    default:
        return text;
    }
}

// When reflowed, a cell starts a line where its x is 0; otherwise it starts one when every column
// before it is hidden.
bool ListTable::starts_line(int column) const {
    if (reflowed_ && column >= 0 && column < int(places_.size())) return places_[std::size_t(column)].x == 0;
    for (int c = 0; c < column; ++c)
        if (!isColumnHidden(c)) return false;
    return true;
}

// When reflowed, a cell ends a line where it is the last column or the next column lies on another
// line.
bool ListTable::ends_line(int column) const {
    if (reflowed_ && column >= 0 && column < int(places_.size()))
        return column + 1 == int(places_.size()) || places_[std::size_t(column + 1)].line != places_[std::size_t(column)].line;
    const int count = model() ? model()->columnCount() : 0;
    for (int c = column + 1; c < count; ++c)
        if (!isColumnHidden(c)) return false;
    return true;
}

QRect ListTable::visualRect(const QModelIndex& index) const {
    if (!reflowed_ || !index.isValid() || index.column() >= int(places_.size()) || !has_cells(row_kind(index)))
        return QTableView::visualRect(index);
    const CellPlace& place = places_[std::size_t(index.column())];
    // A row taller than the others has its name's details on more lines: its first line is taller.
    const int taller = std::max(0, rowHeight(index.row()) - food_height_);
    int top = rowViewportPosition(index.row()) + RowDelegate::ROW_PAD_Y;
    for (int l = 0; l < place.line; ++l) top += line_heights_[std::size_t(l)] + (l == 0 ? taller : 0);
    return {place.x - horizontalOffset(), top, place.width,
            line_heights_[std::size_t(place.line)] + (place.line == 0 ? taller : 0)};
}

QModelIndex ListTable::indexAt(const QPoint& point) const {
    // Headings span the row, so the table's own lookup finds them even when reflowed.
    if (!reflowed_ || !model()) return QTableView::indexAt(point);
    const int row = rowAt(point.y());
    if (row < 0) return {};
    const QModelIndex first = model()->index(row, 0);
    if (!has_cells(row_kind(first))) return QTableView::indexAt(point);
    // A point in the row padding or beside every cell finds no cell and gives an invalid index.
    for (int c = 0; c < model()->columnCount(); ++c)
        if (const QModelIndex cell = model()->index(row, c); visualRect(cell).contains(point)) return cell;
    return {};
}

// When reflowed, the table's own painting would put cells at their column positions, so the rows
// are painted here instead.
void ListTable::paintEvent(QPaintEvent* event) {
    if (!reflowed_ || !model()) {
        QTableView::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    paint_reflowed(painter, event->rect());
}

void ListTable::paint_reflowed(QPainter& painter, const QRect& area) {
    const int rows = model()->rowCount();
    // `rowAt` gives -1 above the first or below the last row; those ends are clamped to 0 and the
    // last row.
    int first = rowAt(area.top());
    int last = rowAt(area.bottom());
    if (first < 0) first = 0;
    if (last < 0) last = rows - 1;
    QStyleOptionViewItem base;
    // The style option is filled once; each heading and cell gets a copy with its own rectangle
    // and state.
    initViewItemOption(&base);
    const QModelIndex current = currentIndex();
    for (int row = first; row <= last; ++row) {
        if (isRowHidden(row)) continue;
        const QModelIndex head = model()->index(row, 0);
        const QRect row_rect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
        QStyleOptionViewItem option = base;
        if (!has_cells(row_kind(head))) {
            option.rect = row_rect;
            delegate_->paint(&painter, option, head);
            continue;
        }
        // One band of the row colour behind all its lines.
        painter.fillRect(row_rect.adjusted(RowDelegate::ROW_PAD_X, RowDelegate::ROW_PAD_Y, -RowDelegate::ROW_PAD_X,
                                           -RowDelegate::ROW_PAD_Y),
                         palette_.bg);
        for (int c = 0; c < model()->columnCount(); ++c) {
            const QModelIndex cell = model()->index(row, c);
            option = base;
            option.rect = visualRect(cell);
            // The table's painting is bypassed, so focus and hover states are set here by hand.
            if (cell == current && hasFocus()) option.state |= QStyle::State_HasFocus;
            if (cell == hovered_) option.state |= QStyle::State_MouseOver;
            delegate_->paint(&painter, option, cell);
        }
    }
}

// Kinds without a case of their own, captions among them, get the food row height.
int ListTable::heading_height(RowKind kind) const {
    const Theme& theme = Theme::instance();
    const int line = QFontMetrics(heading_font(kind)).height();
    switch (kind) {
    case RowKind::Category:
        return line + category_gap() + theme.px(4);
    case RowKind::Subgroup:
        return line + theme.px(4);
    case RowKind::Message:
        return line + 2 * theme.px(8);
    case RowKind::PanelHeading:
        return line + 8 + 2;
    default:
        return food_height_;
    }
}

// Computes the height of a food row: one line of cells (the taller of name and box, plus the cell
// padding) or the name with one line of details, or, when reflowed, each line as high as its
// tallest cell. The row padding is added above and below.
void ListTable::lay_out_rows() {
    const QFontMetrics name(font_of(CellKind::Name));
    const int tick = QFontMetrics(font_of(CellKind::Tick)).height() + 2;
    const int cells = std::max(name.height(), tick) + 2 * cell_pad_y_;
    QFont detail = font_of(CellKind::Name);
    detail.setPointSize(row_font_points(font_scale_, detail_base()));
    detail_lines_ = 1;
    const int with_details = name.height() + 2 + detail_lines_ * QFontMetrics(detail).height() + 2 * DETAIL_PAD_Y;
    if (reflowed_ && !places_.empty()) {
        // Each line as high as its tallest cell, with a little room: rows on several lines stay low.
        line_heights_.assign(std::size_t(row_lines_of(places_)), 0);
        for (std::size_t c = 0; c < places_.size(); ++c) {
            int height = cell_height(columns_[c].kind);
            int& line = line_heights_[std::size_t(places_[c].line)];
            line = std::max(line, height + 2 * ListTable::LINE_PAD_Y);
        }
    } else {
        line_heights_.assign(1, shows_details() ? with_details : cells);
    }
    // For line heights of 30 and 26 and a row padding of 4, a food row is 64 high.
    food_height_ = 2 * RowDelegate::ROW_PAD_Y;
    for (const int height : line_heights_) food_height_ += height;
    QHeaderView* rows = verticalHeader();
    // Rows on several lines are tall: two of them are what a list asks for at least then, so that
    // the page around it need not scroll beside the list's own scroll bar.
    const int least_height = (reflowed_ ? std::min(least_rows_, 2) : least_rows_) * food_height_;
    rows->setDefaultSectionSize(food_height_);
    if (!model()) return;
    // Spans from an earlier layout would otherwise stay on rows that are no longer headings.
    clearSpans();
    const int columns = model()->columnCount();
    // Every row has the food height by default; the headings get theirs, without the header
    // working out on each resize what to repaint.
    rows->setUpdatesEnabled(false);
    for (const auto& [r, kind] : heading_rows()) {
        if (kind == RowKind::Caption) {
            // Captions stand over columns, which rows on several lines do not have.
            setRowHidden(r, reflowed_);
            // A caption's height depends on the column widths, so the columns must be laid out
            // before this.
            if (!reflowed_) rows->resizeSection(r, caption_height(r));
            continue;
        }
        if (columns > 1) setSpan(r, 0, 1, columns);
        rows->resizeSection(r, heading_height(kind));
    }
    size_rows_by_details();
    rows->setUpdatesEnabled(true);
    viewport()->update();
    // The enclosing layout is told only when the least height actually changed.
    if (least_height != least_height_) {
        least_height_ = least_height;
        updateGeometry();
    }
}

// Gives each cell row of a reflowed list the height its details need, asking every row of the
// model.
void ListTable::size_rows_by_details() {
    // On several lines the details follow the name; a row whose details need more lines is taller.
    const int name_column = column_of(CellKind::Name);
    if (!reflowed_ || !shows_details() || name_column < 0 || !model()) return;
    QFont detail = font_of(CellKind::Name);
    detail.setPointSize(row_font_points(font_scale_, detail_base()));
    const QFontMetrics detail_metrics(detail);
    const QFontMetrics name_metrics(font_of(CellKind::Name));
    // The room the delegate gives the name's text (`RowDelegate::paint_name`).
    const int width = places_[std::size_t(name_column)].width -
                      (starts_line(name_column) ? RowDelegate::ROW_PAD_X + RowDelegate::FIRST_PAD : RowDelegate::CELL_PAD) -
                      RowDelegate::CELL_PAD - (ends_line(name_column) ? RowDelegate::ROW_PAD_X : 0);
    for (int r = 0; r < model()->rowCount(); ++r) {
        const QModelIndex name = model()->index(r, name_column);
        if (!has_cells(row_kind(name))) continue;
        const int indent = name.data(IndentRole).toInt() * 2 * RowDelegate::FIRST_PAD;
        // The name's drawn width, at most the room left after its indent; the details flow on
        // after it.
        const int name_width = std::min(name_metrics.horizontalAdvance(name.data().toString()), width - indent);
        const int more = flow_details_after_name(name_width, name.data(DetailRole).toStringList(),
                                                 name.data(DetailFoldRole).toList(), detail_metrics, width - indent);
        // Each further detail line that `flow_details_after_name` counts adds one detail line
        // height to the food height; sections are only resized where the height differs.
        const int height = food_height_ + more * detail_metrics.height();
        if (rowHeight(r) != height) verticalHeader()->resizeSection(r, height);
    }
}

// A model that implements `HeadingRows` lists its headings itself; any other model is asked for
// the kind of column 0 in every row.
std::vector<std::pair<int, RowKind>> ListTable::heading_rows() const {
    if (const auto* known = dynamic_cast<const HeadingRows*>(model())) return known->heading_rows();
    std::vector<std::pair<int, RowKind>> headings;
    for (int r = 0; r < model()->rowCount(); ++r)
        if (const RowKind kind = row_kind(model()->index(r, 0)); !has_cells(kind)) headings.emplace_back(r, kind);
    return headings;
}

int ListTable::caption_height(int row) const {
    // As high as the longest caption wrapped in its column.
    const QFontMetrics metrics(heading_font(RowKind::Caption));
    int height = 0;
    for (int c = 0; c < model()->columnCount(); ++c) {
        const QString text = model()->index(row, c).data().toString();
        // At least 1 pixel wide, so a column of width 0 still gives the wrapping a positive width;
        // the height of 10000 only leaves the text room to wrap.
        const int width = std::max(1, columnWidth(c) - 2 * RowDelegate::CELL_PAD - RowDelegate::FIRST_PAD);
        height = std::max(height, metrics.boundingRect(0, 0, width, 10000, Qt::TextWordWrap, text).height());
    }
    return height + RowDelegate::ROW_PAD_Y;
}

QSize ListTable::minimumSizeHint() const {
    return {NAME_LEAST_CHARS * char_width(font_of(CellKind::Name)), least_height_ + 2 * frameWidth()};
}

// The width is the columns' natural widths side by side, without the row padding.
QSize ListTable::sizeHint() const {
    // A list takes the height its page gives it; it asks for no more than its least height.
    int width = 0;
    for (const ListColumn& column : columns_) width += natural_width(column);
    return {width, least_height_ + 2 * frameWidth()};
}

// A box acts even without `ButtonEnabledRole`; other buttons act only when enabled. The result is
// the model's answer to the press.
bool ListTable::press(const QModelIndex& index) {
    if (!index.isValid() || !has_cells(row_kind(index))) return false;
    const CellKind kind = cell_kind(index);
    if (!is_button(kind)) return false;
    if (kind != CellKind::Tick && !index.data(ButtonEnabledRole).toBool()) return false;
    return model()->setData(index, true, PressRole);
}

// Opens the row's field: the current cell when it is in this row and editable, else the first
// visible column that is an editable field. With a key event the editor opens with
// `AnyKeyPressed`, so the typed key is passed along with the event.
bool ListTable::edit_field(int row, QEvent* event) {
    if (!model()) return false;
    auto editable = [](const QModelIndex& cell) {
        return cell.isValid() && is_field(cell_kind(cell)) && (cell.flags() & Qt::ItemIsEditable);
    };
    QModelIndex field = currentIndex().row() == row ? currentIndex() : QModelIndex();
    // The loop stops as soon as `field` holds an editable cell.
    for (int c = 0; !editable(field) && c < model()->columnCount(); ++c)
        if (!isColumnHidden(c)) field = model()->index(row, c);
    if (!editable(field)) return false;
    if (currentIndex() != field) setCurrentIndex(field);
    return QTableView::edit(field, event ? AnyKeyPressed : AllEditTriggers, event);
}

QModelIndex ListTable::cell_of_kind(int row, CellKind kind) const {
    for (int c = 0; model() && c < model()->columnCount(); ++c) {
        const QModelIndex cell = model()->index(row, c);
        if (cell_kind(cell) == kind) return cell;
    }
    return {};
}

bool ListTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (index.isValid() && (trigger == AnyKeyPressed || trigger == EditKeyPressed)) {
        // Typing a number, F2 and the platform's edit key open the row's field, from any of its cells;
        // letters find a food by its first letters.
        if (trigger == AnyKeyPressed) {
            const auto* key = event && event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
            // Letters and other keys return false, leaving the key to the view.
            if (!key || !starts_a_number(key->text())) return false;
            return edit_field(index.row(), event);
        }
        return edit_field(index.row());
    }
    return QTableView::edit(index, trigger, event);
}

void ListTable::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    // Keypad keys count as plain; any other modifier lets the table handle the key.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    // These keys act only on cell rows and not while an editor is open, where they belong to the
    // editor.
    if (current.isValid() && has_cells(row_kind(current)) && plain && state() != EditingState) {
        switch (event->key()) {
        case Qt::Key_Space:
            // The button that is current, else the row's box.
            if (!press(current)) press(cell_of_kind(current.row(), CellKind::Tick));
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!press(current)) edit_field(current.row());
            return;
        case Qt::Key_F2:
            edit_field(current.row());
            return;
        case Qt::Key_Delete:
            press(cell_of_kind(current.row(), CellKind::DeleteButton));
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

// Ends an editor once: `finished` makes a second call (or one after `remember_place` marked it) do
// nothing. Index and texts are read before `closeEditor`, and Abandon leaves the model unchanged.
void ListTable::finish_edit(QWidget* editor, EditEnd how) {
    auto* field = qobject_cast<FieldEditor*>(editor);
    if (!field || field->finished) return;
    field->finished = true;
    const QPersistentModelIndex index = field->index();
    const QString text = field->text();
    const bool changed = text != field->initial_text();
    closeEditor(field, QAbstractItemDelegate::NoHint);
    // Only a changed text applies: moving through the list changes nothing.
    if (how != EditEnd::Abandon && changed && index.isValid()) model()->setData(index, text, Qt::EditRole);
    switch (how) {
    case EditEnd::Return:
        // Return moves to the same column of the next row of cells, skipping headings.
        if (index.isValid())
            if (const QModelIndex next = next_food_cell(index, 1); next.isValid()) setCurrentIndex(next);
        break;
    case EditEnd::Forward:
    case EditEnd::Backward:
        focusNextPrevChild(how == EditEnd::Forward);
        break;
    default:
        break;
    }
}

// Walks rows by `step` (1 down, -1 up) in the same column and skips headings; past either end it
// gives an invalid index.
QModelIndex ListTable::next_food_cell(const QModelIndex& from, int step) const {
    for (int r = from.row() + step; r >= 0 && r < model()->rowCount(); r += step) {
        const QModelIndex index = model()->index(r, from.column());
        if (has_cells(row_kind(index))) return index;
    }
    return {};
}

// Called before a reset: it keeps the current row's keys from column 0, its column, whether the
// focus was in the list or one of its children, and the text and cursor of the current cell's
// editor.
void ListTable::remember_place() {
    place_ = Place{};
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    place_.key = current.siblingAtColumn(0).data(RowKeyRole).toString();
    place_.fallback_key = current.siblingAtColumn(0).data(FallbackKeyRole).toString();
    place_.column = current.column();
    const QWidget* focus = QApplication::focusWidget();
    place_.focused = focus && (focus == this || isAncestorOf(focus));
    for (FieldEditor* editor : viewport()->findChildren<FieldEditor*>()) {
        if (editor->finished || !editor->isVisible()) continue;
        // The editor goes with the reset; what it holds comes back in the new one.
        editor->finished = true;
        if (editor->index() != current) continue;
        place_.editing = true;
        place_.text = editor->text();
        place_.cursor = editor->cursorPosition();
        place_.selection_start = editor->selectionStart();
        place_.selection_length = editor->selectionLength();
    }
}

// `std::exchange` empties `place_`, so a later reset does not restore the same place again. A row
// with the same key wins over the fallback, and the first fallback found is kept.
void ListTable::restore_place() {
    const Place place = std::exchange(place_, Place{});
    if (place.key.isEmpty() || !model()) return;
    int row = -1, fallback = -1;
    for (int r = 0; r < model()->rowCount() && row < 0; ++r) {
        const QString key = model()->index(r, 0).data(RowKeyRole).toString();
        if (key == place.key) row = r;
        else if (fallback < 0 && !place.fallback_key.isEmpty() && key == place.fallback_key) fallback = r;
    }
    if (place.focused) setFocus(Qt::OtherFocusReason);
    if (row < 0) {
        // The row went (a part that is no more): its food's row is the current one.
        if (fallback >= 0) setCurrentIndex(model()->index(fallback, place.column));
        return;
    }
    const QModelIndex cell = model()->index(row, place.column);
    setCurrentIndex(cell);
    scrollTo(cell);
    // The editor is reopened through `QTableView::edit`, past this class's key rules, and only for
    // a field of the same kind.
    if (!place.editing || !is_field(cell_kind(cell)) || !QTableView::edit(cell, AllEditTriggers, nullptr)) return;
    for (FieldEditor* editor : viewport()->findChildren<FieldEditor*>()) {
        if (editor->finished || editor->index() != cell) continue;
        editor->setText(place.text);
        // A negative selection start stands for no selection, and then the cursor position is
        // restored.
        if (place.selection_start >= 0) editor->setSelection(place.selection_start, place.selection_length);
        else editor->setCursorPosition(place.cursor);
        if (place.focused) editor->setFocus(Qt::OtherFocusReason);
    }
}

void ListTable::resizeEvent(QResizeEvent* event) {
    // The table's own resize comes first; the columns then follow the new width.
    QTableView::resizeEvent(event);
    lay_out_columns();
}

bool ListTable::viewportEvent(QEvent* event) {
    // The viewport narrows when the scroll bar comes.
    if (event->type() == QEvent::Resize) lay_out_columns();
    if (event->type() == QEvent::Leave && hovered_.isValid()) {
        hovered_ = QPersistentModelIndex();
        viewport()->update();
    }
    return QTableView::viewportEvent(event);
}

// The pointer turns into a text cursor over fields and a hand over buttons that act. The hovered
// cell is kept for painting, and only reflowed rows are repainted here because `paint_reflowed`
// draws the hover itself.
void ListTable::mouseMoveEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (index.isValid() && has_cells(row_kind(index))) {
        const CellKind kind = cell_kind(index);
        if (is_field(kind)) shape = Qt::IBeamCursor;
        else if (is_button(kind) && (kind == CellKind::Tick || index.data(ButtonEnabledRole).toBool()))
            shape = Qt::PointingHandCursor;
    }
    viewport()->setCursor(shape);
    if (QPersistentModelIndex(index) != hovered_) {
        if (reflowed_) viewport()->update();
        hovered_ = index;
    }
    QTableView::mouseMoveEvent(event);
}

// Entering the list, a screen reader hears the cell it lands on, not only the list.
void ListTable::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (QAccessible::isActive() && currentIndex().isValid()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(accessible_child_index(currentIndex()));
        QAccessible::updateAccessibility(&focus);
    }
}

void ListTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // QTableView would report the focus by its own numbering of the accessible cells.
    QAbstractItemView::currentChanged(current, previous);
    // A list on a scrolling page brings its current cell into the page's view too.
    if (hasFocus() && current.isValid()) scroll_into_view(this);
    if (QAccessible::isActive() && current.isValid()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(accessible_child_index(current));
        QAccessible::updateAccessibility(&focus);
    }
}

// Once a cell is current, the table moves as usual.
QModelIndex ListTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (currentIndex().isValid() || !model()) return QTableView::moveCursor(action, modifiers);
    // Nothing current yet (the list was just entered): Qt would go to the first row, a heading,
    // which takes no cursor; the first food row instead.
    int column = 0;
    while (column < model()->columnCount() && isColumnHidden(column)) ++column;
    for (int row = 0; row < model()->rowCount(); ++row)
        if (const QModelIndex index = model()->index(row, column); has_cells(row_kind(index))) return index;
    return {};
}

void ListTable::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    // Passes over `QTableView`'s handling, leaving only the base class's.
    QAbstractItemView::selectionChanged(selected, deselected);  // nothing is selected in these lists
}

namespace {

// Keeps a widget's least height equal to the page's viewport height less what stands below the
// widget in the page's content. With a viewport 600 high and content 900 high whose widget ends at
// 750, 150 stand below and the least height is 450.
class PageHeight : public QObject {
public:
    PageHeight(QWidget* widget, QAbstractScrollArea* page) : QObject(widget), widget_(widget), page_(page) {
        page->viewport()->installEventFilter(this);
        // What stands below the widget changes too, where parts of the page show, hide or move.
        widget->installEventFilter(this);
        // Resizes and moves of the widget or its parent can change what stands below it as well.
        if (widget->parentWidget()) widget->parentWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Resize && event->type() != QEvent::Move) return false;
        // The page's content is taken as the viewport's direct child; without one, nothing counts
        // as below.
        const QWidget* content = page_->viewport()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        const int below = content ? content->height() - widget_->mapTo(content, QPoint(0, widget_->height())).y() : 0;
        widget_->setMinimumHeight(std::max(0, page_->viewport()->height() - std::max(0, below)));
        return false;
    }

private:
    QWidget* widget_;
    QAbstractScrollArea* page_;
};

}  // namespace

// The watcher is a child of the widget, so it lasts as long as the widget does.
void fill_page_height(QWidget* widget, QAbstractScrollArea* page) { new PageHeight(widget, page); }

}  // namespace proviantor::kit
