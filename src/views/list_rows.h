#pragma once
// The row records of the stock and shopping lists, their builders and their recolouring, and the
// registry that maps a food id to the row currently shown for it, in list order.

#include "catalogue.h"
#include "plan_state.h"
#include "row_palette.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QFrame;
class QLabel;
class QString;

namespace proviantor {

namespace kit {
class PseudoButton;
class PseudoCheckBox;
}  // namespace kit

class RowFrame;
class RowEntry;

struct StockRow {
    std::string id;
    RowFrame* row = nullptr;
    QLabel* name_lbl = nullptr;
    QLabel* kcal_lbl = nullptr;
    RowEntry* entry = nullptr;
    kit::PseudoButton* unit_btn = nullptr;
    kit::PseudoButton* delete_btn = nullptr;  // the user's own foods only
    QFrame* spacer = nullptr;                 // built-in foods only
};

struct ShoppingRow {
    std::string id;
    RowFrame* row = nullptr;
    kit::PseudoCheckBox* cb = nullptr;
    QLabel* name_lbl = nullptr;
    QLabel* hint_lbl = nullptr;
    RowEntry* entry = nullptr;
    bool checked = false;  // the tick state that the row shows
    kit::PseudoButton* unit_btn = nullptr;
    kit::PseudoButton* delete_btn = nullptr;
    QFrame* spacer = nullptr;
};

// What the row's controls do; each is bound to the row's food.
struct RowActions {
    std::function<void(const QString&)> commit;  // the amount entry commits its text
    std::function<void()> unit;    // the unit button
    std::function<void()> remove;  // the delete button of a user's food
    std::function<void()> tick;    // the check box of a shopping row
};

std::unique_ptr<StockRow> build_stock_row(QWidget* parent, const PlanState& state, const FoodItem& item,
                                          const kit::RowPalette& colors, const RowActions& actions);
std::unique_ptr<ShoppingRow> build_shopping_row(QWidget* parent, const PlanState& state, const FoodItem& item,
                                                const kit::RowPalette& colors, const RowActions& actions);

void recolor_row(StockRow& row, const kit::RowPalette& colors);
void recolor_row(ShoppingRow& row, const kit::RowPalette& colors);

// Rows by food id, in the order they were added. A second row for the same id takes the first
// one's place in the order.
template <class Row>
class RowRegistry {
public:
    void clear() {
        by_id_.clear();
        rows_.clear();
    }
    Row* find(const std::string& id) const {
        auto it = by_id_.find(id);
        return it == by_id_.end() ? nullptr : it->second;
    }
    void add(std::unique_ptr<Row> row) {
        Row* raw = row.get();
        if (Row* old = find(raw->id)) {
            auto slot = std::find_if(rows_.begin(), rows_.end(), [old](const auto& r) { return r.get() == old; });
            *slot = std::move(row);
        } else {
            rows_.push_back(std::move(row));
        }
        by_id_[raw->id] = raw;
    }
    const std::vector<std::unique_ptr<Row>>& in_order() const { return rows_; }
    bool empty() const { return rows_.empty(); }
    std::size_t size() const { return rows_.size(); }

private:
    std::vector<std::unique_ptr<Row>> rows_;
    std::unordered_map<std::string, Row*> by_id_;
};

}  // namespace proviantor
