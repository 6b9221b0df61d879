#pragma once
// The style sheet of the kit's thin, rounded scroll bars, for the current mode and scaling.

#include <QString>

namespace proviantor::kit {

QString scroll_bar_style(Qt::Orientation orientation);

}  // namespace proviantor::kit
