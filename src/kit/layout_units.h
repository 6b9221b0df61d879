#pragma once
// Layout margins and gaps in kit units, applied again whenever the scaling factor changes.

class QBoxLayout;
class QLayout;

namespace proviantor::kit {

void set_unit_margins(QLayout* layout, double left, double top, double right, double bottom);
void set_unit_spacing(QBoxLayout* layout, double units);
// Adds a fixed gap of `units` along the layout's direction.
void add_unit_gap(QBoxLayout* layout, double units);

}  // namespace proviantor::kit
