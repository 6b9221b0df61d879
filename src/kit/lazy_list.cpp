#include "lazy_list.h"

#include "scroll_into_view.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayoutItem>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace proviantor::kit {

namespace {

// As Qt's own Tab handling chooses: a widget that takes the focus by Tab and could show it.
bool takes_tab_focus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() && !widget->focusProxy() &&
           widget->isVisibleTo(widget->window());
}

// The widgets inside `container` that Tab stops at, in focus-chain order.
std::vector<QWidget*> tab_stops_in(QWidget* container) {
    std::vector<QWidget*> stops;
    for (QWidget* w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain())
        if (container->isAncestorOf(w) && takes_tab_focus(w)) stops.push_back(w);
    return stops;
}

}  // namespace

LazyList::LazyList(QWidget* parent, Make make, Drop drop)
    : QWidget(parent), make_(std::move(make)), drop_(std::move(drop)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LazyList::add_widget(QWidget* widget, bool full_width, int space_above, int space_below) {
    Entry entry;
    entry.widget = widget;
    entry.full_width = full_width;
    entry.space_above = space_above;
    entry.space_below = space_below;
    entry.top = total_height_;
    widget->show();  // a hidden widget measures as nothing
    measure(entry);
    total_height_ += outer_height(entry);
    place(entry);
    entries_.push_back(std::move(entry));
    update_geometry_if_changed();
}

void LazyList::add_lazy(std::size_t key, int space_above, int space_below) {
    Entry entry;
    entry.lazy = true;
    entry.key = key;
    entry.space_above = space_above;
    entry.space_below = space_below;
    entry.top = total_height_;
    total_height_ += outer_height(entry);
    entries_.push_back(std::move(entry));
    if (isVisible()) update_geometry_if_changed();  // a list being filled tells its layout once, when shown
}

int LazyList::height_of(const Entry& entry) const {
    if (entry.height >= 0) return entry.height;
    return entry.lazy ? std::max(row_estimate_, 0) : 0;
}

int LazyList::outer_height(const Entry& entry) const {
    return entry.space_above + height_of(entry) + entry.space_below;
}

void LazyList::measure(Entry& entry) {
    // Sized as a vertical box layout would size it.
    const QWidgetItem item(entry.widget);
    const QSize hint = item.sizeHint();
    entry.height = hint.height();
    if (entry.lazy && row_estimate_ < 0) row_estimate_ = entry.height;
    min_width_ = std::max(min_width_, item.minimumSize().width());
    hint_width_ = std::max(hint_width_, hint.width());
}

void LazyList::relayout() {
    int top = 0;
    for (Entry& entry : entries_) {
        entry.top = top;
        top += outer_height(entry);
    }
    total_height_ = top;
    for (Entry& entry : entries_)
        if (entry.widget) place(entry);
    update_geometry_if_changed();
}

void LazyList::update_geometry_if_changed() {
    if (sizeHint() == reported_hint_ && minimumSizeHint() == reported_minimum_) return;
    reported_hint_ = sizeHint();
    reported_minimum_ = minimumSizeHint();
    updateGeometry();
}

void LazyList::place(Entry& entry) const {
    const int y = entry.top + entry.space_above;
    int w = width();
    if (!entry.full_width) w = std::min(w, QWidgetItem(entry.widget).sizeHint().width());
    entry.widget->setGeometry(0, y, w, height_of(entry));
}

QWidget* LazyList::make(std::size_t index) {
    if (index >= entries_.size()) return nullptr;
    Entry& entry = entries_[index];
    if (entry.widget) return entry.widget;
    const int assumed = height_of(entry);
    const bool first_row = row_estimate_ < 0;
    entry.widget = make_(entry.key);
    ++made_rows_;
    entry.widget->show();  // a hidden widget measures as nothing
    measure(entry);
    if (first_row || entry.height != assumed) {
        relayout();
        moved_ = true;
    } else {
        place(entry);
        update_geometry_if_changed();
    }
    return entry.widget;
}

std::size_t LazyList::first_at(int y) const {
    // The last entry that begins at or above y.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), y,
                               [](int value, const Entry& entry) { return value < entry.top; });
    return it == entries_.begin() ? 0 : static_cast<std::size_t>(it - entries_.begin() - 1);
}

QRect LazyList::view_rect() const {
    if (!area_) return rect();
    const QWidget* viewport = area_->viewport();
    return QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size());
}

void LazyList::fill() {
    if (filling_ || !isVisible() || entries_.empty()) return;
    filling_ = true;
    std::size_t first = 0;
    std::size_t last = 0;
    // Rows made here can change the height of the rows below them: look again until nothing moves.
    for (int pass = 0; pass < 4; ++pass) {
        const QRect view = view_rect();
        first = first_at(view.top());
        last = first;
        moved_ = false;
        for (std::size_t i = first; i < entries_.size() && entries_[i].top <= view.bottom(); ++i) {
            last = i;
            make(i);
        }
        if (!moved_) break;
    }
    if (row_estimate_ < 0) {
        // The list lies below the view: one row gives the rows' height, so that the list is as
        // high as it will be and the scroll bar shows its real length.
        auto lazy = std::find_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.lazy; });
        if (lazy != entries_.end()) make(static_cast<std::size_t>(lazy - entries_.begin()));
    }
    drop_far_rows(first, last);
    filling_ = false;
}

