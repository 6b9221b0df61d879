#pragma once
// The list of calorie values in the settings dialog: every food under its category, with a field
// for its kcal per 100 base units and a button "↺" that returns to the built-in value. The rows are
// drawn in the row palette and the row font of the moment the list is built, with the values of
// that moment; the list reads the state and reports what the user did, the app stores it.

#include "kit/frame.h"
#include "kit/row_palette.h"
#include "model/catalogue.h"
#include "model/number.h"
#include "model/plan_state.h"
#include "views/food_list_model.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace proviantor {

namespace kit {
class ListTable;
}

// The value that a calorie field's text stands for: a real above 0, else the whole 0; nothing when
// the number is over the calorie bound (the entry is refused).
std::optional<Num> kcal_entry_value(const QString& text);

// Every food by category; a field shows the food's value as it was when the list was built.
class KcalListModel : public FoodListModel {
    Q_OBJECT
public:
    KcalListModel(const PlanState& state, QObject* parent);
    void rebuild();

protected:
    QVariant food_data(const FoodItem& item, int row, kit::CellKind kind, int role) const override;
    QString drawn_field_text(const FoodItem& item, int row, kit::CellKind kind) const override;
    QString row_summary(const FoodItem& item, int row) const override;

private:
    std::unordered_map<std::string, QString> built_values_;
};

class KcalList : public kit::Frame {
    Q_OBJECT
public:
    KcalList(QWidget* parent, const PlanState& state);

    // Builds the list anew from the state, in the palette of the kit's effective appearance and
    // the row font of the stored font scale.
    void rebuild();

    KcalListModel& rows() { return *model_; }
    kit::ListTable* table() const { return table_; }
    const kit::RowPalette& row_palette() const;

signals:
    // A row's field applied a changed text; `value` is already the value to store.
    void committed(const std::string& item_id, proviantor::Num value);
    // A row's reset button was pressed; its field already shows the built-in value.
    void reset_requested(const std::string& item_id);
    // A row's field held a value over the calorie bound; it already shows the stored value again.
    void refused();

private:
    void commit(const std::string& item_id, const QString& text);
    void reset(const std::string& item_id);

    const PlanState& state_;
    KcalListModel* model_;
    kit::ListTable* table_;
};

}  // namespace proviantor
