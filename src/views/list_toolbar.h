#pragma once
// The line above the stock and the shopping list: the search field at the left, "＋ Lebensmittel"
// and "🖨️ Drucken (A4)" at the right, and the folded category chips last, so that the buttons keep
// the first line beside the search. Where the line is too narrow, the search field narrows, then the
// buttons shrink to their symbols and move onto a line of their own.

class QWidget;

namespace proviantor {

namespace kit {
class Button;
class Entry;
}  // namespace kit

class ChipRow;

struct ListToolbar {
    kit::Entry* search = nullptr;
    kit::Button* add = nullptr;
    kit::Button* print = nullptr;
};

enum class ToolbarOrder { PrintThenAdd, AddThenPrint };

// Lays the line out in `bar` (which gets a flow layout); the buttons' order is also the Tab order.
ListToolbar build_list_toolbar(QWidget* bar, double search_width, ToolbarOrder order, ChipRow* chips);

}  // namespace proviantor
