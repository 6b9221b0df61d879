#include "page_scroll_area.h"

#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace proviantor::kit {

PageScrollArea::PageScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(content);
    // Transparent: the page's own background shows.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

QSize PageScrollArea::sizeHint() const {
    const QSize content = widget() ? widget()->sizeHint() : QSize();
    return {content.width() + verticalScrollBar()->sizeHint().width(), content.height()};
}

QSize PageScrollArea::minimumSizeHint() const {
    // Never narrower than the content: it scrolls up and down, not sideways.
    const int content = widget() ? widget()->minimumSizeHint().width() : 0;
    return {content + verticalScrollBar()->sizeHint().width(), QScrollArea::minimumSizeHint().height()};
}

void resize_within_screen(QWidget* window, QSize preferred) {
    const QScreen* screen = window->screen();
    if (window->parentWidget()) screen = window->parentWidget()->screen();
    if (!screen) {
        window->resize(preferred);
        return;
    }
    const QSize available = screen->availableGeometry().size();
    window->setMaximumSize(available);
    window->resize(preferred.boundedTo(available));
}

}  // namespace proviantor::kit
