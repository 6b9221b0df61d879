#include "views/new_food_dialog.h"

#include "kit/button.h"
#include "kit/check_box.h"
#include "kit/combo_box.h"
#include "kit/dialogs.h"
#include "kit/entry.h"
#include "kit/label.h"
#include "kit/layout_units.h"
#include "kit/page_scroll_area.h"
#include "look/palette.h"
#include "model/bounds.h"
#include "model/catalogue.h"
#include "model/number_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace proviantor {

namespace {

const kit::Color CANCEL_FILL{"gray75", "gray30"};
// Dark text on the light grey fill, as on the other grey buttons: the theme's white is hard to
// read on gray75.
const kit::Color CANCEL_TEXT{"gray10", "gray90"};

// Captions and fields stand 18 units from the dialog's sides.
constexpr double SIDE = 18;

kit::Label* add_caption(QWidget* dialog, QVBoxLayout* layout, const QString& text) {
    auto* holder = new QVBoxLayout;
    kit::set_unit_margins(holder, SIDE, 6, SIDE, 2);
    auto* caption = new kit::Label(text, dialog);
    holder->addWidget(caption, 0, Qt::AlignLeft);
    layout->addLayout(holder);
    return caption;
}

template <class Field>
Field* add_field(QVBoxLayout* layout, Field* field, bool full_width) {
    auto* holder = new QHBoxLayout;
    kit::set_unit_margins(holder, SIDE, 0, SIDE, 0);
    if (full_width) {
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        holder->addWidget(field);
    } else {
        holder->addWidget(field);
        holder->addStretch(1);
    }
    layout->addLayout(holder);
    return field;
}

// "Wasser zum Kochen in ml je 100 g", in the chosen base unit.
QString water_caption_text(const QString& unit) {
    return QStringLiteral("Wasser zum Kochen in ml je 100 ") + unit;
}

QStringList category_texts() {
    QStringList texts;
    for (std::string_view category : CATEGORIES) texts << QString::fromUtf8(category.data(), qsizetype(category.size()));
    return texts;
}

}  // namespace

Num optional_value(const QString& text) {
    const double value = parse_decimal_entry(text.toStdString());
    return value > 0 ? Num::real(value) : Num::whole(0);
}

