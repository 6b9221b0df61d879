#pragma once
// Draws the rows of a `ListTable` as the program's list rows look: the row colour inside the row's
// padding, names and secondary texts, entry fields with their grey ring, buttons on the entry
// colour, the tick box, and the headings between the rows. It opens a one-line editor on a field
// and turns clicks on boxes and buttons into presses of the cell.

#include "kit/list_roles.h"

#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <vector>

namespace proviantor::kit {

class ListTable;

// The width of a digit in `font`: the lists measure their columns in it.
int char_width(const QFont& font);

// Where a row takes several lines, the details of a name follow it on its line and wrap onto
// further lines of the cell: each shown detail's left edge (from the cell's text start) and line,
// by the texts' order, with -1 lines for a text not drawn. Returns how many lines beyond the
// name's the details need at `width`.
int flow_details_after_name(int name_width, const QStringList& details, const QVariantList& folds,
                            const QFontMetrics& metrics, int width, std::vector<QPoint>* places = nullptr);

// The editor of a field: remembers the text it started with and the cell it edits.
class FieldEditor : public QLineEdit {
    Q_OBJECT
public:
    FieldEditor(QWidget* parent, const QModelIndex& index);
    QPersistentModelIndex index() const { return index_; }
    QString initial_text() const { return initial_; }
    void start(const QString& text);
    bool finished = false;  // closed already; later focus events mean nothing

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPersistentModelIndex index_;
    QString initial_;
};

class RowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RowDelegate(ListTable* table);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Where a cell draws its box, button or field, inside the cell's rectangle.
    QRect control_rect(const QRect& cell, const QModelIndex& index) const;

    // Pixels around the row colour and inside the first and last cells.
    static constexpr int ROW_PAD_X = 4;
    static constexpr int ROW_PAD_Y = 3;
    static constexpr int FIRST_PAD = 12;
    static constexpr int CELL_PAD = 6;
    static constexpr int FIELD_RING = 1;
    static constexpr int FIELD_PAD_X = 2;
    static constexpr int FIELD_PAD_Y = 3;
    static constexpr int BUTTON_PAD_X = 4;
    static constexpr int BUTTON_PAD_Y = 3;
    static constexpr int DETAIL_GAP = 14;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void paint_heading(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index, RowKind kind) const;
    void paint_name(QPainter* p, const QRect& cell, const QModelIndex& index) const;
    void paint_name_with_details_after(QPainter* p, const QRect& area, const QModelIndex& index,
                                       const QStringList& details) const;
    void paint_field(QPainter* p, const QRect& cell, const QModelIndex& index, bool focused) const;
    void paint_button(QPainter* p, const QRect& cell, const QModelIndex& index, bool hovered) const;
    void paint_tick(QPainter* p, const QRect& cell, const QModelIndex& index) const;

    ListTable* table_;
};

}  // namespace proviantor::kit
