// The stock and shopping lists and the user's own foods. Each operation stores into the state,
// commits it through `changes_` (saved, and a step of the undo history), then asks the views
// concerned to update - unless the change gave way to another program's, which the views show.

#include "app/lists_controller.h"

#include "app/refusal.h"
#include "app/plan_changes.h"
#include "app/step_names.h"
#include "kit/check_box.h"
#include "kit/dialogs.h"
#include "kit/gentle_scrollable_frame.h"
#include "kit/page_scroll_area.h"
#include "kit/row_palette.h"
#include "kit/theme.h"
#include "model/best_before.h"
#include "model/bounds.h"
#include "model/calculations.h"
#include "model/environment.h"
#include "model/listing.h"
#include "model/number_text.h"
#include "model/plan_state.h"
#include "model/units.h"
#include "views/chip_row.h"
#include "views/list_texts.h"
#include "views/new_food_dialog.h"
#include "views/shopping_tab.h"
#include "views/stock_tab.h"

#include <QFontMetrics>
#include <QMainWindow>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace proviantor {

namespace {

// Shared by both tabs so that search and category narrow the stock and shopping lists in the same
// way. The search text is passed on as a std::string.
ShownFoods filtered(const PlanState& state, const QString& search, CategoryChoice cat) {
    const std::string term = search.toStdString();
    return shown_foods(state, term, cat);
}

}  // namespace

// --- building the two tabs ---

ListsController::ListsController(PlanState& state, QWidget* window, kit::Dialogs& dialogs,
                                 PlanChanges& changes, Refusal& refusal, QWidget* stock_page,
                                 QWidget* shopping_page, QObject* parent)
    : QObject(parent), state_(state), window_(window), dialogs_(dialogs), changes_(changes), refusal_(refusal) {
    // The stock list's toolbar, chips and list scroll as one page where the window is too low for
    // them and a list area of three rows.
    auto* page = new QWidget;
    // The page layout has no margins of its own, so the scroll area's content lines up with the
    // tab page's edges.
    auto* page_layout = new QVBoxLayout(page);
    page_layout->setContentsMargins(0, 0, 0, 0);
    // The stock tab is parented to `page`, which sits inside the scroll area, so the tab's content
    // scrolls as one. The shopping tab below goes straight into its page.
    stock_page->layout()->addWidget(new kit::PageScrollArea(page, stock_page));
    stock_tab_ = new StockTab(state_, stock_category_, page);
    // Every signal of the stock tab leads to the operation that stores and commits it. Typing in
    // the search field redraws the whole list.
    connect(stock_tab_, &StockTab::search_changed, this, &ListsController::render_stock_list);
    connect(stock_tab_, &StockTab::add_requested, this, &ListsController::open_add_item_dialog);
    connect(stock_tab_, &StockTab::stock_committed, this, &ListsController::commit_stock_entry);
    connect(stock_tab_, &StockTab::unit_clicked, this, &ListsController::toggle_unit);
    connect(stock_tab_, &StockTab::delete_clicked, this, &ListsController::delete_custom_item);
    // The chip row is bound to `stock_category_` itself, so a click changes that member and
    // redraws the stock list.
    build_filter_chips(stock_tab_->chip_row, stock_category_, &ListsController::render_stock_list);

    shopping_tab_ = new ShoppingTab(state_, shopping_category_, shopping_page);
    connect(shopping_tab_, &ShoppingTab::search_changed, this, &ListsController::render_shopping_list);
    connect(shopping_tab_, &ShoppingTab::add_requested, this, &ListsController::open_add_item_dialog);
    // A preset week button sends a number. It is turned into text so that it passes through the
    // same reading and bound check as typed text.
    connect(shopping_tab_, &ShoppingTab::week_clicked, this, [this](int weeks) { set_weeks(QString::number(weeks)); });
    connect(shopping_tab_, &ShoppingTab::weeks_committed, this, &ListsController::set_weeks);
    connect(shopping_tab_, &ShoppingTab::select_all_toggled, this, &ListsController::on_select_all_toggled);
    connect(shopping_tab_, &ShoppingTab::tick_clicked, this, &ListsController::on_tick_clicked);
    connect(shopping_tab_, &ShoppingTab::amount_committed, this, &ListsController::commit_shop_amount);
    // Both tabs send unit clicks to the same `toggle_unit`, because a food has a single unit
    // setting.
    connect(shopping_tab_, &ShoppingTab::unit_clicked, this, &ListsController::toggle_unit);
    connect(shopping_tab_, &ShoppingTab::delete_clicked, this, &ListsController::delete_custom_item);
    build_filter_chips(shopping_tab_->chip_row, shopping_category_, &ListsController::render_shopping_list);
}

