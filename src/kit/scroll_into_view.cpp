/*
 * Scrolls each enclosing QScrollArea, up to the window, so that a widget, or a list's current
 * cell, lies in view with a margin around it.
 */
#include "kit/scroll_into_view.h"

#include <QAbstractItemView>
#include <QScrollArea>

namespace proviantor::kit {

void scroll_into_view(QWidget* widget, int margin) {
    // Of a list, its current cell as the list shows it.
    QRect part = widget->rect();
    if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->currentIndex().isValid()) {
        const QRect cell = view->visualRect(view->currentIndex()).intersected(view->viewport()->rect());
        // The cell is moved from viewport coordinates into the view's own, since the loop maps
        // from the widget's origin. If the cell lies outside the viewport, the whole widget is
        // kept.
        if (!cell.isEmpty()) part = cell.translated(view->viewport()->mapTo(view, QPoint(0, 0)));
    }
    for (QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        // Nested areas are each scrolled. ensureVisible takes the centre, with half the size plus
        // the margin as x and y margins.
        if (!area || !area->widget() || !area->widget()->isAncestorOf(widget)) continue;
        const QRect rect = part.translated(widget->mapTo(area->widget(), QPoint(0, 0)));
        area->ensureVisible(rect.center().x(), rect.center().y(), rect.width() / 2 + margin,
                            rect.height() / 2 + margin);
    }
}

}  // namespace proviantor::kit
