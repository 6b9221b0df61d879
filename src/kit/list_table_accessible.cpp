/*
 * Makes a ListTable readable to screen readers as a table whose children are its model's cells,
 * numbered row × columns + column and built only when first asked for. Each cell's interface draws
 * its name, role, state and actions from its row kind, its cell kind and the model's roles. Its
 * actions call ListTable's press and edit_field, so they do what a click or a key does. The table
 * keeps each cell and column caption interface by its registered id. It rebuilds a cell whose
 * index no longer sits at its number, and forgets them all when rows or columns change.
 */
#include "kit/list_table_accessible.h"

#include "kit/accessible_factory.h"
#include "kit/cell_text_accessible.h"
#include "kit/list_roles.h"
#include "kit/list_table.h"
#include "kit/part_accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace proviantor::kit {

namespace {

// The caption of a column, which each of its cells names as its header.
class ColumnHeaderAccessible : public PartAccessible<ListTable> {
public:
    // Only the column number is kept; the caption text is read from the model's header each time
    // it is asked for.
    ColumnHeaderAccessible(ListTable* view, int column) : PartAccessible(view), column_(column) {}

    // Becomes invalid when the view or its model is gone, or when the model now has no column at
    // this number.
    bool isValid() const override { return owner_ && owner_->model() && column_ < owner_->model()->columnCount(); }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? owner_->model()->headerData(column_, Qt::Horizontal).toString()
                                                   : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // A caption has no place of its own on screen, so its rectangle is empty.
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override {
        QAccessible::State st;
        st.readOnly = true;
        return st;
    }

private:
    int column_;
};

// One cell of the table, tied to a model index. CellTextAccessible gives fields their text through
// the cell_text, commit_text, cell_rect and cell_metrics below.
class CellAccessible : public PartAccessible<ListTable>,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface,
                       public CellTextAccessible {
public:
    // The persistent index follows its cell when rows move, and turns invalid when its row is
    // removed.
    CellAccessible(ListTable* view, const QModelIndex& index) : PartAccessible(view), index_(index) {}

    bool isValid() const override { return owner_ && index_.isValid(); }

    using CellTextAccessible::text;  // a field's text between two offsets
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        switch (t) {
        // The model's own accessible text wins. Only without it is a name put together from the
        // column, the food and the shown text.
        case QAccessible::Name: {
            const QString name = index_.data(Qt::AccessibleTextRole).toString();
            if (!name.isEmpty()) return name;
            const QString by_column = column_and_food();
            const QString shown = index_.data(Qt::DisplayRole).toString();
            // "Kalorien von Nudeln: 350 kcal/100g": what the cell is about, then what it says.
            if (!by_column.isEmpty()) return shown.isEmpty() ? by_column : by_column + QStringLiteral(": ") + shown;
            // A caption left empty on screen (above a column of buttons) says its column's name.
            if (shown.isEmpty() && row_kind(index_) == RowKind::Caption)
                return owner_->model()->headerData(index_.column(), Qt::Horizontal).toString();
            // Any other row without a column prefix says only what it shows, which may be empty.
            return shown;
        }
        case QAccessible::Description:
            return index_.data(Qt::AccessibleDescriptionRole).toString();
        case QAccessible::Value:
            // Only fields have a value, which is the same text they show.
            return is_field(kind()) ? index_.data(Qt::DisplayRole).toString() : QString();
        case QAccessible::Help:
            return index_.data(Qt::ToolTipRole).toString();
        default:
            return {};
        }
    }
    // Writing is ignored here; a field's new text reaches the model through commit_text.
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = owner_->visualRect(index_);
        // A null rectangle from the view, for example for a row that is not laid out, gives an
        // empty rectangle.
        if (r.isNull()) return {};
        // visualRect is in viewport coordinates, so it is shifted by the viewport's position on
        // screen.
        return r.translated(owner_->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    // Each cell says what it is: a box, a button, a field, a heading or a text of the table.
    QAccessible::Role role() const override {
        if (!isValid()) return QAccessible::Cell;
        // Message, caption and heading rows take their role from the row alone. Food and part rows
        // go on to their cell kind.
        switch (row_kind(index_)) {
        case RowKind::Food:
        case RowKind::Part:
            break;
        case RowKind::Message:
            return QAccessible::StaticText;
        case RowKind::Caption:
            return QAccessible::ColumnHeader;
        default:
            return QAccessible::Heading;
        }
        const CellKind k = kind();
        if (k == CellKind::Tick) return QAccessible::CheckBox;
        // This must come before the button test, or a blank button place would be read out as a
        // button.
        if (empty_button()) return QAccessible::Cell;  // the place of a button the row has not
        if (is_button(k)) return QAccessible::Button;
        if (is_field(k)) return QAccessible::EditableText;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid()) return st;
        // A row outside the view is there all the same, only not on screen.
        const QRect shown(owner_->viewport()->mapToGlobal(QPoint(0, 0)), owner_->viewport()->size());
        // A cell hidden under a heading's span counts as invisible, just as a hidden view does. A
        // cell that is merely scrolled away is only offscreen.
        if (!owner_->isVisible() || covered()) st.invisible = true;
        else if (!shown.intersects(rect())) st.offscreen = true;
        // Rows without cells are read-only and cannot take the focus.
        if (!food()) {
            st.readOnly = true;
            return st;
        }
        st.focusable = true;
        // Focused only when this is the current cell and the view itself holds the keyboard focus.
        if (owner_->currentIndex() == index_ && owner_->hasFocus()) st.focused = true;
        const CellKind k = kind();
        if (k == CellKind::Tick) {
            st.checkable = true;
            st.checked = index_.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        } else if (is_field(k)) {
            st.editable = true;
        } else if (is_button(k) && !empty_button()) {
            // A button is disabled when the model says so; a blank button place is read-only
            // instead.
            st.disabled = !index_.data(ButtonEnabledRole).toBool();
            if (k == CellKind::ExpandButton) {
                st.expandable = true;
                st.expanded = index_.data(ExpandedRole).toBool();
                // Collapsed is always the opposite of expanded, so a reader never sees both or
                // neither.
                st.collapsed = !st.expanded;
            }
        } else {
            st.readOnly = true;
        }
        return st;
    }

