/*
 * Tracks whether the keyboard has been used since the last mouse press and keeps one ring widget
 * per top-level window on the control that has the focus. An application-wide event filter flips
 * the shared mode flag, and each flip, each focus change and each theme change calls update_all,
 * which releases the rings of the other windows and makes or reuses the ring of the focused
 * control's window. follow hooks that ring to the control and its ancestors up to the window, so
 * that their moves, resizes and scrolls queue a call to place, which computes the ring's rectangle
 * and the part of it left visible.
 */
#include "kit/focus_ring.h"

#include "kit/scroll_into_view.h"
#include "kit/theme.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

namespace proviantor::kit {

namespace {

// Shared by every window's ring: true from the first key press that is not a modifier until the
// next mouse press or double click.
bool keyboard_used = false;

// Modifier keys alone do not count as keyboard use, so pressing Ctrl or Shift before a mouse
// action shows no ring.
bool is_modifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

// Watches every key and mouse press of the application.
class InputWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        const QEvent::Type type = event->type();
        // Only a change of the mode calls update_all; further key presses while already in
        // keyboard mode do nothing here.
        if (type == QEvent::KeyPress && !keyboard_used && !is_modifier(static_cast<QKeyEvent*>(event)->key())) {
            keyboard_used = true;
            FocusRing::update_all();
        } else if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && keyboard_used) {
            keyboard_used = false;
            FocusRing::update_all();
        }
        // Events are only observed and never consumed, so every widget still gets its own key and
        // mouse presses.
        return false;
    }
};

}  // namespace

void FocusRing::install() {
    // The static keeps a second install from adding a second filter; the watch is parented to qApp
    // and lives as long as the application.
    static InputWatch* watch = nullptr;
    if (watch || !qApp) return;
    watch = new InputWatch(qApp);
    qApp->installEventFilter(watch);
    QObject::connect(qApp, &QApplication::focusChanged, watch, [](QWidget*, QWidget* now) {
        // Only a focus move made in keyboard mode scrolls the new control into view, and a window
        // taking the focus itself is skipped.
        if (keyboard_used && now && !now->isWindow()) scroll_into_view(now);
        update_all();
    });
    QObject::connect(&Theme::instance(), &Theme::changed, watch, [] { update_all(); });
}

bool FocusRing::keyboard_mode() { return keyboard_used; }

void FocusRing::set_keyboard_mode(bool on) {
    keyboard_used = on;
    update_all();
}

FocusRing* FocusRing::of(const QWidget* window) {
    // Rings are made as direct children of their window, so only direct children are searched; a
    // null window gives nullptr.
    return window ? window->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void FocusRing::update_all() {
    QWidget* focus = QApplication::focusWidget();
    // The focused widget counts only while rings show, when it is not a window and when it is
    // visible; otherwise control is null and every ring is released.
    QWidget* control = keyboard_used && focus && !focus->isWindow() && focus->isVisible() ? focus : nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (FocusRing* ring = of(window); ring && (!control || control->window() != window)) ring->release();
    if (!control) return;
    FocusRing* ring = of(control->window());
    // A window's ring is made on the first keyboard focus inside it, parented to the window.
    if (!ring) ring = new FocusRing(control->window());
    ring->follow(control);
}

QColor FocusRing::color() { return Theme::instance().dark() ? QColor(0x99, 0xc1, 0xf1) : QColor(0x1c, 0x4f, 0xa8); }

QRect FocusRing::target_rect(const QWidget* control) {
    // A tab bar's ring surrounds only its current tab; with no current tab (index -1) the whole
    // bar is used.
    if (const auto* bar = qobject_cast<const QTabBar*>(control); bar && bar->currentIndex() >= 0)
        return bar->tabRect(bar->currentIndex());
    // In a list, the current cell, where the list shows it.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(control); view && view->currentIndex().isValid()) {
        const QWidget* viewport = view->viewport();
        const QRect cell = view->visualRect(view->currentIndex()).intersected(viewport->rect());
        // The cell is clipped to the viewport and moved from viewport into view coordinates; a
        // cell scrolled wholly out of sight is empty, and the ring then goes around the whole
        // list.
        if (!cell.isEmpty()) return cell.translated(viewport->mapTo(control, QPoint(0, 0)));
    }
    return control->rect();
}

