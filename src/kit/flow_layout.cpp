/*
 * Lays out items left to right and wraps them onto new lines when their least widths no longer
 * fit, growing them toward their preferred widths and giving what is left to expanding items.
 * arrange does both the measuring (heightForWidth, minimumSize) and the placing (setGeometry), so
 * a measured height matches the placement. A stretch spacer sends what follows it to the right: it
 * moves down with the item after it on a break, and each line after a line that holds a stretch is
 * right-aligned unless it has an expanding item. Gaps are in theme units and are measured again
 * when the scaling changes. compact_when_narrow watches a bar and makes its buttons compact
 * whenever its layout would wrap.
 */
#include "kit/flow_layout.h"

#include "kit/button.h"
#include "kit/theme.h"

#include <QEvent>
#include <QSpacerItem>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace proviantor::kit {

namespace {

bool is_stretch(QLayoutItem* item) {
    // What add_stretch makes: a spacer that expands horizontally.
    return item->spacerItem() && (item->expandingDirections() & Qt::Horizontal);
}

// Hidden widgets are skipped; spacers report themselves empty but are kept.
bool shown(QLayoutItem* item) { return !item->isEmpty() || item->spacerItem(); }

}  // namespace

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    // Gaps are in units, so their pixel size changes with the scaling.
    QObject::connect(&Theme::instance(), &Theme::scaling_changed, this, [this] { invalidate(); });
}

// takeAt returns null past the end, which ends the loop.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::set_unit_gaps(double horizontal, double vertical) {
    gap_x_ = horizontal;
    gap_y_ = vertical;
    invalidate();
}

void FlowLayout::add_stretch() { addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum)); }

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

QLayoutItem* FlowLayout::itemAt(int index) const { return index >= 0 && index < items_.size() ? items_[index] : nullptr; }

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