// --- category chips ---

void ListsController::build_filter_chips(ChipRow* chips, CategoryChoice& var,
                                          void (ListsController::*refresh_cb)()) {
    // `var` is captured by reference and names a member of this controller. It stays valid because
    // the connection ends when `this` is destroyed.
    connect(chips, &ChipRow::chip_clicked, this,
            [this, chips, &var, refresh_cb](CategoryChoice cat) { select_chip(chips, var, cat, refresh_cb); });
}

// Takes the same path as a click on the chip, so the chip's look and the list cannot disagree.
void ListsController::show_shopping_category(CategoryChoice cat) {
    select_chip(shopping_tab_->chip_row, shopping_category_, cat, &ListsController::render_shopping_list);
}

void ListsController::select_chip(ChipRow* chips, CategoryChoice& var, CategoryChoice cat,
                                   void (ListsController::*refresh_cb)()) {
    // Order: store the choice, mark the chip, then redraw the list through the member pointer,
    // which reads the new choice.
    var = cat;
    chips->set_active(var);
    (this->*refresh_cb)();  // also when the chip was already active
}

// --- stock tab ---

void ListsController::render_stock_list() {
    // Nothing is drawn while the stock tab does not exist.
    if (!stock_tab_) return;
    stock_tab_->render_list(filtered(state_, stock_tab_->search_text(), stock_category_), kit::current_row_palette());
}

std::optional<double> ListsController::accepted_amount(FoodListModel& rows, const std::string& item_id,
                                                        const QString& text, RefusedFieldText shown_if_refused) {
    // Gives nothing while a refusal is active, and nothing for an unknown food. In these two cases
    // the field text is left alone; only the bound case below resets it and reports.
    if (refusal_.active()) return std::nullopt;
    const auto item = get_item(state_, item_id);
    if (!item) return std::nullopt;
    // The text is read as a decimal in the food's display unit and converted to the base amount
    // that the state stores.
    const double base = from_display(state_, *item, parse_decimal_entry(text.toStdString()));
    // This checks the same typed value that `set_stock` and `set_shop_qty` check again, so an
    // amount accepted here passes there too.
    if (!within_bound(typed_amount(base).value, Bound::Amount)) {
        rows.set_field_text(item_id, shown_if_refused(state_, *item));
        refusal_.over_bound(Bound::Amount, item_display_unit(state_, *item));
        return std::nullopt;
    }
    return base;
}

void ListsController::commit_stock_entry(const std::string& item_id, const QString& text) {
    // Refused: the field shows the stored amount again.
    if (const auto base = accepted_amount(stock_tab_->rows(), item_id, text, &stock_text)) set_stock(item_id, *base);
}

// Public, so the bound is checked here as well. A call with an unknown id still stores the amount
// under that id, and the step is then named with the raw id.
void ListsController::set_stock(const std::string& item_id, double base_val) {
    const Num amount = typed_amount(base_val);
    if (!within_bound(amount.value, Bound::Amount)) return;
    const auto item = get_item(state_, item_id);
    QString step = QStringLiteral("Vorrat ") + QString::fromStdString(item_id);
    // What the household ate comes from the earliest packs.
    if (item) {
        // `before` must be read before `state_.set_stock` overwrites it, because taking from the
        // packs needs both the old and the new amount.
        const double before = item_stock(state_, *item).value;
        take_from_earliest_packs(state_, *item, before, amount.value);
        // The step text shows both amounts in the food's display unit, not in the base unit.
        step = value_step(QStringLiteral("Vorrat"), *item, amount_in_unit(state_, *item, before),
                          amount_in_unit(state_, *item, amount.value));
    }
    state_.set_stock(item_id, amount);
    // If the change gave way, no view is touched and no signal is sent.
    if (!changes_.commit(step)) return;
    emit stock_changed(item_id);
    // Passing false lets an automatic shopping amount follow the new stock at once; a manual
    // amount is just shown again.
    update_shopping_row_display(item_id, false);
    // The stock row keeps the text as typed until it is drawn again; its dates and state follow.
    if (stock_tab_) stock_tab_->redraw_dates(item_id);
}

