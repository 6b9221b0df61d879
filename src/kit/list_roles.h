#pragma once
// What the item models of the program's lists tell the shared list view (`ListTable`) and its
// delegate beyond Qt's own roles: the kind of each row and cell, the texts drawn under a name, and
// the press of a cell's box or button.

#include <QModelIndex>
#include <QVariant>
#include <Qt>

#include <utility>
#include <vector>

namespace proviantor::kit {

// Headings are rows of their own, spanning the list's width.
enum class RowKind {
    Food,          // a row of cells
    Part,          // a row of cells about a part of the food above it (a pack), drawn indented
    Category,      // the list's category heading
    Subgroup,      // an upper-cased subgroup heading
    Message,       // "Keine Treffer." and the like
    Caption,       // the captions above the columns
    PanelHeading,  // a category heading drawn on the row colour (the calorie list)
};

enum class CellKind {
    Name,          // the food's name; its details below it where the list shows them
    Secondary,     // a secondary text (calorie value, hint); folds under the name where narrow
    Amount,        // an editable number, drawn as an entry field
    Date,          // an editable date, drawn as an entry field with a placeholder
    UnitButton,    // a button showing the display unit
    DeleteButton,  // "✕" of the user's own foods; empty on built-in foods
    ResetButton,   // "↺"
    Tick,          // a check box
    StateWord,     // a word in a colour of its own
    ExpandButton,  // shows or hides the rows of the food's parts
    LinkButton,    // a text drawn as a button that leads to where it is edited
};

enum ListRole {
    RowKindRole = Qt::UserRole + 1,  // int(RowKind), on every cell
    CellKindRole,                    // int(CellKind), on the cells of food rows
    DetailRole,                      // QStringList: texts drawn under the name
    DetailFoldRole,                  // QVariantList of int: per detail text, not 0 where a column of the
                                     // row shows the same (the text stays in the row's data, undrawn)
    DetailEmphasisRole,              // int: which of them is drawn in the text colour (-1: none)
    TextColorRole,                   // QColor of a state word
    ButtonEnabledRole,               // bool: the button acts (false: shown disabled)
    PlaceholderRole,                 // QString: an empty field's placeholder
    PressRole,                       // setData only: the user pressed the cell's box or button
    RowKeyRole,                      // QString: the row's identity across rebuilds, on every row of cells
    FallbackKeyRole,                 // QString: the row to go to when this one is gone (a part's food)
    IndentRole,                      // int: levels the name is drawn indented
    ExpandedRole,                    // bool: the expand button's rows are shown
    SuffixRole,                      // QString: a unit drawn after a field
};

inline bool has_cells(RowKind kind) { return kind == RowKind::Food || kind == RowKind::Part; }

// A model may say where its headings are, so that a list of many rows need not ask every row.
class HeadingRows {
public:
    virtual ~HeadingRows() = default;
    virtual std::vector<std::pair<int, RowKind>> heading_rows() const = 0;  // in row order
};

inline RowKind row_kind(const QModelIndex& index) { return static_cast<RowKind>(index.data(RowKindRole).toInt()); }
inline CellKind cell_kind(const QModelIndex& index) {
    return static_cast<CellKind>(index.data(CellKindRole).toInt());
}

inline bool is_button(CellKind kind) {
    return kind == CellKind::UnitButton || kind == CellKind::DeleteButton || kind == CellKind::ResetButton ||
           kind == CellKind::Tick || kind == CellKind::ExpandButton || kind == CellKind::LinkButton;
}
// A button cell that acts: its symbol, the name a screen reader reads and the tooltip, by role.
inline QVariant button_cell_data(int role, const QString& symbol, const QString& accessible_name,
                                 const QString& tooltip) {
    switch (role) {
    case Qt::DisplayRole:
        return symbol;
    case ButtonEnabledRole:
        return true;
    case Qt::AccessibleTextRole:
        return accessible_name;
    case Qt::ToolTipRole:
        return tooltip;
    default:
        return {};
    }
}

inline bool is_field(CellKind kind) { return kind == CellKind::Amount || kind == CellKind::Date; }

}  // namespace proviantor::kit
