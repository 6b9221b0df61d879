#include "scroll_into_view.h"

#include <QScrollArea>

namespace proviantor::kit {

void scroll_into_view(QWidget* widget, int margin) {
    for (QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(widget)) continue;
        const QRect rect(widget->mapTo(area->widget(), QPoint(0, 0)), widget->size());
        area->ensureVisible(rect.center().x(), rect.center().y(), rect.width() / 2 + margin,
                            rect.height() / 2 + margin);
    }
}

}  // namespace proviantor::kit
