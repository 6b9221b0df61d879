#pragma once
// An exclusive choice among kit buttons that behaves as a radio group: each button is a radio
// button to screen readers (with the action "Toggle"), Tab stops at the chosen one and the arrow
// keys move to the next one and choose it, as Qt's radio buttons do. The chosen button shows a
// check mark besides its colours (Button::set_choice).
//
// Whichever way the user chooses (a click, Space, an arrow key, the accessible action),
// `chosen` reports it; a click on the button that is chosen already reports it again. The
// program shows its own choice with `show_chosen`, which reports nothing.

#include <QObject>

class QButtonGroup;

namespace proviantor::kit {

class Button;

class ChoiceGroup : public QObject {
    Q_OBJECT
public:
    explicit ChoiceGroup(QObject* parent);

    // Makes `button` a choice (Button::set_choice) of this group under `id` (0 or more).
    void add(Button* button, int id);
    // Checks the button of `id`; an id of no button leaves every button unchecked.
    void show_chosen(int id);
    int chosen_id() const;  // -1 when none is chosen
    Button* button(int id) const;
    QList<Button*> buttons() const;

signals:
    void chosen(int id);

private:
    void set_tab_stop();

    QButtonGroup* group_;
    bool quiet_ = false;             // the program is showing its own choice
    int pressed_while_chosen_ = -1;  // a press on the chosen button: its click toggles nothing
};

}  // namespace proviantor::kit
