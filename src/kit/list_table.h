#pragma once
// The view of every food list: a table over an item model whose rows are foods and headings
// (`list_roles.h`), drawn by `RowDelegate` in the row palette and row font. It behaves as a table
// does for the keyboard and for screen readers:
//
// - the arrows, Page Up/Down, Home and End move between rows and cells, skipping headings;
//   Tab and Shift+Tab leave the list;
// - Space ticks the row's box (or presses the button in the current cell), Delete presses the
//   row's delete button, a digit, F2 or Return opens the current field (else the row's first
//   field) with its text;
// - in an open field, Return applies the text and moves to the next row, Escape abandons it, and
//   moving the focus away applies it; the model is told only of a text that was changed;
// - every row is in the accessibility tree, whether on screen or not, and each cell's action does
//   what a click does (`list_table_accessible.h`);
// - when the model is rebuilt (a reset), the current cell, an open field with what it holds and
//   the keyboard focus stay with the row of the same key (`RowKeyRole`), wherever it is now.
//
// The list fits the width it is given: the name column takes what the others leave. Where one line
// would leave the name too little, each food row lays its cells out on several lines (name first,
// the other cells after it in their order); every cell keeps its place, its size and its keyboard
// stop, only its position in the row changes.

#include "kit/list_roles.h"
#include "kit/row_palette.h"

#include <QPersistentModelIndex>
#include <QTableView>

#include <vector>

class QPainter;

namespace proviantor::kit {

class RowDelegate;

struct ListColumn {
    CellKind kind;
    int chars = 0;      // the width in characters of the cell's font
    // Where a row takes several lines, the line this cell stands on at the earliest (0: the name's):
    // it takes the first line from there on with room left, else a new one at the end.
    int line = 0;
    int suffix_chars = 0;  // room after a field for its unit (`SuffixRole`)
};

class ListTable : public QTableView {
    Q_OBJECT
public:
    explicit ListTable(QWidget* parent = nullptr);

    // The columns of the model, in order; one of them is the name.
    void set_columns(std::vector<ListColumn> columns);
    // The rows' colours and font scale; every row is drawn anew in them.
    void set_looks(const RowPalette& palette, double font_scale);
    // Draws each name's details below it, in the row font of this base size.
    void set_details_always(int detail_base);
    // The least height shows this many food rows.
    void set_least_rows(int rows);
    // Pixels above and below a row's tallest cell (8 unless set).
    void set_cell_pad_y(int pixels);

    const RowPalette& row_palette() const { return palette_; }
    double font_scale() const { return font_scale_; }
    // The rows take several lines each, as the width is too small for one.
    bool reflowed() const { return reflowed_; }
    int row_lines() const { return int(line_heights_.size()); }
    bool shows_details() const { return detail_base_ > 0; }
    int detail_base() const { return detail_base_ > 0 ? detail_base_ : 12; }
    // Lines the details under a name may take (they wrap where one is too short).
    int detail_lines() const { return detail_lines_; }
    // The first and the last cell of a line of a row: they hold the row's padding.
    bool starts_line(int column) const;
    bool ends_line(int column) const;
    const ListColumn* column_at(int column) const;
    int column_of(CellKind kind) const;
    // The row font of a kind of cell.
    QFont font_of(CellKind kind) const;
    // The cell of the row whose kind is `kind`, or an invalid index.
    QModelIndex cell_of_kind(int row, CellKind kind) const;
    // The font of a heading row (and of the captions).
    QFont heading_font(RowKind kind) const;
    // The room above a category's heading: less where rows take several lines.
    int category_gap() const;
    int food_row_height() const { return food_height_; }
    // Pixels above and below the cells of a line, where a row takes several.
    static constexpr int LINE_PAD_Y = 1;

    // Where the rows take several lines: a cell's line, left edge and width.
    struct CellPlace {
        int line = 0;
        int x = 0;
        int width = 0;
    };

    // What a click on the cell's box or button does; false where it has none or it is disabled.
    bool press(const QModelIndex& index);
    // Opens the editor of the row's field: the current cell's, else the row's first; a key press
    // that started it goes into the field.
    bool edit_field(int row, QEvent* event = nullptr);

    // How an editor of a field is left.
    enum class EditEnd { Return, Forward, Backward, FocusLost, Abandon };
    // Closes the editor; a changed text goes to the model, then the focus moves as `how` says.
    void finish_edit(QWidget* editor, EditEnd how);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setModel(QAbstractItemModel* model) override;
    // Where the rows take several lines, a cell's rectangle is its place on its line.
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;

signals:
    void reflowed_changed(bool reflowed);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Spans and heights of the heading rows, after the model was reset.
    void lay_out_rows();
    // Where the details follow the names, the rows whose details need more lines grow.
    void size_rows_by_details();
    // The rows drawn cell by cell at their places, where they take several lines.
    void paint_reflowed(QPainter& painter, const QRect& area);
    void restyle_scroll_bar();
    // Column widths and whether the list is narrow, for the viewport's width.
    void lay_out_columns();
    int natural_width(const ListColumn& column) const;
    // The height of what a cell of this kind draws (its text, field or button).
    int cell_height(CellKind kind) const;
    // The places of the cells on several lines; false where one line holds them all.
    bool place_on_lines(int available, int name_least, int first_extra);
    int heading_height(RowKind kind) const;
    int caption_height(int row) const;
    std::vector<std::pair<int, RowKind>> heading_rows() const;
    QModelIndex next_food_cell(const QModelIndex& from, int step) const;
    // Around a reset of the model: where the user was, and that place again afterwards.
    void remember_place();
    void restore_place();

    struct Place {
        QString key;  // of the current row; empty: none
        QString fallback_key;  // where to go when that row is gone
        int column = -1;
        bool focused = false;
        bool editing = false;  // a field was open, holding this:
        QString text;
        int cursor = 0;
        int selection_start = -1;
        int selection_length = 0;
    };
    Place place_;

    RowDelegate* delegate_;
    std::vector<ListColumn> columns_;
    RowPalette palette_;
    double font_scale_ = 1.0;
    int detail_base_ = 0;
    int least_rows_ = 3;
    int cell_pad_y_ = 8;
    int food_height_ = 0;
    int least_height_ = 0;  // as the layout was last told
    int detail_lines_ = 1;
    bool reflowed_ = false;
    std::vector<CellPlace> places_;
    std::vector<int> line_heights_{0};
    QPersistentModelIndex hovered_;
};

// Keeps `widget` (the frame of a list at the foot of a scrolling page) as high as the visible part
// of the page less the space below it: scrolled to the end, the page shows the whole list, which
// scrolls on by itself.
void fill_page_height(QWidget* widget, QAbstractScrollArea* page);

}  // namespace proviantor::kit
