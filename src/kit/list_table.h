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
// The list fits the width it is given: the name column takes what the others leave, its text
// elided, and where that is too little the secondary columns fold under the names.

#include "kit/list_roles.h"
#include "kit/row_palette.h"

#include <QTableView>

#include <vector>

namespace proviantor::kit {

class RowDelegate;

struct ListColumn {
    CellKind kind;
    int chars = 0;      // the width in characters of the cell's font
    // Where the list is narrow, folding columns move under the name: those of fold 1 first, those
    // of fold 2 where it is narrower still (0: never).
    int fold = 0;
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
    // Draws each name's details below it at every width (not only where the list is narrow), in
    // the row font of this base size.
    void set_details_always(int detail_base);
    // The least height shows this many food rows.
    void set_least_rows(int rows);
    // Pixels above and below a row's tallest cell (8 unless set).
    void set_cell_pad_y(int pixels);

    const RowPalette& row_palette() const { return palette_; }
    double font_scale() const { return font_scale_; }
    // Folded columns are hidden and their texts show under the names.
    bool narrow() const { return narrow_; }
    // The steps of folding the list takes now: 0 none, 1 the columns of fold 1, 2 those of fold 2 too.
    int fold_step() const { return fold_up_to_; }
    bool shows_details() const { return narrow_ || detail_base_ > 0; }
    // Where the list is narrow and rows with their details under the names would be so tall that
    // a few of them fill half the window (a large font scale on a low screen), only the current
    // row shows its details; the others keep one line. Their texts stay in each row's accessible
    // text and tooltip.
    bool details_in_current_row_only() const { return details_current_only_; }
    bool shows_details_of(int row) const {
        return shows_details() && (!details_current_only_ || row == currentIndex().row());
    }
    int detail_base() const { return detail_base_ > 0 ? detail_base_ : 12; }
    const ListColumn* column_at(int column) const;
    int column_of(CellKind kind) const;
    // The row font of a kind of cell.
    QFont font_of(CellKind kind) const;
    // The cell of the row whose kind is `kind`, or an invalid index.
    QModelIndex cell_of_kind(int row, CellKind kind) const;
    // The font of a heading row (and of the captions).
    QFont heading_font(RowKind kind) const;
    int food_row_height() const { return food_height_; }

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

signals:
    void narrow_changed(bool narrow);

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

private:
    // Spans and heights of the heading rows, after the model was reset.
    void lay_out_rows();
    bool wants_details_in_current_row_only(int tall_height) const;
    // Where only the current row shows its details: the height of a food row, by whether it does.
    void size_food_row(int row, bool current);
    void restyle_scroll_bar();
    // Column widths and whether the list is narrow, for the viewport's width.
    void lay_out_columns();
    int natural_width(const ListColumn& column) const;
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
    int tall_height_ = 0;  // of a food row with its details, where only the current row shows them
    bool details_current_only_ = false;
    int least_height_ = 0;  // as the layout was last told
    bool narrow_ = false;
    int fold_up_to_ = 0;
};

// Keeps `widget` (the frame of a list at the foot of a scrolling page) as high as the visible part
// of the page less the space below it: scrolled to the end, the page shows the whole list, which
// scrolls on by itself.
void fill_page_height(QWidget* widget, QAbstractScrollArea* page);

}  // namespace proviantor::kit
