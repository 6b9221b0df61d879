#pragma once
// Layout margins and gaps in kit units, applied again whenever the scaling factor changes.

#include <QBoxLayout>
#include <Qt>

class QLayout;
class QWidget;

namespace proviantor::kit {

void set_unit_margins(QLayout* layout, double left, double top, double right, double bottom);
// Adds a fixed gap of `units` along the layout's direction.
void add_unit_gap(QBoxLayout* layout, double units);
// A layout without margins or spacing, for a widget that only stacks its parts.
template <class Box>
Box* bare_layout(QWidget* owner = nullptr) {
    auto* layout = new Box(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}
// Adds `widget` to `outer` in a box of its own with margins in kit units; returns the box.
QVBoxLayout* add_padded(QBoxLayout* outer, QWidget* widget, double left, double top, double right, double bottom,
                        int stretch = 0, Qt::Alignment alignment = {});
// Puts `widget` in a plain widget with margins in kit units and returns that box: hiding the box
// hides the margins too, which a layout's own margins around a hidden widget would keep.
QWidget* boxed(QWidget* widget, double left, double top, double right, double bottom);

}  // namespace proviantor::kit
