/*
 * Builds a frameless, see-through scroll area that scrolls only up and down and adds the vertical
 * scroll bar's width to the widths its content asks for. It also sizes top-level windows to their
 * screen. resize_within_screen caps a window at its screen's available area right away and
 * installs a filter that, on every Show, takes off the frame and moves the framed window back
 * inside that area. resize_dialog scales a baseline size by the theme's scaling and hands it on.
 */
#include "kit/page_scroll_area.h"

#include "kit/constants.h"
#include "kit/theme.h"

#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace proviantor::kit {

PageScrollArea::PageScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);  // no Tab stop of its own: Tab goes to the controls inside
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
    // The bar's width is counted even while no bar shows, so the content's hinted width still fits
    // once one appears.
    return {content.width() + verticalScrollBar()->sizeHint().width(), content.height()};
}

QSize PageScrollArea::minimumSizeHint() const {
    // Never narrower than the content: it scrolls up and down, not sideways.
    const int content = widget() ? widget()->minimumSizeHint().width() : 0;
    // The height comes from QScrollArea alone, so the area can be lower than its content and
    // scroll.
    return {content + verticalScrollBar()->sizeHint().width(), QScrollArea::minimumSizeHint().height()};
}

namespace {

const QScreen* screen_of(const QWidget* window) {
    // A window with a parent is fitted to the parent's screen, otherwise to its own.
    return window->parentWidget() ? window->parentWidget()->screen() : window->screen();
}

// Once the window is shown and its frame is known, window and frame are kept inside the
// screen's available area.
class KeepWithinScreen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) fit(static_cast<QWidget*>(watched));
        // Returns false so the Show event still reaches the window.
        return false;
    }

private:
    static void fit(QWidget* window) {
        const QScreen* screen = screen_of(window);
        if (!screen) return;
        const QRect available = screen->availableGeometry();
        const QRect inner = window->geometry();
        const QRect outer = window->frameGeometry();
        // For example, a 1000x700 client inside a 1016x739 frame gives a 16x39 frame.
        const QSize frame(outer.width() - inner.width(), outer.height() - inner.height());
        // With a 1920x1040 available area this leaves 1904x1001. The 1x1 floor keeps the size
        // positive if the frame is larger than the area.
        const QSize room = (available.size() - frame).expandedTo(QSize(1, 1));
        window->setMaximumSize(room);
        if (inner.width() > room.width() || inner.height() > room.height()) window->resize(inner.size().boundedTo(room));
        QRect placed = window->frameGeometry();
        // QRect::right() is inclusive, hence the +1. For an area spanning x 0..1919 and a
        // 1016-wide frame, the left edge is held to 0..904. The max keeps the upper bound from
        // falling below the lower one when the frame is wider than the area, which pins it to the
        // left edge.
        placed.moveLeft(std::clamp(placed.left(), available.left(), std::max(available.left(), available.right() + 1 - placed.width())));
        placed.moveTop(std::clamp(placed.top(), available.top(), std::max(available.top(), available.bottom() + 1 - placed.height())));
        if (placed.topLeft() != window->frameGeometry().topLeft()) window->move(placed.topLeft());
    }
};

}  // namespace

void resize_within_screen(QWidget* window, QSize preferred) {
    // The filter is parented to the window and is deleted with it.
    window->installEventFilter(new KeepWithinScreen(window));
    const QScreen* screen = screen_of(window);
    // With no screen yet, the size is taken as given and no maximum is set.
    if (!screen) {
        window->resize(preferred);
        return;
    }
    const QSize available = screen->availableGeometry().size();
    // The frame is not known before showing, so the whole area caps the client until the filter
    // subtracts the frame on Show.
    window->setMaximumSize(available);
    window->resize(preferred.boundedTo(available));
}

void resize_dialog(QWidget* dialog, QSize preferred) {
    // If scaling is 1.5 times the baseline, 600x400 becomes 900x600.
    const double factor = Theme::instance().scaling() / FONT_SCALE_BASELINE;
    const QSize scaled(qRound(preferred.width() * factor), qRound(preferred.height() * factor));
    // The content's hint wins per dimension, and the screen bound may still cut the result.
    resize_within_screen(dialog, scaled.expandedTo(dialog->sizeHint()));
}

}  // namespace proviantor::kit
