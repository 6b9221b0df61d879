#pragma once
// The list of calorie values in the settings dialog: every food under its category, with an entry
// for its kcal per 100 base units and a button that returns to the built-in value. Its rows are
// plain widgets in the row palette and row font of the moment the list is built; the list reads
// the state and reports what the user did, the app stores it.

#include "catalogue.h"
#include "frame.h"
#include "number.h"
#include "plan_state.h"
#include "row_palette.h"

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;

namespace proviantor {

namespace kit {
class LazyList;
class PseudoButton;
}  // namespace kit

// The value that a calorie entry's text stands for: a real above 0, else the whole 0; nothing when
// the number is over the calorie bound (the entry is refused).
std::optional<Num> kcal_entry_value(const QString& text);

class KcalList : public kit::Frame {
    Q_OBJECT
public:
    // A food's row; the widgets are empty while the row is not made (see `LazyList`).
    struct Row {
        FoodItem item;
        QLabel* name;
        QLineEdit* entry;
        kit::PseudoButton* reset;
    };

    KcalList(QWidget* parent, const PlanState& state);

    // Destroys every row and builds the list anew from the state, in the palette of the kit's
    // effective appearance and the row font of the stored font scale. Rows are made as they come
    // into view; each keeps these looks and the values of this moment.
    void rebuild();

    // Every row with its widgets (made now where they are not).
    const std::vector<Row>& rows();
    const kit::RowPalette& row_palette() const { return palette_; }

signals:
    // A row's entry applied its text (Return or focus loss); `value` is already the value to store.
    void committed(const std::string& item_id, proviantor::Num value);
    // A row's reset button was pressed; its entry already shows the built-in value.
    void reset_requested(const std::string& item_id);
    // A row's entry held a value over the calorie bound; it already shows the stored value again.
    void refused();

private:
    void add_category_label(const QString& name, double font_scale);
    QWidget* make_row(std::size_t index);
    void drop_row(std::size_t index);
    void commit(const FoodItem& item, QLineEdit* entry);
    void reset(const FoodItem& item, QLineEdit* entry);

    const PlanState& state_;
    kit::RowPalette palette_;
    kit::LazyList* body_ = nullptr;  // everything of one build; replaced whole by the next
    double font_scale_ = 1.0;        // of the last build
    std::vector<Row> rows_;
    std::vector<std::size_t> row_entries_;             // each row's entry in the lazy list
    std::vector<QString> kept_texts_;  // a row's entry text while it is not made
};

}  // namespace proviantor
