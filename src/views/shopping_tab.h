#pragma once
// The tab "Einkaufsliste": everything in one scrolling frame, from top to bottom the summary card
// (household line, period buttons, free period field), the toolbar, the explanation, the chip row,
// "Alles auswählen" and the list of foods with tick, hint and amount to buy. The tab draws from
// the state and reports what the user does; the app stores, saves and asks the tab to update.

#include "list_body.h"
#include "list_rows.h"
#include "listing.h"
#include "plan_state.h"

#include <memory>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

class QBoxLayout;

namespace proviantor {

namespace kit {
class Button;
class CheckBox;
class Entry;
class GentleScrollableFrame;
class Label;
}  // namespace kit

class ChipRow;

class ShoppingTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int WEEK_CHOICES[] = {2, 4, 8, 12};

    ShoppingTab(const PlanState& state, const QString& chosen_chip, QWidget* parent);

    QString search_text() const;
    void set_household_line(const QString& text);
    // The button of this period active, the others inactive.
    void color_week_buttons(double weeks);
    void set_weeks_field(const QString& text);

    // Throws every row away and lists these foods (filtered already) grouped in list order. The
    // rows are made as they come into view, in these colours and in the state of that moment.
    void render_list(ShownFoods foods, const kit::RowPalette& colors);
    // Hint and unit button of one shown row, from the state.
    void redraw_hint(ShoppingRow& row, const FoodItem& item) const;
    // The row's tick state, and its check box where the row is made, redrawn with the box's palette.
    static void draw_tick(ShoppingRow& row, bool checked);
    void recolor(const kit::RowPalette& colors);

    RowRegistry<ShoppingRow>& rows() { return rows_; }

    kit::GentleScrollableFrame* einkauf_scroll = nullptr;
    kit::Label* einkauf_household_lbl = nullptr;
    std::map<int, kit::Button*> _week_buttons;
    kit::Entry* weeks_entry = nullptr;  // the free period field
    kit::Entry* search_entry = nullptr;
    kit::Button* add_button = nullptr;
    kit::Button* print_button = nullptr;
    ChipRow* chip_row = nullptr;
    kit::CheckBox* select_all_cb = nullptr;
    QWidget* einkauf_list_frame = nullptr;

signals:
    void search_changed();
    void add_requested();
    void print_requested();
    void week_clicked(int weeks);
    void weeks_committed(const QString& text);
    void select_all_clicked();
    void tick_clicked(const std::string& item_id);
    void amount_committed(const std::string& item_id, const QString& text);
    void unit_clicked(const std::string& item_id);
    void delete_clicked(const std::string& item_id);

private:
    void build_summary_card(QBoxLayout* outer);
    void build_toolbar(QBoxLayout* outer);

    const PlanState& state_;
    RowRegistry<ShoppingRow> rows_;
    kit::RowPalette colors_;  // of the last rebuild or recolouring
    double font_scale_ = 1.0;  // of the last rebuild
    std::unique_ptr<ListBody> body_;
};

}  // namespace proviantor
