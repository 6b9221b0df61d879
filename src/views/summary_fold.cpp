/*
 * Decides whether the cards above a list fold into a single line, and keeps the cards' visibility
 * in step with that line's toggle. Viewport resizes, scale changes and list reflows all go through
 * update_soon, which merges them into one deferred update_now on the next turn of the event loop.
 * update_now folds only above the baseline font scale, and only when the list's rows plus
 * everything above them are taller than the viewport. show_cards is the only place that sets card
 * visibility.
 */
#include "views/summary_fold.h"

#include "kit/button.h"
#include "kit/constants.h"
#include "kit/list_table.h"
#include "kit/theme.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QTimer>

namespace proviantor {

namespace {

// The number of whole list rows that must fit below the cards before they are allowed to stand
// unfolded.
constexpr int ROWS_IN_VIEW = 3;

}  // namespace

int height_at_width(const QWidget* widget) {
    // A part that was hidden may never have had its width: it takes its parent's, as the page's
    // parts span the page.
    const QWidget* parent = widget->parentWidget();
    // A parent with a width of 0, such as one not yet laid out, falls back to the widget's own
    // preferred width.
    const int width = parent && parent->width() > 0 ? parent->width() : widget->sizeHint().width();
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

SummaryFold::SummaryFold(QWidget* line, kit::Button* toggle, QList<QWidget*> cards, kit::ListTable* list,
                         QAbstractScrollArea* page, std::function<int()> height_above)
    : QObject(line), line_(line), toggle_(toggle), list_(list), page_(page), height_above_(std::move(height_above)) {
    // Held as QPointer so that a card deleted elsewhere is skipped by show_cards.
    for (QWidget* card : cards) cards_.append(card);
    toggle_->setCheckable(true);
    line_->hide();
    connect(toggle_, &QAbstractButton::toggled, this, [this] { show_cards(); });
    connect(list_, &kit::ListTable::reflowed_changed, this, &SummaryFold::update_soon);
    connect(&kit::Theme::instance(), &kit::Theme::scaling_changed, this, &SummaryFold::update_soon);
    page_->viewport()->installEventFilter(this);
    update_soon();
}

bool SummaryFold::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize) update_soon();
    // Returning false lets the resize still reach the viewport.
    return false;
}

void SummaryFold::update_soon() {
    // Several triggers within the same turn lead to a single update.
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        update_now();
    });
}

void SummaryFold::update_now() {
    // A row height of 0 means the list has no measured rows yet, so no decision is made.
    if (list_->food_row_height() <= 0) return;
    // The list's own frame around it counts too.
    const QWidget* frame = list_->parentWidget();
    // The frame's extra height over the list, clamped at 0. For example, a frame of 300 around a
    // list needing 260 adds 40.
    const int around = frame ? std::max(0, height_at_width(frame) - list_->minimumSizeHint().height()) : 0;
    // For example, 200 above, 40 around, 3 rows of 30 and a frame width of 1 give 200+40+90+2 =
    // 332.
    const int needed = height_above_() + around + ROWS_IN_VIEW * list_->food_row_height() + 2 * list_->frameWidth();
    // Only type larger than the standard folds: at the standard size the page scrolls as it always did.
    const bool fold = kit::Theme::instance().scaling() > kit::FONT_SCALE_BASELINE && needed > page_->viewport()->height();
    // The line's visibility is also compared, so a line shown or hidden elsewhere is put right.
    if (fold == folded_ && line_->isHidden() == !fold) return;
    const bool changed = fold != folded_;
    folded_ = fold;
    line_->setVisible(fold);
    show_cards();
    if (changed) emit folded_changed(fold);
}

void SummaryFold::expand() {
    // Checking the toggle emits toggled, which calls show_cards. Unfolded cards are already shown.
    if (folded_) toggle_->setChecked(true);
}

void SummaryFold::show_cards() {
    const bool shown = !folded_ || toggle_->isChecked();
    for (const QPointer<QWidget>& card : cards_)
        if (card) card->setVisible(shown);
}

}  // namespace proviantor
