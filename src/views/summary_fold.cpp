#include "views/summary_fold.h"

#include "kit/button.h"
#include "kit/list_table.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QTimer>

namespace proviantor {

namespace {

constexpr int ROWS_IN_VIEW = 3;

// The height a widget takes at its present width.
int height_at_width(const QWidget* widget) {
    const int width = widget->width() > 0 ? widget->width() : widget->sizeHint().width();
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

}  // namespace

SummaryFold::SummaryFold(QWidget* line, kit::Button* toggle, QList<QWidget*> cards, kit::ListTable* list,
                         QAbstractScrollArea* page)
    : QObject(line), line_(line), toggle_(toggle), list_(list), page_(page) {
    for (QWidget* card : cards) cards_.append(card);
    toggle_->setCheckable(true);
    line_->hide();
    connect(toggle_, &QAbstractButton::toggled, this, [this] { show_cards(); });
    connect(list_, &kit::ListTable::reflowed_changed, this, &SummaryFold::update_soon);
    page_->viewport()->installEventFilter(this);
    update_soon();
}

bool SummaryFold::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize) update_soon();
    return false;
}

void SummaryFold::update_soon() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        update_now();
    });
}

void SummaryFold::update_now() {
    QWidget* content = list_->parentWidget();
    while (content && content->parentWidget() != page_->viewport()) content = content->parentWidget();
    if (!content || list_->food_row_height() <= 0) return;
    // Where the list would begin with the cards shown and the line hidden, whatever shows now.
    int top = list_->mapTo(content, QPoint(0, 0)).y();
    const bool cards_shown = !cards_.isEmpty() && cards_.front() && !cards_.front()->isHidden();
    if (!cards_shown)
        for (const QPointer<QWidget>& card : cards_)
            if (card) top += height_at_width(card);
    if (!line_->isHidden()) top -= line_->height();
    const int needed = top + ROWS_IN_VIEW * list_->food_row_height() + 2 * list_->frameWidth();
    const bool fold = needed > page_->viewport()->height();
    if (fold == folded_ && line_->isHidden() == !fold) return;
    folded_ = fold;
    line_->setVisible(fold);
    show_cards();
}

void SummaryFold::show_cards() {
    const bool shown = !folded_ || toggle_->isChecked();
    for (const QPointer<QWidget>& card : cards_)
        if (card) card->setVisible(shown);
}

}  // namespace proviantor
