#pragma once
// The tab "Haltbarkeit": which stored foods to eat first so that nothing passes its best-before
// date. A summary card, the forecast chart and the list of every food with stock, most urgent
// first, with its best-before date to type in. The tab draws from the state and reports what the
// user does; the app stores, saves and asks the tab to update.

#include "best_before_list_model.h"
#include "plan_state.h"

#include <QWidget>

#include <string>

class QBoxLayout;

namespace proviantor {

namespace kit {
class Button;
class Label;
class ListTable;
}  // namespace kit

class CoverageChart;

class BestBeforeTab : public QWidget {
    Q_OBJECT
public:
    BestBeforeTab(const PlanState& state, QWidget* parent);

    // Draws the whole tab anew from the state; while the tab is hidden it only notes that it has
    // to, and draws when it is next shown.
    void refresh();
    // After a date was stored: the food's row (not its place in the list), the summary and the chart.
    void redraw_food(const std::string& item_id);
    // The date field shows the stored date again.
    void show_stored_date(const std::string& item_id);

    BestBeforeListModel& rows() { return *model_; }

    kit::Button* print_button = nullptr;
    kit::Label* urgent_lbl = nullptr;    // the three most urgent foods
    kit::Label* expiring_lbl = nullptr;  // what expires within three months, or the household hint
    CoverageChart* chart = nullptr;
    kit::ListTable* list = nullptr;

signals:
    void date_committed(const std::string& item_id, const QString& text);
    void print_requested();
    void household_requested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build_toolbar(QBoxLayout* outer);
    QWidget* build_summary_card(QWidget* parent);
    QWidget* build_chart_card(QWidget* parent);
    void render();
    void render_summary(const std::vector<FoodPlan>& plan);

    const PlanState& state_;
    BestBeforeListModel* model_;
    bool stale_ = true;
};

}  // namespace proviantor
