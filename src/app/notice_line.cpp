/*
 * Builds the notice row and keeps its visibility in step with a single one-shot timer. show_text
 * fills the label, shows the row and starts the timer. The close button, Escape and close_notice
 * all stop the timer and hide the row. A timeout goes to hide_when_unused, which restarts the
 * timer as long as the pointer is over the row or the focus is inside it. The action button only
 * re-emits action_requested, so a subclass decides what it does.
 */
#include "app/notice_line.h"

#include "kit/button.h"
#include "kit/constants.h"
#include "kit/label.h"
#include "kit/layout_units.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShortcut>
#include <QTimer>

namespace proviantor {

NoticeLine::NoticeLine(const QString& action, std::chrono::milliseconds shown_for, QWidget* parent)
    : QWidget(parent),
      text_(new kit::Label(QString(), this)),
      action_(new kit::Button(action, this)),
      close_(new kit::Button(QStringLiteral("✕"), this)),
      hide_timer_(new QTimer(this)) {
    auto* row = new QHBoxLayout(this);
    kit::set_unit_margins(row, 18, 0, 18, 6);
    row->setSpacing(0);
    text_->set_font_size(12).set_text_color(kit::TEXT_SECONDARY);
    row->addWidget(text_, 1);
    kit::add_unit_gap(row, 8);
    action_->set_width(130).set_corner_radius(8);
    row->addWidget(action_);
    kit::add_unit_gap(row, 6);
    close_->set_round(true).set_corner_radius(8);
    close_->setAccessibleName(QStringLiteral("Hinweis schließen"));
    close_->setToolTip(QStringLiteral("Hinweis schließen (Esc)"));
    row->addWidget(close_);
    connect(action_, &QPushButton::clicked, this, &NoticeLine::action_requested);
    connect(close_, &QPushButton::clicked, this, &NoticeLine::close_notice);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // With WidgetWithChildrenShortcut, Escape closes the notice only while the focus is on the
    // notice or one of its buttons, not from elsewhere in the window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &NoticeLine::close_notice);
    hide_timer_->setSingleShot(true);
    hide_timer_->setInterval(shown_for);
    connect(hide_timer_, &QTimer::timeout, this, &NoticeLine::hide_when_unused);
    hide();
}

void NoticeLine::show_text(const QString& text) {
    text_->setText(text);
    // The action button's accessible description carries the notice text, so the button is
    // described together with what it refers to.
    action_->setAccessibleDescription(text);
    show();
    // start() on a running timer restarts it, so a new text shown over an old one gets the full
    // shown_for again.
    hide_timer_->start();
}

void NoticeLine::close_notice() {
    hide_timer_->stop();
    hide();  // Qt moves a focus that was in the notice on to the next control
}

// Someone who is reading the line or about to press a button keeps it a while longer.
void NoticeLine::hide_when_unused() {
    // Restarting gives another full shown_for. The check runs again at each timeout, so the line
    // stays for as long as the pointer or the focus stays on it.
    if (underMouse() || isAncestorOf(QApplication::focusWidget())) {
        hide_timer_->start();
        return;
    }
    hide();
}

}  // namespace proviantor
