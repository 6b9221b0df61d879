#pragma once
// The dialog "Neues Lebensmittel": name, category, base unit, optional calorie value, weekly
// amount, whether the food must be cooked and, if so, the water that 100 base units need for it. "Hinzufügen" checks the input (a name is required; values beyond their bounds are
// refused) and reports the new food; the app stores it and closes the dialog.

#include "model/number.h"

#include <QDialog>

#include <string>

namespace proviantor {

namespace kit {
class Button;
class CheckBox;
class ComboBox;
class Dialogs;
class Entry;
class Label;
}  // namespace kit

struct NewFoodInput {
    std::string name;      // without surrounding white space, never empty
    std::string category;  // one of CATEGORIES
    std::string unit;      // "g", "ml" or "Stk"
    Num kcal100;           // real when positive, else whole 0
    Num weekQty;           // real when positive, else whole 0
    bool needsCooking = false;
    Num cookingWaterMl100;  // ml per 100 base units when it must be cooked: real when positive, else whole 0
};

class NewFoodDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int MAX_NAME_LENGTH = 200;

    NewFoodDialog(QWidget* parent, kit::Dialogs& dialogs);

    // The submit action of "Hinzufügen".
    void submit();

    kit::Entry* name_entry = nullptr;
    kit::ComboBox* category_box = nullptr;
    kit::ComboBox* unit_box = nullptr;
    kit::Entry* kcal_entry = nullptr;
    kit::Entry* week_entry = nullptr;
    kit::CheckBox* cooking_box = nullptr;  // "Muss gekocht werden"
    kit::Label* water_caption = nullptr;
    kit::Entry* water_entry = nullptr;     // the cooking water per 100 base units, while the box is ticked
    kit::Button* add_button = nullptr;
    kit::Button* cancel_button = nullptr;

signals:
    void submitted(const NewFoodInput& input);

private:
    kit::Dialogs& dialogs_;
};

// An optional value of the dialog: empty or blank text, zero, negative and unreadable text give
// the whole 0; a positive value is the real number read.
Num optional_value(const QString& text);

}  // namespace proviantor
