#pragma once
// The bar at the top of the overview that names the foods whose state in "Haltbarkeit" has
// become one to act on (start soon, too late, expired, expires soon), up to three of them, with a
// link to that tab and a button that hides it until the next such change. A reminder counts as
// given when the user closes the bar or follows its link, not when it is shown.

#include "kit/frame.h"
#include "model/best_before.h"

#include <vector>

namespace proviantor {

namespace kit {
class Button;
class Label;
}  // namespace kit

class ReminderBar : public kit::Card {
    Q_OBJECT
public:
    explicit ReminderBar(QWidget* parent);

    // Shows the bar with these foods (most urgent first); none hide it.
    void show_reminders(const std::vector<DueReminder>& reminders);

    static constexpr int NAMED = 3;

    kit::Label* text_lbl = nullptr;
    kit::Label* link_lbl = nullptr;
    kit::Button* dismiss_button = nullptr;

signals:
    void open_requested();
    // The user closed the bar or followed its link: these reminders are given.
    void reminders_given(const std::vector<DueReminder>& reminders);

private:
    void dismiss();

    std::vector<DueReminder> shown_;
};

}  // namespace proviantor