    // Every cell offers the table cell and action interfaces. Only a valid field of a food row
    // offers the text and editing interfaces.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        const bool field = isValid() && food() && is_field(kind());
        if (field && t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (field && t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return nullptr;
    }

    // --- a field's text ---
    QString cell_text() const override { return isValid() ? index_.data(Qt::DisplayRole).toString() : QString(); }
    void commit_text(const QString& text) override {
        // The model decides whether to take the text; its setData result is not checked.
        if (isValid()) owner_->model()->setData(index_, text, Qt::EditRole);
    }
    QRect cell_rect() const override { return rect(); }
    QFontMetrics cell_metrics() const override {
        // The metrics come from the row font of this kind of cell, so text offsets match what is
        // drawn.
        return QFontMetrics(isValid() ? owner_->font_of(kind()) : QFont());
    }

    // A cell under the span of one before it in its row (the rest of a heading's row) is not
    // there for a reader: the heading says it once.
    bool covered() const {
        // For example, a heading spanning 4 columns from column 0 covers column 2, because 0 + 4 >
        // 2. Column 0 is never covered.
        for (int column = 0; column < index_.column(); ++column)
            if (column + owner_->columnSpan(index_.row(), column) > index_.column()) return true;
        return false;
    }

    // --- table cell ---
    bool isSelected() const override { return false; }
    // Defined after TableAccessible, which it asks for the header.
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? index_.column() : -1; }
    int rowIndex() const override { return isValid() ? index_.row() : -1; }
    // A heading's cell reports its whole span; an invalid cell reports 1.
    int columnExtent() const override { return isValid() ? owner_->columnSpan(index_.row(), index_.column()) : 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // --- actions: what a click, Space or F2 does ---
    QStringList actionNames() const override {
        // Only food rows have actions, so heading and message rows cannot be pressed or focused
        // through a reader.
        if (!isValid() || !food()) return {};
        const CellKind k = kind();
        if (k == CellKind::Tick) return {toggleAction(), setFocusAction()};
        // A disabled button offers only the focus action, so its press can neither be listed nor
        // done.
        if (is_button(k)) return index_.data(ButtonEnabledRole).toBool() ? QStringList{pressAction(), setFocusAction()}
                                                                          : QStringList{setFocusAction()};
        if (is_field(k)) return {pressAction(), setFocusAction()};
        return {setFocusAction()};
    }
    void doAction(const QString& action) override {
        // Any name not offered right now is ignored, which keeps a disabled button or a heading
        // cell from acting.
        if (!actionNames().contains(action)) return;
        const QModelIndex index = index_;
        if (action == setFocusAction()) {
            owner_->setFocus(Qt::OtherFocusReason);
            owner_->setCurrentIndex(index);
        } else if (is_field(kind())) {
            owner_->setFocus(Qt::OtherFocusReason);
            // edit_field opens the current cell's field, else the row's first, so this cell must
            // become current first.
            owner_->setCurrentIndex(index);  // this field, where the row has two
            owner_->edit_field(index.row());
        } else {
            // A tick box or an enabled button is pressed just as a click would press it.
            owner_->press(index);
        }
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (!isValid()) return {};
        // These match the keys the view handles itself: Space ticks, F2 opens a field, Delete
        // presses the row's delete button.
        if (action == toggleAction()) return {QStringLiteral("Space")};
        if (action == pressAction() && is_field(kind())) return {QStringLiteral("F2")};
        if (action == pressAction() && kind() == CellKind::DeleteButton) return {QStringLiteral("Delete")};
        return {};
    }

private:
    // "Kalorien von Nudeln": a cell without a name of its own, by its column's caption and its food.
    // A reader hears it before the cell's text, which alone would not say what it is about.
    QString column_and_food() const {
        // A name cell is already the food's name, and a non-food row has no food. Both get no
        // prefix.
        if (!food() || kind() == CellKind::Name) return {};
        const QString caption = owner_->model()->headerData(index_.column(), Qt::Horizontal).toString();
        const QModelIndex name = owner_->cell_of_kind(index_.row(), CellKind::Name);
        const QString food_name = name.isValid() ? name.data(Qt::AccessibleTextRole).toString() : QString();
        // Without a caption or a food name there is no prefix, and Name falls back to the shown
        // text.
        if (caption.isEmpty() || food_name.isEmpty()) return {};
        return caption + QStringLiteral(" von ") + food_name;
    }
    bool food() const { return has_cells(row_kind(index_)); }
    // A button cell showing no text marks a place where this row has no button.
    bool empty_button() const { return is_button(kind()) && index_.data(Qt::DisplayRole).toString().isEmpty() && kind() != CellKind::Tick; }
    CellKind kind() const { return cell_kind(index_); }

    QPersistentModelIndex index_;
};

// The table itself: its children are all rows × columns cells, heading and covered cells included.
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(ListTable* view) : QAccessibleWidget(view, QAccessible::Table) {}
    // Cells and captions registered by this table are handed back when it is destroyed.
    ~TableAccessible() override { forget_cells(); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        // Numbers out of range, or a model with no columns, give no cell.
        if (index < 0 || columns == 0 || index >= childCount()) return nullptr;
        // A cached cell stands for its place only while its index is still there: without an active
        // screen reader the view sends no model changes, so a filtered list is checked here.
        if (auto id = cells_.find(index); id != cells_.end()) {
            QAccessibleInterface* cached = QAccessible::accessibleInterface(*id);
            QAccessibleTableCellInterface* place = cached ? cached->tableCellInterface() : nullptr;
            // For example, with 3 columns number 7 must be row 2, column 1. A cached cell
            // elsewhere, or one whose row is gone, is deleted and made anew.
            if (place && cached->isValid() && place->rowIndex() == index / columns && place->columnIndex() == index % columns)
                return cached;
            QAccessible::deleteAccessibleInterface(*id);
            cells_.erase(id);
        }
        auto* cell = new CellAccessible(view(), view()->model()->index(index / columns, index % columns));
        // The id is kept rather than a pointer, so a lookup can tell when the interface no longer
        // exists.
        cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* interface = const_cast<QAccessibleInterface*>(child);
        const auto* cell = interface ? interface->tableCellInterface() : nullptr;
        // Only this table's own cells have a number here; anything else gives -1.
        if (!cell || interface->parent() != this) return -1;
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The view's indexAt turns the viewport point into a cell, so cells placed on several
        // lines are found at their place.
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(accessible_child_index(index)) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex index = view()->currentIndex();
        // There is a focused child only while the view has the keyboard focus.
        return index.isValid() && view()->hasFocus() ? child(accessible_child_index(index)) : nullptr;
    }

