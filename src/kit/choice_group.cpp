#include "kit/choice_group.h"

#include "kit/button.h"

#include <QButtonGroup>

namespace proviantor::kit {

ChoiceGroup::ChoiceGroup(QObject* parent) : QObject(parent), group_(new QButtonGroup(this)) {
    group_->setExclusive(true);
    // Every way of choosing checks the button: a click, Space, an arrow key and the accessible
    // "Toggle" alike. A click is preceded by a press, the accessible "Toggle" is not.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        set_tab_stop();
        if (on && !quiet_) emit chosen(id);
    });
    connect(group_, &QButtonGroup::idPressed, this,
            [this](int id) { pressed_while_chosen_ = group_->button(id)->isChecked() ? id : -1; });
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        const bool again = pressed_while_chosen_ == id;
        pressed_while_chosen_ = -1;
        if (again && !quiet_) emit chosen(id);
    });
}

void ChoiceGroup::add(Button* button, int id) {
    button->set_choice();
    group_->addButton(button, id);
    set_tab_stop();
}

// Qt moves a group's Tab stop to the button that last had the focus; a choice the program shows
// (the stored one, at start) would leave it on the first button. Tab stops at the chosen button
// instead, or at every button while none is chosen.
void ChoiceGroup::set_tab_stop() {
    QAbstractButton* checked = group_->checkedButton();
    for (QAbstractButton* button : group_->buttons()) {
        const int policy = button->focusPolicy();
        button->setFocusPolicy(Qt::FocusPolicy(!checked || button == checked ? policy | Qt::TabFocus
                                                                             : policy & ~Qt::TabFocus));
    }
}

void ChoiceGroup::show_chosen(int id) {
    quiet_ = true;
    if (QAbstractButton* button = group_->button(id)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        // An exclusive group keeps one button checked; for none, it lets go for a moment.
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
    set_tab_stop();
    quiet_ = false;
}

int ChoiceGroup::chosen_id() const { return group_->checkedId(); }

Button* ChoiceGroup::button(int id) const { return static_cast<Button*>(group_->button(id)); }

QList<Button*> ChoiceGroup::buttons() const {
    QList<Button*> list;
    for (QAbstractButton* button : group_->buttons()) list << static_cast<Button*>(button);
    return list;
}

}  // namespace proviantor::kit
