#pragma once
// The tab "Haltbarkeit": which stored foods to eat first so that nothing passes its best-before
// date. A summary card, the forecast chart and the list of every food with stock, most urgent
// first, with its best-before date (or its packs) to type in. The tab draws from the state and
// reports what the user does; the app stores, saves and asks the tab to update.

#include "model/plan_state.h"
#include "views/best_before_list_model.h"

#include <QWidget>

#include <optional>
#include <string>
#include <unordered_set>

class QBoxLayout;
class QVBoxLayout;

namespace proviantor {

namespace kit {
class Button;
class Label;
class ListTable;
}  // namespace kit

class CoverageChart;
class SummaryFold;

class BestBeforeTab : public QWidget {
    Q_OBJECT
public:
    BestBeforeTab(const PlanState& state, QWidget* parent);

    // Draws the whole tab anew from the state; while the tab is hidden it only notes that it has
    // to, and draws when it is next shown.
    void refresh();
    // After a food's dates were stored: its rows, the summary and the chart at once; the list is
    // sorted anew right after (the focus stays with the food).
    void redraw_food(const std::string& item_id);
    // The food's fields show the stored dates and amounts again.
    void show_stored_date(const std::string& item_id);
    // Shows the food's packs and makes its row the current one, with the keyboard focus.
    void show_food(const std::string& item_id);

    BestBeforeListModel& rows() { return *model_; }

    kit::Button* print_button = nullptr;
    kit::Button* calendar_button = nullptr;
    kit::Label* urgent_lbl = nullptr;    // the three most urgent foods
    kit::Label* expiring_lbl = nullptr;  // what expires within three months, or the household hint
    kit::Label* intro_lbl = nullptr;
    // Where the explanation and the cards would leave the list too few rows in view, they fold
    // away and the list comes first, its buttons below it; this button shows them again.
    kit::Button* history_button = nullptr;
    SummaryFold* summary_fold = nullptr;
    CoverageChart* chart = nullptr;
    kit::ListTable* list = nullptr;

signals:
    // The date of a food's whole stock.
    void date_committed(const std::string& item_id, const QString& text);
    // A pack's amount or date, or the date of the stock without one (`part`: the pack's number in
    // date order, or BestBeforeListModel::UNDATED).
    void pack_amount_committed(const std::string& item_id, int part, const QString& text);
    void pack_date_committed(const std::string& item_id, int part, const QString& text);
    void pack_remove_requested(const std::string& item_id, int part);
    void print_requested();
    void calendar_requested();
    void household_requested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* build_toolbar(QWidget* parent);
    QWidget* build_summary_card(QWidget* parent);
    QWidget* build_chart_card(QWidget* parent);
    // The page's parts from the top: the list first where the cards are folded.
    void arrange(bool list_first);
    void render();
    // `expiring`: the food days that expire within three months.
    void render_summary(const std::vector<FoodPlan>& plan, std::optional<double> expiring);
    void toggle_packs(const std::string& item_id);
    // Shows the list anew once the events of this moment are handled: a commit that a click into
    // another field caused is over before the list changes under that field.
    void render_soon();

    const PlanState& state_;
    BestBeforeListModel* model_;
    std::unordered_set<std::string> open_;  // the foods whose packs are shown
    bool stale_ = true;
    bool render_pending_ = false;
    QVBoxLayout* page_layout_ = nullptr;
    QWidget* toolbar_ = nullptr;
    QWidget* intro_holder_ = nullptr;
    QWidget* summary_holder_ = nullptr;
    QWidget* chart_holder_ = nullptr;
    QWidget* list_frame_ = nullptr;
};

}  // namespace proviantor