// Nothing is cached: each call breaks the lines again.
int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::sizeHint() const {
    // Everything on one line.
    const Theme& theme = Theme::instance();
    int width = 0, height = 0, placed = 0;
    for (QLayoutItem* item : items_) {
        if (!shown(item)) continue;
        const QSize hint = item->sizeHint();
        // Gaps go only between shown items: widths 50, 60 and 70 with a gap of 8 give 50 + 8 + 60
        // + 8 + 70 = 196.
        width += hint.width() + (placed++ > 0 ? theme.px(gap_x_) : 0);
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize FlowLayout::minimumSize() const {
    // As narrow as its widest item; as high as its lines are at the width it has (else at the
    // width it asks for): the height at the least width, one item per line, would hold a whole
    // page of room above a list at large type.
    int width = 0;
    for (QLayoutItem* item : items_)
        if (shown(item)) width = std::max(width, item->minimumSize().width());
    const QMargins m = contentsMargins();
    const int least = width + m.left() + m.right();
    // Before the first layout the width is zero, so the one-line width stands in.
    const int now = geometry().width() > 0 ? geometry().width() : sizeHint().width();
    return {least, heightForWidth(std::max(least, now))};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const Theme& theme = Theme::instance();
    const int gap_x = std::max(0, theme.px(gap_x_));
    const int gap_y = std::max(0, theme.px(gap_y_));
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int width = std::max(0, area.width());

    std::vector<QLayoutItem*> visible;
    for (QLayoutItem* item : items_)
        if (shown(item)) visible.push_back(item);

    // Lines by least widths; a stretch before a break moves down with the item after it.
    std::vector<std::vector<QLayoutItem*>> lines(1);
    int used = 0;
    for (QLayoutItem* item : visible) {
        std::vector<QLayoutItem*>& line = lines.back();
        const int need = item->minimumSize().width() + (line.empty() ? 0 : gap_x);
        // Width 200, used 150, next item 60 plus a gap of 8: 218 > 200 breaks. A stretch never
        // breaks, and the first item of a line stays even when wider than the line.
        if (!line.empty() && used + need > width && !is_stretch(item)) {
            std::vector<QLayoutItem*> next;
            // Stretches at the end of the line move with the item, so they stay right before it.
            while (!line.empty() && is_stretch(line.back())) {
                next.insert(next.begin(), line.back());
                line.pop_back();
            }
            next.push_back(item);
            lines.push_back(std::move(next));
            used = 0;
            // used starts again from the moved stretches and the item, with gaps between them.
            for (QLayoutItem* moved : lines.back()) used += moved->minimumSize().width();
            used += gap_x * int(lines.back().size() - 1);
            continue;
        }
        line.push_back(item);
        used += need;
    }

    int y = area.y();
    bool first_line = true;
    bool after_stretch = false;  // a line after a stretch continues at the right edge
    for (const std::vector<QLayoutItem*>& line : lines) {
        if (line.empty()) continue;
        // Widths: the least, then toward the preferred, then the rest to the expanding items.
        std::vector<int> widths;
        int total = gap_x * int(line.size() - 1);
        int expanding = 0;
        for (QLayoutItem* item : line) {
            widths.push_back(item->minimumSize().width());
            total += widths.back();
            if (item->expandingDirections() & Qt::Horizontal) ++expanding;
        }
        // Earlier items claim first: width 200, least widths 50 and 50 with a gap of 8 (total
        // 108), preferred 120 each; the first grows by 70 to 178, the second by 22 to 200.
        for (std::size_t i = 0; i < line.size() && total < width; ++i) {
            const int grow = std::min(width - total, std::max(0, line[i]->sizeHint().width() - widths[i]));
            widths[i] += grow;
            total += grow;
        }
        if (expanding > 0 && total < width) {
            int left = width - total;
            for (std::size_t i = 0; i < line.size(); ++i) {
                if (!(line[i]->expandingDirections() & Qt::Horizontal)) continue;
                // Integer shares with the remainder on later items: 10 pixels over three expanding
                // items give 3, 3 and 4.
                const int share = left / expanding--;
                widths[i] += share;
                left -= share;
            }
        }
        int line_height = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            QLayoutItem* item = line[i];
            // Spacers add no height.
            if (item->spacerItem()) continue;
            const int h = item->hasHeightForWidth() ? item->heightForWidth(widths[i]) : item->sizeHint().height();
            line_height = std::max({line_height, h, item->minimumSize().height()});
        }
        if (!first_line) y += gap_y;
        first_line = false;
        // Worked out before this line's own stretches are counted, so a stretch right-aligns only
        // the lines after it, and all of them.
        const bool right_aligned = after_stretch && expanding == 0;
        for (QLayoutItem* item : line) after_stretch = after_stretch || is_stretch(item);
        if (apply) {
            // The line's free room goes in front of it.
            int x = area.x() + (right_aligned ? std::max(0, width - total) : 0);
            for (std::size_t i = 0; i < line.size(); ++i) {
                QLayoutItem* item = line[i];
                const int h = item->hasHeightForWidth() ? item->heightForWidth(widths[i])
                                                         : std::min(line_height, item->maximumSize().height());
                // An item keeps its own height within the line height, never below its minimum
                // (unless that exceeds the line), and is centred vertically.
                const int height = std::max(std::min(h, line_height), std::min(line_height, item->minimumSize().height()));
                item->setGeometry(QRect(x, y + (line_height - height) / 2, widths[i], height));
                x += widths[i] + gap_x;
            }
        }
        y += line_height;
    }
    // area already lies inside the margins, so both margins are added back for the whole height.
    return y - area.y() + contentsMargins().top() + contentsMargins().bottom();
}

namespace {

class CompactWhenNarrow : public QObject {
public:
    // Parented to the bar, so it lives as long as the bar does.
    CompactWhenNarrow(QWidget* bar, const QList<Button*>& buttons) : QObject(bar), bar_(bar), buttons_(buttons) {
        bar->installEventFilter(this);
        connect(&Theme::instance(), &Theme::scaling_changed, this, [this] { refit(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) refit();
        // The resize still reaches the bar.
        return false;
    }

private:
    void refit() {
        QLayout* layout = bar_->layout();
        // set_compact can resize the bar and send a resize back here; the flag stops that reentry.
        if (!layout || refitting_) return;
        refitting_ = true;
        // Measured at full size every time; measured compact, the bar would seem to fit and the
        // buttons would flip back on the next resize.
        for (Button* button : buttons_) button->set_compact(false);
        // Wrapping shows as more height at the bar's width than at an unlimited width, where all
        // fits on one line.
        const bool wraps = layout->heightForWidth(bar_->width()) > layout->heightForWidth(QWIDGETSIZE_MAX);
        for (Button* button : buttons_) button->set_compact(wraps);
        refitting_ = false;
    }

    QWidget* bar_;
    QList<Button*> buttons_;
    bool refitting_ = false;
};

}  // namespace

// No pointer is kept; the bar owns the filter.
void compact_when_narrow(QWidget* bar, const QList<Button*>& buttons) { new CompactWhenNarrow(bar, buttons); }

}  // namespace proviantor::kit
