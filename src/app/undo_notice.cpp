#include "app/undo_notice.h"

#include "kit/button.h"
#include "kit/constants.h"
#include "kit/label.h"
#include "kit/layout_units.h"

#include <QHBoxLayout>
#include <QKeyEvent>

namespace proviantor {

UndoNotice::UndoNotice(QWidget* parent)
    : QWidget(parent),
      text_(new kit::Label(QString(), this)),
      undo_(new kit::Button(QStringLiteral("Rückgängig"), this)),
      close_(new kit::Button(QStringLiteral("✕"), this)) {
    auto* row = new QHBoxLayout(this);
    kit::set_unit_margins(row, 18, 0, 18, 6);
    row->setSpacing(0);
    text_->set_font_size(12).set_text_color(kit::TEXT_SECONDARY);
    row->addWidget(text_, 1);
    kit::add_unit_gap(row, 8);
    undo_->set_width(130).set_corner_radius(8);
    row->addWidget(undo_);
    kit::add_unit_gap(row, 6);
    close_->set_width(36).set_corner_radius(8);
    close_->setAccessibleName(QStringLiteral("Hinweis schließen"));
    close_->setToolTip(QStringLiteral("Hinweis schließen (Esc)"));
    row->addWidget(close_);
    timer_.setSingleShot(true);
    timer_.setInterval(SHOWN_MS);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
    connect(undo_, &QPushButton::clicked, this, [this] {
        hide();
        emit undo_requested();
    });
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void UndoNotice::offer(const QString& what) {
    text_->setText(what);
    undo_->setAccessibleDescription(what);
    show();
    timer_.start();
}

void UndoNotice::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace proviantor