FocusRing::FocusRing(QWidget* window) : QWidget(window) {
    // The ring lies over the window's content, so it lets mouse events through and never takes the
    // focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusRing::release() {
    // An entry is null when its widget was destroyed meanwhile; such entries are skipped.
    for (const QPointer<QWidget>& w : std::as_const(watched_))
        if (w) w->removeEventFilter(this);
    watched_.clear();
    for (const QMetaObject::Connection& c : std::as_const(changes_)) disconnect(c);
    changes_.clear();
    target_ = nullptr;
    hide();
}

void FocusRing::follow(QWidget* control) {
    // Hooks are set up only when the target changes, so repeated update_all calls do not stack
    // filters or connections.
    if (control != target_) {
        release();
        target_ = control;
        // Any move, resize or scroll of the control or of a widget around it moves the ring.
        for (QWidget* w = control; w && w != window(); w = w->parentWidget()) {
            w->installEventFilter(this);
            watched_ << w;
        }
        if (auto* bar = qobject_cast<QTabBar*>(control))
            changes_ << connect(bar, &QTabBar::currentChanged, this, &FocusRing::place);
        // A list's ring follows its current cell.
        if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
            if (view->selectionModel())
                changes_ << connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, &FocusRing::place);
            changes_ << connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &FocusRing::place);
            if (view->model())
                changes_ << connect(view->model(), &QAbstractItemModel::modelReset, this, &FocusRing::place,
                                    Qt::QueuedConnection);
        }
    }
    place();
}

bool FocusRing::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
        // Deferred to the event loop instead of running inside the filtered event; a burst of
        // events queues one call each.
        QMetaObject::invokeMethod(this, &FocusRing::place, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::place() {
    QWidget* window = parentWidget();
    // Hides when the target was destroyed, is hidden, rings are off, or the target now lies in
    // another window than this ring's.
    if (!target_ || !target_->isVisible() || !keyboard_used || target_->window() != window) {
        hide();
        return;
    }
    // With WIDTH 2 and GAP 1, out is 3: a 100×30 control gets a 106×36 ring starting 3 px above
    // and left of it.
    const int out = WIDTH + GAP;
    const QRect inner = target_rect(target_);
    const QRect around(target_->mapTo(window, inner.topLeft()) - QPoint(out, out),
                       inner.size() + QSize(2 * out, 2 * out));
    // A control in a scrolled area shows its ring only where the area shows the control.
    QRect visible = around;
    // Every enclosing scroll area's viewport trims the visible part, so nested areas intersect.
    for (QWidget* w = target_->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(w))
            if (QWidget* viewport = static_cast<QAbstractScrollArea*>(w)->viewport())
                visible &= QRect(viewport->mapTo(window, QPoint(0, 0)), viewport->size());
    if (visible.isEmpty()) {
        hide();
        return;
    }
    setGeometry(around);
    // clip_ is kept in the ring's own coordinates for paintEvent, so a partly scrolled-away
    // control shows only the ring over its viewport.
    clip_ = visible.translated(-around.topLeft());
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setClipRect(clip_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color(), WIDTH));
    p.setBrush(Qt::NoBrush);
    // Inset by half the pen width so the 2 px stroke lies wholly inside the widget; the radius is
    // capped at 8 and at half the height, so a low ring becomes a pill.
    const QRectF ring = QRectF(rect()).adjusted(WIDTH / 2.0, WIDTH / 2.0, -WIDTH / 2.0, -WIDTH / 2.0);
    const double radius = std::min(8.0, ring.height() / 2);
    p.drawRoundedRect(ring, radius, radius);
}

}  // namespace proviantor::kit
