#pragma once
// The plain rows of the eat-first list: the food's name, its stock, the entry of its best-before
// date, how long the stock lasts, the latest start and the state word in colour; and the line of
// column captions above them.

#include "best_before.h"
#include "plan_state.h"
#include "row_palette.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QWidget;

namespace proviantor {

class RowFrame;
class RowEntry;

struct BestBeforeRow {
    std::string id;
    RowFrame* row = nullptr;
    QLabel* name_lbl = nullptr;
    QLabel* stock_lbl = nullptr;
    RowEntry* entry = nullptr;  // the best-before date
    QLabel* days_lbl = nullptr;
    QLabel* start_lbl = nullptr;
    QLabel* state_lbl = nullptr;
};

// The texts that a row shows.
QString best_before_stock_text(const PlanState& state, const FoodItem& item);  // "5 kg"
QString best_before_date_text(const FoodPlan& plan);                           // "30.06.2027" or empty
QString lasting_text(const FoodPlan& plan);  // "reicht für 87.5 Tage", "kein Verbrauch"
QString start_text(const FoodPlan& plan);    // "anfangen bis 03.04.2027" or empty
QString urgency_text(const FoodPlan& plan);  // the state word or empty

// The colour of a state word, legible on the row colour: BAD, WARN or GOOD, made darker or
// lighter where the row colour needs it.
QColor urgency_color(Urgency urgency, const kit::RowPalette& colors);

std::unique_ptr<BestBeforeRow> build_best_before_row(QWidget* parent, const PlanState& state, const FoodPlan& plan,
                                                     const kit::RowPalette& colors,
                                                     const std::function<void(const QString&)>& commit);
// Keeps the row state that must outlive the row's widgets: the id.
inline void keep_row_state(BestBeforeRow& blank, const BestBeforeRow& row) { blank.id = row.id; }

// Every text of the row but the date entry's, from the plan.
void show_plan_in_row(BestBeforeRow& row, const FoodPlan& plan, const kit::RowPalette& colors);

// The captions above the columns, in the rows' widths.
QWidget* build_caption_row(QWidget* parent, double font_scale, const kit::RowPalette& colors);

}  // namespace proviantor
