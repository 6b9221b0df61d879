#include "list_sections.h"

#include "constants.h"
#include "label.h"
#include "text_colors.h"

#include <QVBoxLayout>

namespace proviantor {

namespace {

kit::Label* add_label(QWidget* parent, QVBoxLayout* layout, const QString& text, HeadingBackground background,
                      double left, double top, double right, double bottom) {
    auto* label = new kit::Label(text, parent);
    if (background == HeadingBackground::ListColor) label->set_bg_color(kit::SCROLL_BG);
    const kit::Theme& theme = kit::Theme::instance();
    label->setContentsMargins(theme.px(left), theme.px(top), theme.px(right), theme.px(bottom));
    layout->addWidget(label, 0, Qt::AlignLeft);
    return label;
}

QString text_of(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

void fill_grouped_list(QWidget* parent, QVBoxLayout* layout, const std::vector<CategoryGroups>& grouping,
                       HeadingBackground background, const std::function<void(const FoodItem&)>& add_row) {
    for (const CategoryGroups* category : list_order(grouping)) {
        add_label(parent, layout, text_of(category->category), background, 4, 12, 4, 4)
            ->set_font_size(14)
            .set_bold(true)
            .set_text_color(kit::large_text_color(kit::ACCENT));
        for (const ItemGroup& group : category->groups) {
            if (group.subcategory)
                add_label(parent, layout, text_of(*group.subcategory).toUpper(), background, 14, 4, 14, 0)
                    ->set_font_size(11)
                    .set_bold(true)
                    .set_text_color(kit::TEXT_SECONDARY);
            for (const FoodItem& item : group.items) add_row(item);
        }
    }
}

kit::Label* add_no_results_label(QWidget* parent, QVBoxLayout* layout, HeadingBackground background) {
    kit::Label* label = add_label(parent, layout, QStringLiteral("Keine Treffer."), background, 6, 8, 6, 8);
    label->set_text_color(kit::TEXT_SECONDARY);
    return label;
}

}  // namespace proviantor
