#pragma once
// The tab "Übersicht": how many days the stored food (by calories) and the stored drinking
// water last the household, each as a figure, a bar and a note, plus one small bar per category;
// below them the card for a power cut and the card of the food groups against the checklist. Above them, while there is something to remind of, the bar
// of the best-before reminders.

#include "model/plan_state.h"
#include "views/overview_parts.h"

#include <QWidget>

#include <string_view>
#include <utility>
#include <vector>

namespace proviantor {

namespace kit {
class Card;
class Label;
class ProgressBar;
}  // namespace kit

class BalanceCard;
class PowerCutCard;
class ReminderBar;

class OverviewTab : public QWidget {
    Q_OBJECT
public:
    OverviewTab(const PlanState& state, QWidget* parent);

    void render_gauge();
    void render_water_gauge();
    // The power-cut card reads the stock, calorie values, household and water: it is redrawn with
    // the food gauge.
    void render_power_gauge();
    // The card of the food groups reads the stock and the household: it is redrawn with the food gauge.
    void render_balance();
    // Gives the bars their screen size again after the global widget scaling changed.
    void resync_fixed_size_graphics();

    // The kit size that the kit's scaling turns into `screen_px` on screen.
    static int px_at_scale(double screen_px, double font_scale);

    kit::Label* gauge_days_lbl = nullptr;
    kit::ProgressBar* gauge_bar = nullptr;
    kit::Label* gauge_note_lbl = nullptr;
    kit::Label* expired_lbl = nullptr;  // how much of the stored food is past its date, when some is
    QWidget* catbars_frame = nullptr;
    kit::Label* water_days_lbl = nullptr;
    kit::ProgressBar* water_bar = nullptr;
    kit::Label* water_note_lbl = nullptr;
    PowerCutCard* power_card = nullptr;
    BalanceCard* balance_card = nullptr;
    ReminderBar* reminder_bar = nullptr;

    static constexpr double FOOD_SCALE_DAYS = 90;
    static constexpr double WATER_SCALE_DAYS = 60;
    static constexpr int WRAP_ALLOWANCE = 32;

signals:
    // A note was clicked: the user wants to set up the household.
    void household_requested();
    // The link of the food groups' card: the shopping list narrowed to this category.
    void shopping_requested(std::string_view category);

private:
    int px(double screen_px) const { return px_at_scale(screen_px, state_.font_scale()); }
    kit::Card* build_card(const QString& title);
    // The height and corner radius that keep a main bar at its screen size.
    void size_main_bar(kit::ProgressBar* bar) const;
    GaugeLine build_gauge_card(kit::Card*& card, const QString& title, const QString& description,
                               palette::Signal fill);
    kit::Label* add_gauge_note(kit::Card* card);
    void build_food_card();
    void build_water_card();
    void build_power_card();
    void build_balance_card();
    void size_balance_bars();
    // One small bar per category with stock: its name, bar and days.
    struct CategoryLine {
        QString name;
        kit::ProgressBar* bar;
        kit::Label* days_lbl;
    };
    void render_category_lines(const std::vector<std::pair<std::string_view, double>>& kcal_by_category, double need);
    void clear_category_lines();
    CategoryLine add_category_line(const QString& name);
    static void show_category_days(const CategoryLine& line, double days);
    // What a screen reader says before the figure of a main bar.
    QString gauge_prefix(const kit::ProgressBar* bar) const;
    // Keeps the label wrapping `allowance` pixels short of the container's width on screen.
    void wrap_within(kit::Label* label, QWidget* container, int allowance = WRAP_ALLOWANCE);

    const PlanState& state_;
    QWidget* content_ = nullptr;
    kit::Card* food_card_ = nullptr;
    kit::Card* water_card_ = nullptr;
    std::vector<CategoryLine> category_lines_;  // as shown, in category order
};

}  // namespace proviantor