NewFoodDialog::NewFoodDialog(QWidget* parent, kit::Dialogs& dialogs) : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Neues Lebensmittel"));
    setWindowModality(Qt::ApplicationModal);

    // The fields scroll where the screen is too low for them; the buttons stay in view below.
    auto* outer = kit::bare_layout<QVBoxLayout>(this);
    auto* fields = new QWidget;
    auto* layout = kit::bare_layout<QVBoxLayout>(fields);
    outer->addWidget(new kit::PageScrollArea(fields, this), 1);

    add_caption(this, layout, QStringLiteral("Name"));
    // Longer names than a list row can show are not taken; the empty field says so.
    name_entry = add_field(layout, new kit::Entry(this, QStringLiteral("höchstens %1 Zeichen").arg(MAX_NAME_LENGTH)), true);
    name_entry->setMaxLength(MAX_NAME_LENGTH);
    name_entry->set_corner_radius(8);
    name_entry->setAccessibleName(QStringLiteral("Name"));

    kit::Label* category_caption = add_caption(this, layout, QStringLiteral("Kategorie"));
    category_box = add_field(layout, new kit::ComboBox(category_texts(), this), true);
    category_caption->setBuddy(category_box);
    category_box->setAccessibleName(QStringLiteral("Kategorie"));
    category_box->set_corner_radius(8);
    category_box->setCurrentIndex(0);

    kit::Label* unit_caption = add_caption(this, layout, QStringLiteral("Basis-Einheit"));
    unit_box = add_field(layout, new kit::ComboBox({QStringLiteral("g"), QStringLiteral("ml"), QStringLiteral("Stk")}, this),
                         false);
    unit_caption->setBuddy(unit_box);
    unit_box->setAccessibleName(QStringLiteral("Basis-Einheit"));
    unit_box->set_width(140).set_corner_radius(8);
    unit_box->setCurrentIndex(0);

    add_caption(this, layout, QStringLiteral("kcal je 100 g/ml (optional)"));
    kcal_entry = add_field(layout, new kit::Entry(this), true);
    kcal_entry->set_corner_radius(8);
    kcal_entry->setAccessibleName(QStringLiteral("kcal je 100 g/ml (optional)"));

    add_caption(this, layout, QStringLiteral("Richtwert pro Person/Woche (in Basis-Einheit)"));
    week_entry = add_field(layout, new kit::Entry(this), true);
    week_entry->set_corner_radius(8);
    week_entry->setAccessibleName(QStringLiteral("Richtwert pro Person/Woche (in Basis-Einheit)"));

    // Foods that cannot be eaten without cooking do not count on the overview's power-cut card.
    auto* cooking_row = new QHBoxLayout;
    kit::set_unit_margins(cooking_row, SIDE, 12, SIDE, 6);
    cooking_box = new kit::CheckBox(QStringLiteral("Muss gekocht werden"), this);
    cooking_box->set_box_size(20, 20);
    cooking_row->addWidget(cooking_box);
    cooking_row->addStretch(1);
    layout->addLayout(cooking_row);

    // The water that cooking takes, counted on the power-cut card; only for a food to cook.
    water_caption = add_caption(this, layout, water_caption_text(unit_box->currentText()));
    water_entry = add_field(layout, new kit::Entry(this, QStringLiteral("z. B. 1000 für Nudeln, 200 für Reis")), true);
    water_entry->set_corner_radius(8);
    water_entry->setAccessibleName(QStringLiteral("Wasser zum Kochen in ml je 100 Basis-Einheiten"));
    water_caption->setBuddy(water_entry);
    auto follow_cooking = [this](bool on) {
        water_caption->setEnabled(on);
        water_entry->setEnabled(on);
    };
    follow_cooking(false);
    connect(cooking_box, &QCheckBox::toggled, this, follow_cooking);
    connect(unit_box, &QComboBox::currentTextChanged, this,
            [this](const QString& unit) { water_caption->setText(water_caption_text(unit)); });

    auto* buttons = new QHBoxLayout;
    kit::set_unit_margins(buttons, SIDE, SIDE, SIDE, SIDE);
    buttons->setSpacing(0);
    buttons->addStretch(1);
    add_button = new kit::Button(QStringLiteral("Hinzufügen"), this);
    add_button->set_corner_radius(8).set_fg_color(kit::Color(palette::ACCENT)).set_hover_color(kit::Color(palette::ACCENT_HOVER));
    buttons->addWidget(add_button);
    kit::add_unit_gap(buttons, 4);
    cancel_button = new kit::Button(QStringLiteral("Abbrechen"), this);
    cancel_button->set_corner_radius(8).set_colors(CANCEL_FILL, CANCEL_TEXT);
    buttons->addWidget(cancel_button);
    kit::add_unit_gap(buttons, 4);
    layout->addStretch(1);
    outer->addLayout(buttons);

    // Return adds (a focused "Abbrechen" takes it itself), Escape cancels, as in every dialog.
    add_button->setDefault(true);
    connect(add_button, &QPushButton::clicked, this, &NewFoodDialog::submit);
    connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
    // 420 x 460 at the baseline scale, larger as the font scale grows; the fields scroll where the
    // screen is lower.
    kit::resize_dialog(this, QSize(420, 460));
}

void NewFoodDialog::submit() {
    const QString name = name_entry->text().trimmed();
    if (name.isEmpty()) {
        dialogs_.warning(this, QStringLiteral("Fehlt"), QStringLiteral("Bitte einen Namen eingeben."));
        return;
    }
    NewFoodInput input;
    input.name = name.toStdString();
    input.category = category_box->currentText().toStdString();
    input.unit = unit_box->currentText().toStdString();
    input.kcal100 = optional_value(kcal_entry->text());
    input.weekQty = optional_value(week_entry->text());
    input.needsCooking = cooking_box->isChecked();
    if (input.needsCooking) input.cookingWaterMl100 = optional_value(water_entry->text());
    // Values that would break the energy and amount sums are refused; the dialog stays open.
    const QString title = QString::fromUtf8(OVER_BOUND_TITLE);
    if (!within_bound(input.kcal100.value, Bound::Kcal)) {
        dialogs_.warning(this, title, QString::fromStdString(over_bound_text(Bound::Kcal)));
        return;
    }
    if (!within_bound(input.weekQty.value, Bound::Amount)) {
        dialogs_.warning(this, title, QString::fromStdString(over_bound_text(Bound::Amount, input.unit)));
        return;
    }
    if (!within_bound(input.cookingWaterMl100.value, Bound::Amount)) {
        dialogs_.warning(this, title, QString::fromStdString(over_bound_text(Bound::Amount, "ml")));
        return;
    }
    emit submitted(input);
}

}  // namespace proviantor
