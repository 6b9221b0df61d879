/*
 * Shows the best-before reminders as a card that starts hidden and hides again for an empty list.
 * A non-empty list names up to NAMED foods with their urgency word and counts the rest. The list
 * is kept in shown_, so that following the link or dismissing reports exactly the reminders on
 * display as given.
 */
#include "views/reminder_bar.h"

#include "kit/button.h"
#include "kit/label.h"
#include "kit/layout_units.h"
#include "kit/text_colors.h"
#include "look/palette.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace proviantor {

ReminderBar::ReminderBar(QWidget* parent) : kit::Card(parent) {
    setAccessibleName(QStringLiteral("Erinnerung"));
    set_border(2, kit::Color(palette::REMINDER_EDGE));
    auto* row = new QHBoxLayout(this);
    kit::set_unit_margins(row, 16, 10, 10, 10);
    row->setSpacing(0);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    text_lbl = new kit::Label(QString(), this);
    text_lbl->set_font_size(14).set_word_wrap(true);
    column->addWidget(text_lbl);
    kit::add_unit_gap(column, 4);
    link_lbl = new kit::Label(QStringLiteral("→ Reiter „Haltbarkeit“ öffnen"), this);
    link_lbl->set_font_size(12).set_text_color(kit::text_color(palette::Signal::Accent)).set_clickable();
    link_lbl->setCursor(Qt::PointingHandCursor);
    column->addWidget(link_lbl, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
    kit::add_unit_gap(row, 8);
    dismiss_button = new kit::Button(QStringLiteral("✕"), this);
    dismiss_button->set_round(true).set_width(28).set_corner_radius(14);
    dismiss_button->setAccessibleName(QStringLiteral("Erinnerung ausblenden"));
    dismiss_button->setToolTip(QStringLiteral("Ausblenden, bis sich wieder ein Zustand ändert"));
    row->addWidget(dismiss_button, 0, Qt::AlignTop);
    // reminders_given is emitted before open_requested; the bar itself stays visible after the
    // link.
    connect(link_lbl, &kit::Label::clicked, this, [this] {
        emit reminders_given(shown_);
        emit open_requested();
    });
    connect(dismiss_button, &QPushButton::clicked, this, &ReminderBar::dismiss);
    // Stays hidden until show_reminders gets a non-empty list.
    hide();
}

void ReminderBar::show_reminders(const std::vector<DueReminder>& reminders) {
    // Stored even when empty, so a later report carries no stale reminders.
    shown_ = reminders;
    if (reminders.empty()) {
        hide();
        return;
    }
    QStringList named;
    // Example: five reminders name the first three and add " und 2 weitere".
    for (std::size_t i = 0; i < reminders.size() && i < std::size_t(NAMED); ++i)
        named << QString::fromStdString(reminders[i].name) + QStringLiteral(" (") +
                     QString::fromUtf8(urgency_word(reminders[i].urgency).data(),
                                       qsizetype(urgency_word(reminders[i].urgency).size())) +
                     QLatin1Char(')');
    QString text = QStringLiteral("Haltbarkeit: ") + named.join(QStringLiteral(", "));
    if (reminders.size() > std::size_t(NAMED))
        text += QStringLiteral(" und ") + QString::number(reminders.size() - NAMED) + QStringLiteral(" weitere");
    text_lbl->setText(text + QLatin1Char('.'));
    show();
    // Screen readers hear it without moving there.
    QAccessibleEvent alert(text_lbl, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ReminderBar::dismiss() {
    // The focus goes on rather than with the bar.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focusNextChild();
    hide();
    // Reported after hiding; the reminders are those of the last show_reminders call.
    emit reminders_given(shown_);
}

}  // namespace proviantor
