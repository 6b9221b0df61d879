#pragma once
// Layout margins and gaps in kit units, applied again whenever the scaling factor changes.

#include <Qt>

class QBoxLayout;
class QLayout;
class QVBoxLayout;
class QWidget;

namespace proviantor::kit {

void set_unit_margins(QLayout* layout, double left, double top, double right, double bottom);
void set_unit_spacing(QBoxLayout* layout, double units);
// Adds a fixed gap of `units` along the layout's direction.
void add_unit_gap(QBoxLayout* layout, double units);
// Adds `widget` to `outer` in a box of its own with margins in kit units; returns the box.
QVBoxLayout* add_padded(QBoxLayout* outer, QWidget* widget, double left, double top, double right, double bottom,
                        int stretch = 0, Qt::Alignment alignment = {});

}  // namespace proviantor::kit