// The same in both lists: the food's unit is one setting.
void ListsController::toggle_unit(const std::string& item_id) {
    const auto item = get_item(state_, item_id);
    if (!item) return;
    const QString before = QString::fromStdString(item_display_unit(state_, *item));
    // `cycle_item_unit` changes the unit in the state and returns the new one, so `before` has to
    // be read first.
    const QString after = QString::fromStdString(cycle_item_unit(state_, *item));
    if (!changes_.commit(value_step(QStringLiteral("Einheit"), *item, before, after))) return;
    redraw_stock_row(item_id);
    update_shopping_row_display(item_id, false);
    // Emitted only after both lists show the new unit.
    emit unit_changed(item_id);
}

void ListsController::redraw_stock_row(const std::string& item_id) {
    if (stock_tab_) stock_tab_->redraw_row(item_id);
}

// --- shopping tab ---

void ListsController::color_period_buttons() { shopping_tab_->color_week_buttons(state_.weeks()); }

void ListsController::set_weeks(const QString& w) {
    if (!shopping_tab_ || refusal_.active()) return;
    // Unreadable, empty and non-finite text read as 0, which gives 1 week like 0 and negatives.
    const double weeks = std::max(std::trunc(parse_decimal_entry(w.toStdString())), 1.0);
    if (!within_bound(weeks, Bound::Weeks)) {
        shopping_tab_->set_weeks_field(weeks_text(state_));  // refused: the stored period again
        refusal_.over_bound(Bound::Weeks);
        return;
    }
    // The text is taken before the store, so that the step names both periods.
    const QString before = weeks_text(state_);
    state_.set_weeks(static_cast<long long>(weeks));
    if (!changes_.commit(QStringLiteral("Zeitraum ") + before + QStringLiteral(" → ") + weeks_text(state_) +
                         QStringLiteral(" Wochen")))
        return;
    // The field shows the stored period, not the typed text; typing 2.9 leaves "2" in the field.
    shopping_tab_->set_weeks_field(weeks_text(state_));
    color_period_buttons();
    // Redraws every shown row. Rows with a manual amount keep it; automatic ones follow the new
    // period.
    update_shopping_hints();
}

void ListsController::update_shopping_hints() {
    if (!shopping_tab_) return;
    shopping_tab_->set_household_line(household_line(state_));
    color_period_buttons();
    // With `true`, a row whose amount the user typed keeps its field text.
    for (const FoodItem* item : shopping_tab_->rows().foods()) update_shopping_row(*item, true);
}

// Unlike `update_shopping_hints`, this rebuilds the rows from the current search and category,
// then puts the weeks field and the select-all box in line with them.
void ListsController::render_shopping_list() {
    if (!shopping_tab_) return;
    shopping_tab_->set_household_line(household_line(state_));
    color_period_buttons();
    shopping_tab_->set_weeks_field(weeks_text(state_));
    shopping_tab_->render_list(filtered(state_, shopping_tab_->search_text(), shopping_category_), kit::current_row_palette());
    sync_select_all_checkbox();
}

void ListsController::sync_select_all_checkbox() {
    if (!shopping_tab_) return;
    const std::vector<const FoodItem*>& shown = shopping_tab_->rows().foods();
    // An empty list leaves the box unticked rather than ticked for "all of none".
    const bool all = !shown.empty() &&
                     std::all_of(shown.begin(), shown.end(), [&](const FoodItem* item) { return state_.selected(item->id); });
    shopping_tab_->show_select_all(all);
}