    // --- table ---
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        return child(row * columnCount() + column);
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override {
        return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override {
        // A row is described by the accessible description of its first column.
        return model() ? model()->index(row, 0).data(Qt::AccessibleDescriptionRole).toString() : QString();
    }
    int columnCount() const override { return model() ? model()->columnCount() : 0; }
    int rowCount() const override { return model() ? model()->rowCount() : 0; }
    // No selection is ever reported, and every request to select or unselect is refused.
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        // Cells are numbered by their place: any change of rows or columns renumbers them.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) forget_cells();
    }

    // The caption of `column`, made once and kept with the table.
    QAccessibleInterface* column_header(int column) const {
        // A column with an empty caption has no header object, so its cells list no header.
        if (column < 0 || column >= columnCount() || columnDescription(column).isEmpty()) return nullptr;
        // A header whose interface no longer exists is made anew, and insert replaces its old id.
        if (auto id = headers_.find(column); id != headers_.end())
            if (QAccessibleInterface* cached = QAccessible::accessibleInterface(*id)) return cached;
        auto* header = new ColumnHeaderAccessible(view(), column);
        headers_.insert(column, QAccessible::registerAccessibleInterface(header));
        return header;
    }

private:
    // The factory builds this interface only for a ListTable, so the cast holds.
    ListTable* view() const { return static_cast<ListTable*>(widget()); }
    QAbstractItemModel* model() const { return view() ? view()->model() : nullptr; }
    void forget_cells() {
        forget_interfaces(cells_);
        forget_interfaces(headers_);
    }

    // Mutable because the const child() and column_header() fill them. cells_ is keyed by child
    // number, headers_ by column.
    mutable QHash<int, QAccessible::Id> cells_;
    mutable QHash<int, QAccessible::Id> headers_;
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
    // A parent that is not this table gives no header.
    auto* table = isValid() ? dynamic_cast<TableAccessible*>(parent()) : nullptr;
    QAccessibleInterface* header = table ? table->column_header(index_.column()) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

}  // namespace

// From here on, every ListTable widget is given a TableAccessible when a reader asks for it.
void install_list_table_accessibility() { install_accessible_factory<ListTable, TableAccessible>(); }

int accessible_child_index(const QModelIndex& index) {
    // This is the same numbering child() reads back: row 2, column 1 with 3 columns is 7. An
    // invalid index gives -1.
    return index.isValid() ? index.row() * index.model()->columnCount() + index.column() : -1;
}

}  // namespace proviantor::kit
