#pragma once
// The stock and shopping lists and the user's own foods: each operation stores into the state,
// saves, then asks the list views to update; what the other tabs must follow is reported by the
// signals.

#include "model/listing.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

namespace proviantor {

enum class Bound;  // bounds.h

namespace kit {
class Dialogs;
struct RowPalette;
}  // namespace kit

class ChipRow;
class FoodListModel;
struct FoodItem;
class PlanState;
class Refusal;
class ShoppingTab;
class PlanChanges;
class StockTab;
struct FoodItem;
struct NewFoodInput;

class ListsController : public QObject {
    Q_OBJECT
public:
    // Builds the stock list into `stock_page` and the shopping list into `shopping_page` (each an
    // empty container with a zero-margin QVBoxLayout). `window` is the parent of the dialogs.
    ListsController(PlanState& state, QWidget* window, kit::Dialogs& dialogs, PlanChanges& changes,
                    Refusal& refusal, QWidget* stock_page, QWidget* shopping_page, QObject* parent);

    StockTab* stock_tab() const { return stock_tab_; }
    ShoppingTab* shopping_tab() const { return shopping_tab_; }

    void render_stock_list();
    void render_shopping_list();
    void set_stock(const std::string& item_id, double base_val);
    void toggle_unit(const std::string& item_id);
    void redraw_stock_row(const std::string& item_id);
    void set_weeks(const QString& w);
    void update_shopping_hints();
    // False when the change gave way to another program's.
    bool toggle_selected(const std::string& item_id, bool val);
    void set_shop_qty(const std::string& item_id, double base_val);
    void update_shopping_row_display(const std::string& item_id, bool keep_qty_if_set = false);
    void sync_select_all_checkbox();
    void on_select_all_toggled();
    void open_add_item_dialog();
    void delete_custom_item(const std::string& item_id);
    void recolor_all_rows(const kit::RowPalette& palette);
    // The shopping list narrowed to one category, as if its chip was clicked.
    void show_shopping_category(CategoryChoice cat);

signals:
    // A food's stock changed (the lists show it): the gauges and the eat-first plan follow.
    void stock_changed(const std::string& item_id);
    // A food's unit changed (the lists show it): "Haltbarkeit" follows.
    void unit_changed(const std::string& item_id);
    // An own food was added or deleted: everything shown follows.
    void foods_changed();
    // An own food was deleted: the notice offers to undo it (`what` says what was done).
    void destructive_done(const QString& what);

private:
    void build_filter_chips(ChipRow* chips, CategoryChoice& var, void (ListsController::*refresh_cb)());
    void select_chip(ChipRow* chips, CategoryChoice& var, CategoryChoice cat, void (ListsController::*refresh_cb)());
    // The base amount that a list field's text asks for; nothing when it is refused (over the bound),
    // and then the field shows `shown_if_refused` and the user hears the bound.
    using RefusedFieldText = QString (*)(const PlanState&, const FoodItem&);
    std::optional<double> accepted_amount(FoodListModel& rows, const std::string& item_id, const QString& text,
                                           RefusedFieldText shown_if_refused);
    void commit_stock_entry(const std::string& item_id, const QString& text);
    void commit_shop_amount(const std::string& item_id, const QString& text);
    void on_tick_clicked(const std::string& item_id);
    // `toggle_selected` without saving and `update_shopping_row_display` for a food already
    // looked up, for the operations that walk every shown row.
    void select_item(const FoodItem& item, bool val);
    void update_shopping_row(const FoodItem& item, bool keep_qty_if_set);
    void color_period_buttons();
    bool add_own_food(const NewFoodInput& input);
    std::string new_custom_id() const;

    PlanState& state_;
    QWidget* window_;
    kit::Dialogs& dialogs_;
    PlanChanges& changes_;
    Refusal& refusal_;
    CategoryChoice stock_category_;
    CategoryChoice shopping_category_;
    StockTab* stock_tab_ = nullptr;
    ShoppingTab* shopping_tab_ = nullptr;
};

}  // namespace proviantor