void LazyList::drop_far_rows(std::size_t first, std::size_t last) {
    const std::size_t in_view = last - first + 1;
    if (made_rows_ <= in_view + SPARE_ROWS) return;
    const QWidget* focus = QApplication::focusWidget();
    // The farthest rows go first, until half the spare rows are left.
    std::vector<std::size_t> far;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].lazy && entries_[i].widget && (i < first || i > last)) far.push_back(i);
    const auto distance = [&](std::size_t i) { return i < first ? first - i : i - last; };
    std::sort(far.begin(), far.end(), [&](std::size_t a, std::size_t b) { return distance(a) > distance(b); });
    for (std::size_t i : far) {
        if (made_rows_ <= in_view + SPARE_ROWS / 2) break;
        Entry& entry = entries_[i];
        QWidget* widget = entry.widget;
        if (focus && (focus == widget || widget->isAncestorOf(focus))) continue;  // the user is typing there
        drop_(entry.key);
        entry.widget = nullptr;
        --made_rows_;
        // Later: the row may be in the middle of handling an event of its own.
        widget->hide();
        widget->deleteLater();
    }
}

void LazyList::watch_scroll_area() {
    QAbstractScrollArea* area = nullptr;
    for (QWidget* w = parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QAbstractScrollArea*>(w);
    if (area == area_) return;
    if (area_) {
        area_->viewport()->removeEventFilter(this);
        disconnect(area_->verticalScrollBar(), nullptr, this, nullptr);
        disconnect(area_->horizontalScrollBar(), nullptr, this, nullptr);
    }
    area_ = area;
    if (!area) return;
    area->viewport()->installEventFilter(this);
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fill(); });
    connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { fill(); });
}

QSize LazyList::sizeHint() const { return QSize(hint_width_, total_height_); }
QSize LazyList::minimumSizeHint() const { return QSize(min_width_, total_height_); }

bool LazyList::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        // A widget of the list changed its size hint (a font, a text, the kit's scaling).
        for (Entry& entry : entries_)
            if (entry.widget) measure(entry);
        relayout();
        fill();
        return true;
    }
    return QWidget::event(event);
}

bool LazyList::eventFilter(QObject* watched, QEvent* event) {
    if (area_ && watched == area_->viewport() && event->type() == QEvent::Resize) fill();
    return QWidget::eventFilter(watched, event);
}

void LazyList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (Entry& entry : entries_)
        if (entry.widget) place(entry);
    fill();
}

void LazyList::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fill();
}

void LazyList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    update_geometry_if_changed();
    watch_scroll_area();
    fill();
}

std::size_t LazyList::entry_of(const QWidget* widget) const {
    while (widget && widget->parentWidget() != this) widget = widget->parentWidget();
    if (!widget) return entries_.size();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].widget == widget) return i;
    return entries_.size();
}

void LazyList::give_focus(QWidget* target, bool next) {
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (!isAncestorOf(target)) return;
    // Scrolling makes the rows that come into view, which may move the target a little when their
    // heights differ from the estimate; so it is scrolled to once more after they are made.
    scroll_into_view(target);
    fill();
    scroll_into_view(target);
}

bool LazyList::focusNextPrevChild(bool next) {
    QWidget* focus = QApplication::focusWidget();
    const std::size_t at = focus ? entry_of(focus) : entries_.size();
    if (at == entries_.size()) return QWidget::focusNextPrevChild(next);

    // The next stop inside the same row.
    std::vector<QWidget*> stops = tab_stops_in(entries_[at].widget);
    auto here = std::find(stops.begin(), stops.end(), focus);
    if (here != stops.end()) {
        if (next && here + 1 != stops.end()) {
            give_focus(*(here + 1), next);
            return true;
        }
        if (!next && here != stops.begin()) {
            give_focus(*(here - 1), next);
            return true;
        }
    }
    // The first (or last) stop of the next (or previous) entry that has one, made if need be.
    for (std::size_t i = at; next ? i + 1 < entries_.size() : i > 0;) {
        i = next ? i + 1 : i - 1;
        QWidget* widget = make(i);
        stops = tab_stops_in(widget);
        if (!stops.empty()) {
            give_focus(next ? stops.front() : stops.back(), next);
            return true;
        }
    }
    // Out of the list: the nearest stop outside it in the focus chain.
    for (QWidget* w = next ? nextInFocusChain() : previousInFocusChain(); w && w != this;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (!isAncestorOf(w) && takes_tab_focus(w)) {
            give_focus(w, next);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

}  // namespace proviantor::kit