// Applies only to the rows currently shown, so a search or category narrows what gets ticked. The
// state is changed row by row, then committed as one undo step.
void ListsController::on_select_all_toggled() {
    if (!shopping_tab_) return;
    const bool on = shopping_tab_->select_all_cb->isChecked();
    for (const FoodItem* item : shopping_tab_->rows().foods()) {
        select_item(*item, on);
        update_shopping_row(*item, true);
    }
    // Once for all rows.
    if (!changes_.commit(on ? QStringLiteral("Alles auswählen") : QStringLiteral("Alles abwählen"))) return;
    // The rows are redrawn only after the step stood. If the change gave way, the views show the
    // other program's state instead.
    shopping_tab_->rows().redraw_all();
}

// --- selection and amounts ---

bool ListsController::toggle_selected(const std::string& item_id, bool val) {
    // For an id with no food, only the flag is stored and no amount is suggested.
    const auto item = get_item(state_, item_id);
    if (item) select_item(*item, val);
    else state_.set_selected(item_id, val);
    const QString name = item ? QString::fromStdString(item->name) : QString::fromStdString(item_id);
    if (!changes_.commit(name + (val ? QStringLiteral(" ausgewählt") : QStringLiteral(" abgewählt")))) return false;
    sync_select_all_checkbox();
    return true;
}

void ListsController::select_item(const FoodItem& item, bool val) {
    state_.set_selected(item.id, val);
    // An amount is filled in only when none is stored. Unticking keeps the stored amount, so
    // ticking the row again brings that amount back.
    if (val && !state_.shop_qty(item.id)) state_.set_shop_qty(item.id, suggestion_base(state_, item));
}

void ListsController::on_tick_clicked(const std::string& item_id) {
    // Only rows currently shown can be ticked from a click.
    if (!shopping_tab_ || !shopping_tab_->rows().item(item_id)) return;
    if (toggle_selected(item_id, !state_.selected(item_id))) shopping_tab_->rows().redraw(item_id);
}

void ListsController::commit_shop_amount(const std::string& item_id, const QString& text) {
    // Refused: the field shows what a fresh row would show.
    if (const auto base = accepted_amount(shopping_tab_->rows(), item_id, text, &drawn_amount_text))
        set_shop_qty(item_id, *base);
}

// Marks the food as selected and its amount as manual, so later automatic updates leave this
// amount alone.
void ListsController::set_shop_qty(const std::string& item_id, double base_val) {
    const Num amount = typed_amount(base_val);
    if (!within_bound(amount.value, Bound::Amount)) return;
    QString step = QStringLiteral("Einkaufsmenge ") + QString::fromStdString(item_id);
    if (const auto item = get_item(state_, item_id)) {
        // A food with no stored amount is described as going from 0.
        const QString before = stored_amount_text(state_, *item, state_.shop_qty(item_id).value_or(Num::whole(0)));
        const QString unit = QLatin1Char(' ') + QString::fromStdString(item_display_unit(state_, *item));
        step = value_step(QStringLiteral("Einkaufsmenge"), *item, before + unit,
                          stored_amount_text(state_, *item, amount) + unit);
    }
    state_.set_shop_qty(item_id, amount);
    state_.set_selected(item_id, true);
    state_.set_shop_qty_manual(item_id);
    if (!changes_.commit(step)) return;
    if (shopping_tab_ && shopping_tab_->rows().item(item_id)) {
        shopping_tab_->rows().redraw(item_id);
        sync_select_all_checkbox();
    }
}

// Does nothing for a food that has no row in the shown shopping list.
void ListsController::update_shopping_row_display(const std::string& item_id, bool keep_qty_if_set) {
    if (!shopping_tab_ || !shopping_tab_->rows().item(item_id)) return;
    if (const auto item = get_item(state_, item_id)) update_shopping_row(*item, keep_qty_if_set);
}

