#pragma once
// Kit widgets keep their sizes in kit units and their colours as light/dark pairs; they rebuild
// their look now and after every change of the effective mode or the scaling factor.

#include "kit/theme.h"

#include <QObject>

namespace proviantor::kit {

template <class Widget>
void follow_theme(Widget* widget) {
    QObject::connect(&Theme::instance(), &Theme::changed, widget, [widget] { widget->restyle(); });
    widget->restyle();
}

// Short helpers for the kit's own code.
inline int px(double units) { return Theme::instance().px(units); }
inline bool dark() { return Theme::instance().dark(); }

}  // namespace proviantor::kit
