/*
 * Fills a kit::LazyList with the body of a list tab. group_items groups the foods, and list_order
 * gives the categories in their order. Each category gets a bold accent heading, and each named
 * subcategory gets a smaller upper-cased heading. The caller's add_row then adds the food rows of
 * that group. This function adds only the headings, so headings and rows end up in the list in the
 * order they are made.
 */
#include "list_sections.h"

#include "constants.h"
#include "label.h"
#include "lazy_list.h"
#include "text_colors.h"

namespace proviantor {

namespace {

// Adds the label once it has its looks, so that the list measures it as it shows.
kit::Label* new_label(kit::LazyList* list, const QString& text, HeadingBackground background, double left,
                      double top, double right, double bottom) {
    // The list is the label's parent; only ListColor paints a background, and None leaves the
    // label's default.
    auto* label = new kit::Label(text, list);
    if (background == HeadingBackground::ListColor) label->set_bg_color(kit::SCROLL_BG);
    const kit::Theme& theme = kit::Theme::instance();
    // Margins are in units and scaled by theme.px, so the heading's 4, 12, 4, 4 grows with the
    // theme scale.
    label->setContentsMargins(theme.px(left), theme.px(top), theme.px(right), theme.px(bottom));
    return label;
}

// Passes the data pointer together with the length, because a string_view need not end in a
// terminator.
QString text_of(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

void fill_grouped_list(kit::LazyList* list, const std::vector<const FoodItem*>& foods, HeadingBackground background,
                       const std::function<void(const FoodItem&)>& add_row) {
    // list_order returns pointers into `grouping`, so it must stay alive for the whole loop.
    const auto grouping = group_items(foods);
    for (const auto* category : list_order(grouping)) {
        kit::Label* heading = new_label(list, text_of(category->category), background, 4, 12, 4, 4);
        heading->set_font_size(14).set_bold(true).set_text_color(kit::large_text_color(kit::ACCENT));
        list->add_widget(heading, false);
        for (const auto& group : category->groups) {
            // A group without a subcategory gets no subheading; its rows follow the previous
            // heading or rows directly.
            if (group.subcategory) {
                kit::Label* sub = new_label(list, text_of(*group.subcategory).toUpper(), background, 14, 4, 14, 0);
                sub->set_font_size(11).set_bold(true).set_text_color(kit::TEXT_SECONDARY);
                list->add_widget(sub, false);
            }
            for (const FoodItem* item : group.items) add_row(*item);
        }
    }
}

kit::Label* add_no_results_label(kit::LazyList* list, HeadingBackground background) {
    kit::Label* label = new_label(list, QStringLiteral("Keine Treffer."), background, 6, 8, 6, 8);
    label->set_text_color(kit::TEXT_SECONDARY);
    list->add_widget(label, false);
    return label;
}

}  // namespace proviantor