void ListsController::update_shopping_row(const FoodItem& item, bool keep_qty_if_set) {
    FoodListModel& rows = shopping_tab_->rows();
    if (!rows.item(item.id)) return;
    rows.redraw(item.id);  // the hint and the unit
    // Three cases. Manual with `keep_qty_if_set`: only the redraw above. Manual with a stored
    // amount: the stored amount is written back into the field. Otherwise the amount is automatic.
    const bool manual = state_.shop_qty_manual(item.id);
    if (keep_qty_if_set && manual) return;
    const auto stored = state_.shop_qty(item.id);
    if (manual && stored) {
        rows.set_field_text(item.id, stored_amount_text(state_, item, *stored));
        return;
    }
    // An automatic amount follows the suggestion; it reaches the file with the next write.
    if (stored) state_.set_shop_qty(item.id, suggestion_base(state_, item));
    // The field shows the suggestion even when nothing is stored, so an unticked row still shows
    // what it would need.
    rows.set_field_text(item.id, QString::fromStdString(fmt_num(suggestion(state_, item).value)));
}

// --- the user's own foods ---

void ListsController::open_add_item_dialog() {
    auto* dialog = new NewFoodDialog(window_, dialogs_);
    // The dialog deletes itself when closed. The lambda uses `dialog` only before it calls
    // `close()`.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &NewFoodDialog::submitted, this, [this, dialog](const NewFoodInput& input) {
        // The food is stored and committed before the dialog closes. `foods_changed` follows only
        // when the commit stood.
        const bool stood = add_own_food(input);
        dialog->close();
        if (stood) emit foods_changed();
    });
    dialog->show();
}

std::string ListsController::new_custom_id() const {
    using namespace std::chrono;
    // Milliseconds since the epoch of `now()`. If "custom_1000" is taken, the loop below moves on
    // to "custom_1001", and so on until an id is free.
    long long ms = duration_cast<milliseconds>(now().time_since_epoch()).count();
    std::unordered_set<std::string> taken;
    // Every known food, built-in and own, counts as taken.
    for (const FoodItem& item : all_items(state_)) taken.insert(item.id);
    // Two foods added within one millisecond still get ids of their own.
    while (taken.count("custom_" + std::to_string(ms))) ++ms;
    return "custom_" + std::to_string(ms);
}

bool ListsController::add_own_food(const NewFoodInput& input) {
    FoodItem item;
    item.id = new_custom_id();
    item.name = input.name;
    item.category = input.category;
    item.unit = input.unit;
    item.kcal100 = input.kcal100;
    item.weekQty = input.weekQty;
    item.isCustom = true;
    item.needsCooking = input.needsCooking;
    // Without cooking, the cooking water is stored as 0, whatever was entered.
    item.cookingWaterMl100 = input.needsCooking ? input.cookingWaterMl100.value : 0.0;
    state_.add_custom_item(item);
    // The result tells the caller whether the food stood or gave way to another program's change.
    return changes_.commit(QStringLiteral("Eigenes Lebensmittel „") + QString::fromStdString(item.name) +
                           QStringLiteral("“ hinzugefügt"));
}

void ListsController::delete_custom_item(const std::string& item_id) {
    // The question names the food; "Nein" is the answer of Return.
    const auto item = get_item(state_, item_id);
    const QString name = item ? QString::fromStdString(item->name) : QString::fromStdString(item_id);
    // Cancelling leaves the state untouched and records no step.
    if (!dialogs_.ask_yes_no(window_, QStringLiteral("Löschen"),
                             QStringLiteral("Das selbst hinzugefügte Lebensmittel „") + name +
                                 QStringLiteral("“ wirklich löschen?"),
                             kit::DefaultAnswer::No))
        return;
    // The name was read before the delete, because the food cannot be looked up afterwards.
    state_.delete_custom_item(item_id);
    if (!changes_.commit(QStringLiteral("Eigenes Lebensmittel „") + name + QStringLiteral("“ gelöscht"))) return;
    emit foods_changed();
    // Sent after `foods_changed`, so the notice appears once every view has dropped the food.
    emit destructive_done(QStringLiteral("„") + name + QStringLiteral("“ gelöscht"));
}

// --- appearance ---

void ListsController::recolor_all_rows(const kit::RowPalette& palette) {
    // Each tab is recoloured only if it exists.
    if (stock_tab_) stock_tab_->recolor(palette);
    if (shopping_tab_) shopping_tab_->recolor(palette);
}

}  // namespace proviantor
