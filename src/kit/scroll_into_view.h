#pragma once
// Brings a widget wholly into view in every scroll area around it. Unlike
// QScrollArea::ensureWidgetVisible, which shows only the text cursor of an entry, the whole
// field with its frame comes into view; of a list, its current cell.

class QWidget;

namespace proviantor::kit {

void scroll_into_view(QWidget* widget, int margin = 8);

}  // namespace proviantor::kit
