#pragma once
// The row records of the stock and shopping lists, their builders and their recolouring, and the
// registry that maps a food id to the row currently shown for it, in list order.

#include "catalogue.h"
#include "plan_state.h"
#include "position_index.h"
#include "lazy_list.h"
#include "row_palette.h"
#include "row_widgets.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFrame;
class QLabel;

namespace proviantor {

namespace kit {
class PseudoButton;
class PseudoCheckBox;
}  // namespace kit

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

// A row in these colours and in the row font at this font scale (the state's at the rebuild).
std::unique_ptr<StockRow> build_stock_row(QWidget* parent, const PlanState& state, const FoodItem& item,
                                          const kit::RowPalette& colors, const RowActions& actions, double scale);
std::unique_ptr<ShoppingRow> build_shopping_row(QWidget* parent, const PlanState& state, const FoodItem& item,
                                                const kit::RowPalette& colors, const RowActions& actions,
                                                double scale);

void recolor_row(StockRow& row, const kit::RowPalette& colors);
void recolor_row(ShoppingRow& row, const kit::RowPalette& colors);

// Keeps the row state that must outlive the row's widgets: the id and, in a shopping row, the tick.
inline void keep_row_state(StockRow& blank, const StockRow& row) { blank.id = row.id; }
inline void keep_row_state(ShoppingRow& blank, const ShoppingRow& row) {
    blank.id = row.id;
    blank.checked = row.checked;
}

// The rows of every shown food by food id, in list order. The registry refers to the foods
// without a copy: to the built-in ones and to the user's own foods of the state at the rebuild,
// which it keeps alive until the next rebuild. Each shown food has its record from
// the rebuild on; its widgets are made when the row comes into view in the lazy list, or when
// `find` asks for them, and may be thrown away again when the row lies far from the view. While
// they do not exist the record's widget pointers are empty and the registry keeps the text of
// the amount entry, so a row made again shows what it showed before. A second row for the same
// id takes the first one's place in the order.
template <class Row>
class RowRegistry {
public:
    // Makes the widgets of one food's row in `parent`; the record holds the state to keep.
    using Build = std::function<std::unique_ptr<Row>(QWidget* parent, const FoodItem& item, const Row& record)>;

    void clear() {
        // The records of the last rebuild stay in memory until the next one, so that a record
        // of the new list never takes the place of an old one.
        retired_ = std::move(slots_);
        retired_foods_ = std::move(foods_);
        slots_.clear();
        order_.clear();
        by_id_.clear();
        list_ = nullptr;
    }
    // Room for this many rows of the rebuild.
    void reserve(std::size_t rows) {
        slots_.reserve(rows);
        order_.reserve(rows);
        by_id_.reserve(rows, id_at());
    }
    // Starts a rebuild into `list`, whose lazy rows are keyed by registry position; `own_foods`
    // are the user's foods that the rows of this rebuild refer to.
    void start(kit::LazyList* list, Build build, std::shared_ptr<const std::vector<FoodItem>> own_foods) {
        clear();
        list_ = list;
        build_ = std::move(build);
        foods_ = std::move(own_foods);
    }
    // A shown food, built in or one of the own foods given to `start`; its row is made in the
    // list when it comes into view.
    void add(const FoodItem& item, Row record) {
        const std::size_t position = slots_.size();
        slots_.push_back(Slot{&item, std::move(record), std::nullopt, list_->entry_count()});
        const std::size_t replaced = by_id_.put(position, id_at());
        if (replaced == PositionIndex::npos) order_.push_back(position);
        else *std::find(order_.begin(), order_.end(), replaced) = position;
        list_->add_lazy(position);
    }

    // The row of a shown food with its widgets (made now if need be), as if every shown food had
    // its row; nothing when the food is not shown.
    Row* find(const std::string& id) {
        const std::size_t position = by_id_.find(id, id_at());
        if (position == PositionIndex::npos) return nullptr;
        list_->make(slots_[position].entry);
        return &slots_[position].row;
    }
    // The record of a shown food, whose widgets may not exist.
    Row* record(const std::string& id) {
        const std::size_t position = by_id_.find(id, id_at());
        return position == PositionIndex::npos ? nullptr : &slots_[position].row;
    }
    // The food of a shown row.
    const FoodItem* item(const std::string& id) const {
        const std::size_t position = by_id_.find(id, id_at());
        return position == PositionIndex::npos ? nullptr : slots_[position].item;
    }
    // Every shown row with its widgets, in list order.
    std::vector<Row*> in_order() {
        std::vector<Row*> rows;
        for (std::size_t position : order_) {
            list_->make(slots_[position].entry);
            rows.push_back(&slots_[position].row);
        }
        return rows;
    }
    // The ids of every shown row in list order, without making widgets.
    std::vector<std::string> ids() const {
        std::vector<std::string> ids;
        ids.reserve(order_.size());
        for (std::size_t position : order_) ids.push_back(slots_[position].item->id);
        return ids;
    }
    // Calls `visit` with every shown record in list order, without making widgets.
    template <class Visit>
    void for_each_record(Visit visit) {
        for (std::size_t position : order_) visit(slots_[position].row);
    }
    bool empty() const { return order_.empty(); }
    std::size_t size() const { return order_.size(); }

    // Sets the text of a row's amount entry, or what it shows once made.
    void set_entry_text(const std::string& id, const QString& text) {
        const std::size_t position = by_id_.find(id, id_at());
        if (position == PositionIndex::npos) return;
        Slot& slot = slots_[position];
        if (slot.row.entry) slot.row.entry->setText(text);
        else slot.entry_text = text;
    }

    // For the lazy list: makes or forgets the widgets of the row at this position.
    QWidget* make(std::size_t position) {
        Slot& slot = slots_[position];
        std::unique_ptr<Row> built = build_(list_, *slot.item, slot.row);
        if (slot.entry_text) built->entry->setText(*slot.entry_text);
        slot.entry_text.reset();
        slot.row = std::move(*built);
        return slot.row.row;
    }
    void drop(std::size_t position) {
        Slot& slot = slots_[position];
        slot.entry_text = slot.row.entry->text();
        Row blank;
        keep_row_state(blank, slot.row);
        slot.row = std::move(blank);
    }

private:
    struct Slot {
        const FoodItem* item;
        Row row;
        std::optional<QString> entry_text;  // while the widgets do not exist
        std::size_t entry;                  // in the lazy list
    };
    std::vector<Slot> slots_;           // one per row of the list
    std::vector<Slot> retired_;         // those of the rebuild before
    std::shared_ptr<const std::vector<FoodItem>> foods_, retired_foods_;  // the own foods they show
    std::vector<std::size_t> order_;    // one per id, in list order
    PositionIndex by_id_;               // the position of each id's row
    auto id_at() const {
        return [this](std::size_t position) -> std::string_view { return slots_[position].item->id; };
    }
    kit::LazyList* list_ = nullptr;
    Build build_;
};

}  // namespace proviantor
