/*
 * Turns margins and gaps given in kit units into pixels and applies them again on every scaling
 * change. Each uses a lambda connected with the layout as context, so the connection ends when the
 * layout is destroyed.
 */
#include "kit/layout_units.h"

#include "kit/follow_theme.h"

#include <QBoxLayout>
#include <QSpacerItem>

namespace proviantor::kit {

void set_unit_margins(QLayout* layout, double left, double top, double right, double bottom) {
    auto apply = [=] { layout->setContentsMargins(px(left), px(top), px(right), px(bottom)); };
    QObject::connect(&Theme::instance(), &Theme::scaling_changed, layout, apply);
    apply();
}

QVBoxLayout* add_padded(QBoxLayout* outer, QWidget* widget, double left, double top, double right, double bottom,
                        int stretch, Qt::Alignment alignment) {
    auto* holder = new QVBoxLayout;
    set_unit_margins(holder, left, top, right, bottom);
    holder->addWidget(widget, 0, alignment);
    outer->addLayout(holder, stretch);
    return holder;
}

QWidget* boxed(QWidget* widget, double left, double top, double right, double bottom) {
    // The box takes the widget's current parent, and addWidget moves the widget into the box; the
    // caller still has to place the box.
    auto* box = new QWidget(widget->parentWidget());
    auto* layout = bare_layout<QVBoxLayout>(box);
    set_unit_margins(layout, left, top, right, bottom);
    layout->addWidget(widget);
    return box;
}

void add_unit_gap(QBoxLayout* layout, double units) {
    const bool horizontal = layout->direction() == QBoxLayout::LeftToRight || layout->direction() == QBoxLayout::RightToLeft;
    auto* gap = new QSpacerItem(0, 0);
    layout->addSpacerItem(gap);
    auto apply = [=] {
        // Negative units give no gap instead of a negative size.
        const int size = std::max(0, px(units));
        // Fixed along the layout's direction; across it the size is 0 with Minimum, so the gap
        // never forces the other dimension.
        if (horizontal)
            gap->changeSize(size, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        else
            gap->changeSize(0, size, QSizePolicy::Minimum, QSizePolicy::Fixed);
        // The layout is invalidated explicitly so that it takes the spacer's new size.
        layout->invalidate();
    };
    QObject::connect(&Theme::instance(), &Theme::scaling_changed, layout, apply);
    apply();
}

}  // namespace proviantor::kit
