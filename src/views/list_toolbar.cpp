/*
 * Lays out the toolbar of a list tab in a FlowLayout on `bar`. The row holds the search entry, a
 * stretch, the add and print buttons in the requested order, and then the chip row's drop-down
 * box. The function returns the three controls it created. It also sets the Tab order from the
 * second button into the drop-down and then through each chip in the order of ChipRow::chip_texts.
 */
#include "views/list_toolbar.h"

#include "kit/button.h"
#include "kit/color.h"
#include "kit/combo_box.h"
#include "kit/entry.h"
#include "kit/flow_layout.h"
#include "look/palette.h"
#include "views/chip_row.h"

#include <array>

namespace proviantor {

ListToolbar build_list_toolbar(QWidget* bar, double search_width, ToolbarOrder order, ChipRow* chips) {
    auto* row = new kit::FlowLayout(bar);
    row->set_unit_gaps(6, 6);
    ListToolbar tools;
    tools.search = new kit::Entry(bar, QStringLiteral("🔍 Lebensmittel suchen…"));
    tools.search->set_width(search_width).set_corner_radius(8).set_shrinkable(true);
    row->addWidget(tools.search);
    // The stretch pushes the buttons and the drop-down to the right of the search field.
    row->add_stretch();

    // Made in their order, so that the focus chain follows it.
    const auto make_add = [&] {
        tools.add = new kit::Button(QStringLiteral("＋ Lebensmittel"), bar);
        tools.add->set_width(160).set_corner_radius(8).set_compact_text(QStringLiteral("＋"));
        tools.add->set_fg_color(kit::Color(palette::ACCENT)).set_hover_color(kit::Color(palette::ACCENT_HOVER));
        return tools.add;
    };
    const auto make_print = [&] {
        tools.print = new kit::Button(QStringLiteral("🖨️ Drucken (A4)"), bar);
        tools.print->set_width(150).set_corner_radius(8).set_compact_text(QStringLiteral("🖨️"));
        return tools.print;
    };
    // Layout, compaction and Tab order all read this one array, so they always follow the same
    // button order.
    std::array<kit::Button*, 2> buttons{};
    if (order == ToolbarOrder::PrintThenAdd) {
        buttons[0] = make_print();
        buttons[1] = make_add();
    } else {
        buttons[0] = make_add();
        buttons[1] = make_print();
    }
    for (kit::Button* button : buttons) row->addWidget(button);
    row->addWidget(chips->drop_down_box());
    // Both buttons have compact texts set above, so a narrow bar can shrink them to their symbols.
    kit::compact_when_narrow(bar, {buttons[0], buttons[1]});
    // The chain continues from whichever button comes second into the chips' drop-down.
    QWidget::setTabOrder(buttons[1], chips->drop_down());
    // The chips stand below the toolbar (they were made before it): Tab reaches them after it.
    QWidget* before = chips->drop_down();
    for (const QString& text : ChipRow::chip_texts()) {
        kit::Button* chip = chips->chip(text);
        // Each chip follows the one before it, starting from the drop-down.
        QWidget::setTabOrder(before, chip);
        before = chip;
    }
    return tools;
}

}  // namespace proviantor
