#include "list_body.h"

#include <QApplication>
#include <QVBoxLayout>

namespace proviantor {

kit::LazyList* ListBody::renew(kit::LazyList::Make make, kit::LazyList::Drop drop) {
    if (body_) {
        // The field commits what it shows while its row still exists; then the focus goes
        // nowhere rather than to whichever widget comes next.
        if (QWidget* focus = QApplication::focusWidget(); focus && body_->isAncestorOf(focus)) focus->clearFocus();
        host_->removeWidget(body_);
        body_->hide();
        body_->deleteLater();
    }
    body_ = new kit::LazyList(host_->parentWidget(), std::move(make), std::move(drop));
    body_->hide();
    return body_;
}

void ListBody::show_new() {
    if (!body_) return;
    host_->insertWidget(0, body_);
    // Showing asks every new widget to be repainted on its own, later; the repaint checks each
    // one against every row above it, which grows with the square of the rows. Whatever was
    // pending before is delivered first; then the list's own requests give way to one repaint of
    // the whole list, which covers the same widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    body_->show();
    QCoreApplication::removePostedEvents(nullptr, QEvent::UpdateLater);
    body_->update();
}

}  // namespace proviantor
