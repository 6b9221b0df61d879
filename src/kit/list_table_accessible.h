#pragma once
// What screen readers see of a `ListTable`: a table of every row of its model, whether the row is
// on screen or not, whose cells read as the model says (`Qt::AccessibleTextRole`, else the shown
// text) and whose actions do what a click does: "Toggle" ticks a box, "Press" presses a button or
// opens a field, "SetFocus" makes the cell the current one. Qt's own table cells offer only
// "Toggle", which selects the cell instead.

#include <QModelIndex>

namespace proviantor::kit {

// Makes every ListTable a table of this kind; once per program, called by ListTable itself.
void install_list_table_accessibility();

// The number of a cell among the table's children: its row times the columns, plus its column.
int accessible_child_index(const QModelIndex& index);

}  // namespace proviantor::kit
