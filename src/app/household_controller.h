#pragma once
// The overview and the household tab: the gauges that show how long the stock lasts, and the
// household's members, counted with "−" and "+".

#include <QObject>

namespace proviantor {

class HouseholdTab;
class OverviewTab;
class PlanState;
class PlanChanges;

class HouseholdController : public QObject {
    Q_OBJECT
public:
    // Builds the overview into `overview_page` and the household tab into `household_page` (each
    // an empty container with a zero-margin QVBoxLayout).
    HouseholdController(PlanState& state, PlanChanges& changes, QWidget* overview_page,
                        QWidget* household_page, QObject* parent);

    OverviewTab* overview_tab() const { return overview_tab_; }
    HouseholdTab* household_tab() const { return household_tab_; }

    void render_gauge();
    void render_water_gauge();
    void resync_fixed_size_graphics();
    // One more (+1) or one fewer (-1) of the member that the group shows; never below 0.
    void step_group(const QString& group, int step);
    void refresh_household_counts();

signals:
    // The household changed and the overview and the household tab show it: what depends on the
    // household elsewhere follows.
    void household_changed();

private:
    PlanState& state_;
    PlanChanges& changes_;
    OverviewTab* overview_tab_ = nullptr;
    HouseholdTab* household_tab_ = nullptr;
};

}  // namespace proviantor
