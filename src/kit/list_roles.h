#pragma once
// What the item models of the program's lists tell the shared list view (`ListTable`) and its
// delegate beyond Qt's own roles: the kind of each row and cell, the texts drawn under a name, and
// the press of a cell's box or button.

#include <Qt>

#include <utility>
#include <vector>

namespace proviantor::kit {

// Headings are rows of their own, spanning the list's width.
enum class RowKind {
    Food,          // a row of cells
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
};

enum ListRole {
    RowKindRole = Qt::UserRole + 1,  // int(RowKind), on every cell
    CellKindRole,                    // int(CellKind), on the cells of food rows
    DetailRole,                      // QStringList: texts drawn under the name
    DetailEmphasisRole,              // int: which of them is drawn in the text colour (-1: none)
    TextColorRole,                   // QColor of a state word
    ButtonEnabledRole,               // bool: the button acts (false: shown disabled)
    PlaceholderRole,                 // QString: an empty field's placeholder
    PressRole,                       // setData only: the user pressed the cell's box or button
};

// A model may say where its headings are, so that a list of many rows need not ask every row.
class HeadingRows {
public:
    virtual ~HeadingRows() = default;
    virtual std::vector<std::pair<int, RowKind>> heading_rows() const = 0;  // in row order
};

inline bool is_button(CellKind kind) {
    return kind == CellKind::UnitButton || kind == CellKind::DeleteButton || kind == CellKind::ResetButton ||
           kind == CellKind::Tick;
}
inline bool is_field(CellKind kind) { return kind == CellKind::Amount || kind == CellKind::Date; }

}  // namespace proviantor::kit
