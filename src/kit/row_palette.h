#pragma once
// Colours and fonts of the plain list rows, which the kit neither recolours nor scales: each list
// takes a RowPalette for the current appearance and the row font for the user's font scale when
// it is built.

#include <QColor>
#include <QFont>

namespace proviantor::kit {

struct RowPalette {
    QColor bg;        // row background, labels, spacer
    QColor fg;        // names, field text, the text of an enabled button in a row
    QColor entry_bg;  // fields, the buttons in a row, the empty check box
    QColor muted;     // secondary texts, disabled buttons, a row's button under the mouse
    QColor cat;       // category headings of the calorie list
    QColor bad;       // the delete buttons' "✕": BAD, lightened where it would be hard to read
    friend bool operator==(const RowPalette&, const RowPalette&) = default;
};

RowPalette light_row_palette();
RowPalette dark_row_palette();
// The palette of the kit's current effective appearance.
RowPalette current_row_palette();

// The row font's point size: base x font scale, rounded half to even, at least 9.
int row_font_points(double font_scale, int base = 13);
// The row font: Helvetica at row_font_points, optionally bold.
QFont scaled_font(double font_scale, int base = 13, bool bold = false);

}  // namespace proviantor::kit
