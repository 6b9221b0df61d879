#include "app/print_notice.h"

#include "app/path_qstring.h"
#include "kit/button.h"
#include "kit/constants.h"
#include "kit/label.h"
#include "kit/layout_units.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShortcut>
#include <QTimer>

namespace proviantor {

PrintNotice::PrintNotice(QWidget* parent)
    : QWidget(parent),
      text_(new kit::Label(QString(), this)),
      folder_(new kit::Button(QStringLiteral("Ordner öffnen"), this)),
      close_(new kit::Button(QStringLiteral("✕"), this)),
      hide_timer_(new QTimer(this)) {
    auto* row = new QHBoxLayout(this);
    kit::set_unit_margins(row, 18, 0, 18, 6);
    row->setSpacing(0);
    text_->set_font_size(12).set_text_color(kit::TEXT_SECONDARY);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);  // the path may be copied
    row->addWidget(text_, 1);
    kit::add_unit_gap(row, 8);
    folder_->set_width(130).set_corner_radius(8);
    row->addWidget(folder_);
    kit::add_unit_gap(row, 6);
    close_->set_round(true).set_corner_radius(8);
    close_->setAccessibleName(QStringLiteral("Hinweis schließen"));
    close_->setToolTip(QStringLiteral("Hinweis schließen (Esc)"));
    row->addWidget(close_);
    connect(folder_, &QPushButton::clicked, this, [this] { emit folder_requested(file_.parent_path()); });
    connect(close_, &QPushButton::clicked, this, &PrintNotice::close_notice);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &PrintNotice::close_notice);
    hide_timer_->setSingleShot(true);
    hide_timer_->setInterval(SHOWN_FOR);
    connect(hide_timer_, &QTimer::timeout, this, &PrintNotice::hide_when_unused);
    hide();
}

void PrintNotice::show_saved(const std::filesystem::path& file) {
    file_ = file;
    text_->setText(QStringLiteral("Gespeichert: ") + path_qstring(file));
    show();
    hide_timer_->start();
}

void PrintNotice::close_notice() {
    hide_timer_->stop();
    hide();  // Qt moves a focus that was in the notice on to the next control
}

// Someone who is reading the path or about to press a button keeps the notice a while longer.
void PrintNotice::hide_when_unused() {
    if (underMouse() || isAncestorOf(QApplication::focusWidget())) {
        hide_timer_->start();
        return;
    }
    hide();
}

}  // namespace proviantor
