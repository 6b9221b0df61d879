#pragma once
// The tab "Haushalt einstellen": one row per age group with a person type chosen from a combo
// box, its count with "–" and "+", and summary lines of the whole household.

#include "model/catalogue.h"
#include "model/plan_state.h"

#include <QWidget>

#include <string>
#include <vector>

namespace proviantor {

namespace kit {
class ComboBox;
class Label;
class Button;
}  // namespace kit

class HouseholdTab : public QWidget {
    Q_OBJECT
public:
    HouseholdTab(const PlanState& state, QWidget* parent);

    struct GroupRow {
        QString group;
        kit::ComboBox* combo = nullptr;  // its current text is the chosen option
        kit::Label* count_lbl = nullptr;
        std::vector<const PersonType*> members;
        kit::Label* summary_lbl = nullptr;
        kit::Button* minus_btn = nullptr;
        kit::Button* plus_btn = nullptr;
    };

    // The id of the person type chosen in the group's row; the group's first member when the
    // chosen text names none.
    std::string current_member_id(const QString& group) const;
    // Shows the stored count of the chosen type in every row.
    void show_counts();
    void set_count_label(const QString& group, double count);
    void refresh_group_summaries();

    std::vector<GroupRow> group_widgets;  // in the order of GROUPS
    kit::Label* household_summary_lbl = nullptr;

signals:
    void step_requested(const QString& group, int step);

private:
    void build_group_row(QWidget* card, const GroupRow& prototype);
    void on_group_combo_change(const QString& group);
    const GroupRow* row(const QString& group) const;

    const PlanState& state_;
};

// "Kind (7–9 Jahre)", as the combo boxes offer a person type.
QString option_text(const PersonType& type);

}  // namespace proviantor
