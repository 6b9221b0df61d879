#include "list_body.h"

#include <QApplication>
#include <QVBoxLayout>

namespace proviantor {

QWidget* ListBody::renew() {
    if (body_) {
        // The field commits what it shows while its row still exists; then the focus goes
        // nowhere rather than to whichever widget comes next.
        if (QWidget* focus = QApplication::focusWidget(); focus && body_->isAncestorOf(focus)) focus->clearFocus();
        host_->removeWidget(body_);
        body_->hide();
        body_->deleteLater();
    }
    body_ = new QWidget(host_->parentWidget());
    body_->hide();
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return body_;
}

void ListBody::show_new() {
    if (!body_) return;
    host_->insertWidget(0, body_);
    body_->show();
}

QVBoxLayout* ListBody::layout() const { return body_ ? static_cast<QVBoxLayout*>(body_->layout()) : nullptr; }

}  // namespace proviantor
