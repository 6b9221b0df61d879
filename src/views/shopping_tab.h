#pragma once
// The tab "Einkaufsliste": everything in one scrolling frame, from top to bottom the summary card
// (household line, period buttons, free period field), the toolbar, the explanation, the chip row,
// "Alles auswählen" and the list of foods with tick, hint and amount to buy. The tab draws from
// the state and reports what the user does; the app stores, saves and asks the tab to update.

#include "kit/row_palette.h"
#include "model/listing.h"
#include "model/plan_state.h"
#include "views/shopping_list_model.h"

#include <QWidget>

#include <map>
#include <string>

class QBoxLayout;

namespace proviantor {

namespace kit {
class Button;
class CheckBox;
class ComboBox;
class ChoiceGroup;
class Entry;
class GentleScrollableFrame;
class Label;
class ListTable;
}  // namespace kit

class ChipRow;
class SummaryFold;

class ShoppingTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int WEEK_CHOICES[] = {2, 4, 8, 12};

    ShoppingTab(const PlanState& state, CategoryChoice chosen_chip, QWidget* parent);

    QString search_text() const;
    void set_household_line(const QString& text);
    // The button of this period active, the others inactive (none for a period of its own).
    void color_week_buttons(double weeks);
    // "Alles auswählen" as the program sets it from the rows; only the user's choice is reported.
    void show_select_all(bool on);
    void set_weeks_field(const QString& text);

    // Lists these foods (filtered already) grouped in list order, drawn anew from the state in
    // these colours and the state's font scale.
    void render_list(ShownFoods foods, const kit::RowPalette& colors);
    void recolor(const kit::RowPalette& colors);

    ShoppingListModel& rows() { return *model_; }

    kit::GentleScrollableFrame* shopping_scroll = nullptr;
    kit::Label* household_line_label = nullptr;
    std::map<int, kit::Button*> _week_buttons;
    kit::Entry* weeks_entry = nullptr;  // the free period field
    kit::Entry* search_entry = nullptr;
    kit::Button* add_button = nullptr;
    kit::Button* print_button = nullptr;
    ChipRow* chip_row = nullptr;
    kit::CheckBox* select_all_cb = nullptr;
    QWidget* shopping_list_frame = nullptr;
    kit::ListTable* list = nullptr;
    // Where the card and the tools above the list would leave it too few rows in view: the card's
    // one-line form, with the period as a drop-down and a button that shows all of them again.
    QWidget* folded_summary = nullptr;
    kit::Label* folded_persons_lbl = nullptr;
    kit::Label* folded_kcal_lbl = nullptr;
    kit::ComboBox* period_box = nullptr;
    kit::Button* more_button = nullptr;
    SummaryFold* summary_fold = nullptr;

signals:
    void search_changed();
    void add_requested();
    void print_requested();
    void week_clicked(int weeks);
    void weeks_committed(const QString& text);
    void select_all_toggled();
    void tick_clicked(const std::string& item_id);
    void amount_committed(const std::string& item_id, const QString& text);
    void unit_clicked(const std::string& item_id);
    void delete_clicked(const std::string& item_id);

private:
    void build_summary_card(QBoxLayout* outer);
    void build_folded_summary(QBoxLayout* outer);
    void build_toolbar(QBoxLayout* outer);

    const PlanState& state_;
    ShoppingListModel* model_;
    kit::ChoiceGroup* week_choices_ = nullptr;
    QWidget* summary_card_ = nullptr;
    QWidget* explanation_box_ = nullptr;
    QWidget* toolbar_ = nullptr;
    QWidget* chips_frame_ = nullptr;
    QWidget* select_all_row_ = nullptr;
};

}  // namespace proviantor
