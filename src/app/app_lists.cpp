// The stock and shopping lists, the user's own foods and the printed lists. Each operation
// stores into the state, saves through `save()`, then asks the views concerned to update.

#include "proviantor_app.h"

#include "best_before.h"
#include "bounds.h"
#include "calculations.h"
#include "check_box.h"
#include "chip_row.h"
#include "dialogs.h"
#include "document_opener.h"
#include "documents.h"
#include "environment.h"
#include "list_texts.h"
#include "listing.h"
#include "gentle_scrollable_frame.h"
#include "new_food_dialog.h"
#include "number_text.h"
#include "page_scroll_area.h"
#include "print_controller.h"
#include "row_palette.h"
#include "shopping_tab.h"
#include "stock_tab.h"
#include "theme.h"
#include "units.h"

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

// The model takes std::string, so the tab's search text and the active chip's category are
// converted here. The result is what render_list draws.
ShownFoods filtered(const PlanState& state, const QString& search, const QString& cat) {
    const std::string term = search.toStdString();
    const std::string chip = cat.toStdString();
    return shown_foods(state, term, chip);
}

}  // namespace

// --- building the two tabs ---

void ProviantorApp::_build_auswahl_tab(QWidget* parent) {
    // Toolbar, chips and list scroll as one page where the window is too low for them and a list
    // area of three rows.
    auto* page = new QWidget;
    // Zero margins keep the page edge-to-edge inside the scroll area.
    auto* page_layout = new QVBoxLayout(page);
    page_layout->setContentsMargins(0, 0, 0, 0);
    // The parent must already have a layout. The scroll area is added to it, and the stock tab is
    // then built inside the page so that it scrolls with the page.
    parent->layout()->addWidget(new kit::PageScrollArea(page, parent));
    stock_tab = new StockTab(state_, cat_filter_vorraete, page);
    // Each change of the search text draws the stock list again from the filtered foods.
    connect(stock_tab, &StockTab::search_changed, this, &ProviantorApp::render_vorraete_list);
    connect(stock_tab, &StockTab::add_requested, this, &ProviantorApp::open_add_item_dialog);
    // printing_ must exist before this tab is built, because the connection takes its pointer now.
    connect(stock_tab, &StockTab::print_requested, printing_, &PrintController::print_vorraete_list);
    connect(stock_tab, &StockTab::stock_committed, this, &ProviantorApp::_commit_stock_entry);
    connect(stock_tab, &StockTab::date_committed, this, &ProviantorApp::set_best_before);
    connect(stock_tab, &StockTab::packs_requested, this, &ProviantorApp::_open_packs);
    connect(stock_tab, &StockTab::unit_clicked, this, &ProviantorApp::_toggle_unit_vorraete);
    connect(stock_tab, &StockTab::delete_clicked, this, &ProviantorApp::delete_custom_item);
    // The chip row writes the chosen category into cat_filter_vorraete, and the stock list is
    // drawn again.
    _build_filter_chips(stock_tab->chip_row, cat_filter_vorraete, &ProviantorApp::render_vorraete_list);
}

void ProviantorApp::_build_einkauf_tab(QWidget* parent) {
    // Unlike the stock tab, the shopping tab goes straight into the parent, without a
    // PageScrollArea.
    shopping_tab = new ShoppingTab(state_, cat_filter_einkauf, parent);
    connect(shopping_tab, &ShoppingTab::search_changed, this, &ProviantorApp::render_einkauf_list);
    connect(shopping_tab, &ShoppingTab::add_requested, this, &ProviantorApp::open_add_item_dialog);
    connect(shopping_tab, &ShoppingTab::print_requested, printing_, &PrintController::print_list);
    // A week button's number goes through set_weeks as text, so it meets the same parsing and
    // bound check as a typed period.
    connect(shopping_tab, &ShoppingTab::week_clicked, this, [this](int weeks) { set_weeks(QString::number(weeks)); });
    connect(shopping_tab, &ShoppingTab::weeks_committed, this, &ProviantorApp::set_weeks);
    connect(shopping_tab, &ShoppingTab::select_all_toggled, this, &ProviantorApp::_on_select_all_toggle);
    connect(shopping_tab, &ShoppingTab::tick_clicked, this, &ProviantorApp::_on_cb_click);
    connect(shopping_tab, &ShoppingTab::amount_committed, this, &ProviantorApp::_commit_shop_amount);
    connect(shopping_tab, &ShoppingTab::unit_clicked, this, &ProviantorApp::_toggle_unit_einkauf);
    connect(shopping_tab, &ShoppingTab::delete_clicked, this, &ProviantorApp::delete_custom_item);
    _build_filter_chips(shopping_tab->chip_row, cat_filter_einkauf,
                        &ProviantorApp::render_einkauf_list);
}

// --- category chips ---

void ProviantorApp::_build_filter_chips(ChipRow* chips, QString& var, void (ProviantorApp::*refresh_cb)()) {
    // The lambda captures var by reference, so var must outlive the connection, as the two filter
    // members do. The pointer to a member function lets this one helper refresh either tab.
    connect(chips, &ChipRow::chip_clicked, this,
            [this, chips, &var, refresh_cb](const QString& cat) { _select_chip(chips, var, cat, refresh_cb); });
}

void ProviantorApp::_select_chip(ChipRow* chips, QString& var, const QString& cat, void (ProviantorApp::*refresh_cb)()) {
    // The category is stored before set_active and the refresh, so both read the new value.
    var = cat;
    chips->set_active(var);
    (this->*refresh_cb)();  // also when the chip was already active
}

// --- stock tab ---

void ProviantorApp::render_vorraete_list() {
    // This can be called before the stock tab is built; in that case there is nothing to draw.
    if (!stock_tab) return;
    stock_tab->render_list(filtered(state_, stock_tab->search_text(), cat_filter_vorraete), kit::_tk_colors());
}

// While refusing_ is set, the commit handlers and set_weeks return at once. A commit fired during
// the modal warning, for example by the field losing focus to it, therefore cannot start a second
// refusal. The flag is cleared once the warning returns.
void ProviantorApp::_refuse_over_bound(Bound bound, const std::string& unit) {
    refusing_ = true;
    dialogs_.warning(_dialog_parent(), QString::fromUtf8(OVER_BOUND_TITLE),
                     QString::fromStdString(over_bound_text(bound, unit)));
    refusing_ = false;
}

// The text is read as a decimal in the food's display unit and converted to the base unit by
// from_display. typed_amount then gives the value that is checked against the bound.
void ProviantorApp::_commit_stock_entry(const std::string& item_id, const QString& text) {
    if (refusing_) return;
    const auto item = get_item(state_, item_id);
    if (!item) return;
    const double base = from_display(state_, *item, parse_decimal_entry(text.toStdString()));
    if (!within_bound(typed_amount(base).value, Bound::Amount)) {
        // Refused: the field shows the stored amount again.
        stock_tab->rows().set_field_text(item_id, stock_text(state_, *item));
        _refuse_over_bound(Bound::Amount, item_display_unit(state_, *item));
        return;
    }
    // set_stock checks the bound again because it can also be called directly.
    set_stock(item_id, base);
}

void ProviantorApp::set_stock(const std::string& item_id, double base_val) {
    const Num amount = typed_amount(base_val);
    // Checked here too for callers that did not go through _commit_stock_entry; an amount out of
    // bounds is dropped silently.
    if (!within_bound(amount.value, Bound::Amount)) return;
    // What the household ate comes from the earliest packs.
    if (const auto item = get_item(state_, item_id))
        take_from_earliest_packs(state_, *item, item_stock(state_, *item).value, amount.value);
    state_.set_stock(item_id, amount);
    // Saving comes before the redraws. The shopping row is updated with keep_qty_if_set false, so
    // its field is rewritten from the new state.
    save();
    render_gauge();
    render_water_gauge();
    _update_einkauf_row_display(item_id, false);
    render_best_before();
    // The stock row keeps the text as typed until it is drawn again; its dates and state follow.
    if (stock_tab) stock_tab->redraw_dates(item_id);
}

void ProviantorApp::_toggle_unit_vorraete(const std::string& item_id) {
    const auto item = get_item(state_, item_id);
    if (!item) return;
    // Changing the unit affects both tabs and the best-before page, since each shows the amounts
    // in the food's display unit.
    cycle_item_unit(state_, *item);
    save();
    _update_vorraete_row_display(item_id);
    _update_einkauf_row_display(item_id, false);
    render_best_before();
}

void ProviantorApp::_update_vorraete_row_display(const std::string& item_id) {
    if (stock_tab) stock_tab->redraw_row(item_id);
}

// --- shopping tab ---

void ProviantorApp::_color_week_buttons() { shopping_tab->color_week_buttons(state_.weeks()); }

void ProviantorApp::set_weeks(const QString& w) {
    // Does nothing before the shopping tab exists, and while a refusal warning is on screen.
    if (!shopping_tab || refusing_) return;
    // Unreadable, empty and non-finite text read as 0, which gives 1 week like 0 and negatives.
    const double weeks = std::max(std::trunc(parse_decimal_entry(w.toStdString())), 1.0);
    if (!within_bound(weeks, Bound::Weeks)) {
        shopping_tab->set_weeks_field(weeks_text(state_));  // refused: the stored period again
        _refuse_over_bound(Bound::Weeks);
        return;
    }
    // By this point weeks is a whole number of at least 1 and within its bound.
    state_.set_weeks(static_cast<long long>(weeks));
    // The field is rewritten from the stored value, so "2,7" is shown as the period actually kept.
    shopping_tab->set_weeks_field(weeks_text(state_));
    _color_week_buttons();
    save();
    // The hints depend on the period. The update keeps manual amounts (keep_qty_if_set true) and
    // lets automatic ones follow the new suggestion.
    _update_all_einkauf_hints();
}

void ProviantorApp::_update_all_einkauf_hints() {
    if (!shopping_tab) return;
    shopping_tab->set_household_line(household_line(state_));
    _color_week_buttons();
    // Only the rows currently in the model, that is those passing the search and the chip, are
    // updated here.
    for (const FoodItem* item : shopping_tab->rows().foods()) _update_einkauf_row(*item, true);
}

void ProviantorApp::render_einkauf_list() {
    if (!shopping_tab) return;
    shopping_tab->set_household_line(household_line(state_));
    _color_week_buttons();
    shopping_tab->set_weeks_field(weeks_text(state_));
    // The household line, week buttons and period field are refreshed before the list, and the
    // select-all box is synced afterwards against the new rows.
    shopping_tab->render_list(filtered(state_, shopping_tab->search_text(), cat_filter_einkauf), kit::_tk_colors());
    _sync_select_all_checkbox();
}

void ProviantorApp::_sync_select_all_checkbox() {
    if (!shopping_tab) return;
    const std::vector<const FoodItem*>& shown = shopping_tab->rows().foods();
    // all_of is true on an empty range, so the empty check keeps the box unticked when no row is
    // shown.
    const bool all = !shown.empty() &&
                     std::all_of(shown.begin(), shown.end(), [&](const FoodItem* item) { return state_.selected(item->id); });
    shopping_tab->show_select_all(all);
}

void ProviantorApp::_on_select_all_toggle() {
    if (!shopping_tab) return;
    // The checkbox already holds its new state when the toggle arrives. Each shown row takes that
    // state, and a newly selected row gets an amount through _select_item.
    const bool on = shopping_tab->select_all_cb->isChecked();
    for (const FoodItem* item : shopping_tab->rows().foods()) {
        _select_item(*item, on);
        _update_einkauf_row(*item, true);
    }
    // The individual updates above change fields. This single redraw then refreshes every row's
    // display at once.
    shopping_tab->rows().redraw_all();
    save();  // once for all rows
}

// --- selection and amounts ---

void ProviantorApp::toggle_selected(const std::string& item_id, bool val, bool save_now) {
    // A food that can no longer be found still gets its selection flag stored, but no amount.
    if (const auto item = get_item(state_, item_id)) _select_item(*item, val);
    else state_.set_selected(item_id, val);
    // Callers that change many rows pass false and save once at the end.
    if (save_now) {
        save();
        _sync_select_all_checkbox();
    }
}

void ProviantorApp::_select_item(const FoodItem& item, bool val) {
    state_.set_selected(item.id, val);
    // Selecting a food without a stored amount fills in the suggestion, so a ticked row has an
    // amount. An existing amount is kept, and unticking leaves the amount stored.
    if (val && !state_.shop_qty(item.id)) state_.set_shop_qty(item.id, suggestion_base(state_, item));
}

void ProviantorApp::_on_cb_click(const std::string& item_id) {
    // Clicks for foods that are not rows in the current model are ignored.
    if (!shopping_tab || !shopping_tab->rows().item(item_id)) return;
    toggle_selected(item_id, !state_.selected(item_id), true);
    shopping_tab->rows().redraw(item_id);
}

void ProviantorApp::_commit_shop_amount(const std::string& item_id, const QString& text) {
    if (refusing_) return;
    const auto item = get_item(state_, item_id);
    if (!item) return;
    const double base = from_display(state_, *item, parse_decimal_entry(text.toStdString()));
    if (!within_bound(typed_amount(base).value, Bound::Amount)) {
        // Refused: the field shows what a fresh row would show.
        shopping_tab->rows().set_field_text(item_id, drawn_amount_text(state_, *item));
        _refuse_over_bound(Bound::Amount, item_display_unit(state_, *item));
        return;
    }
    set_shop_qty(item_id, base);
}

void ProviantorApp::set_shop_qty(const std::string& item_id, double base_val) {
    const Num amount = typed_amount(base_val);
    // Repeats the bound check for direct callers and drops an out-of-bound amount silently.
    if (!within_bound(amount.value, Bound::Amount)) return;
    state_.set_shop_qty(item_id, amount);
    // Typing an amount also ticks the food and marks the amount as manual, so later suggestion
    // updates leave it alone.
    state_.set_selected(item_id, true);
    state_.set_shop_qty_manual(item_id);
    save();
    if (shopping_tab && shopping_tab->rows().item(item_id)) {
        shopping_tab->rows().redraw(item_id);
        _sync_select_all_checkbox();
    }
}

void ProviantorApp::_update_einkauf_row_display(const std::string& item_id, bool keep_qty_if_set) {
    if (!shopping_tab || !shopping_tab->rows().item(item_id)) return;
    if (const auto item = get_item(state_, item_id)) _update_einkauf_row(*item, keep_qty_if_set);
}

void ProviantorApp::_update_einkauf_row(const FoodItem& item, bool keep_qty_if_set) {
    FoodListModel& rows = shopping_tab->rows();
    if (!rows.item(item.id)) return;
    rows.redraw(item.id);  // the hint and the unit
    const bool manual = state_.shop_qty_manual(item.id);
    // When the caller asks to keep manual amounts, the row is redrawn but the manual amount's
    // field is not touched.
    if (keep_qty_if_set && manual) return;
    const auto stored = state_.shop_qty(item.id);
    // When not asked to keep it, a manual amount is written back to the field as
    // stored_amount_text gives it, for instance after a unit change.
    if (manual && stored) {
        rows.set_field_text(item.id, stored_amount_text(state_, item, *stored));
        return;
    }
    // An automatic amount follows the suggestion; it reaches the file with the next write.
    if (stored) state_.set_shop_qty(item.id, suggestion_base(state_, item));
    // The field shows the current suggestion even when nothing is stored. An amount is stored only
    // once the food has been selected.
    rows.set_field_text(item.id, QString::fromStdString(fmt_num(suggestion(state_, item).value)));
}

void ProviantorApp::_toggle_unit_einkauf(const std::string& item_id) {
    const auto item = get_item(state_, item_id);
    if (!item) return;
    cycle_item_unit(state_, *item);
    save();
    _update_einkauf_row_display(item_id, false);
    _update_vorraete_row_display(item_id);
    render_best_before();
}

// --- the user's own foods ---

void ProviantorApp::open_add_item_dialog() {
    // WA_DeleteOnClose frees the dialog after it closes. The dialog is the signal's sender, so the
    // connection ends with it.
    auto* dialog = new NewFoodDialog(root, dialogs_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &NewFoodDialog::submitted, this, [this, dialog](const NewFoodInput& input) {
        // The food is added and saved before the dialog closes, and refresh_all then draws it into
        // the lists.
        _add_custom_item(input);
        dialog->close();
        refresh_all();
    });
    dialog->show();
}

std::string ProviantorApp::_new_custom_id() const {
    using namespace std::chrono;
    // The id is based on milliseconds since the epoch, taken from now().
    long long ms = duration_cast<milliseconds>(now().time_since_epoch()).count();
    std::unordered_set<std::string> taken;
    for (const FoodItem& item : all_items(state_)) taken.insert(item.id);
    // Two foods added within one millisecond still get ids of their own.
    while (taken.count("custom_" + std::to_string(ms))) ++ms;
    // For example, if ms is 5000 and custom_5000 already exists, the loop moves on until it finds
    // a free number, such as custom_5001.
    return "custom_" + std::to_string(ms);
}

void ProviantorApp::_add_custom_item(const NewFoodInput& input) {
    // Only the fields copied from the input are set here; every other FoodItem field keeps its
    // default value.
    FoodItem item;
    item.id = _new_custom_id();
    item.name = input.name;
    item.category = input.category;
    item.unit = input.unit;
    item.kcal100 = input.kcal100;
    item.weekQty = input.weekQty;
    item.isCustom = true;
    item.needsCooking = input.needsCooking;
    state_.add_custom_item(item);
    save();
}

void ProviantorApp::delete_custom_item(const std::string& item_id) {
    // The question names the food; "Nein" is the answer of Return.
    const auto item = get_item(state_, item_id);
    // Where the food cannot be found, the question names its id instead.
    const QString name = item ? QString::fromStdString(item->name) : QString::fromStdString(item_id);
    if (!dialogs_.ask_yes_no(root, QStringLiteral("Löschen"),
                             QStringLiteral("Das selbst hinzugefügte Lebensmittel „") + name +
                                 QStringLiteral("“ wirklich löschen?"),
                             kit::DefaultAnswer::No))
        return;
    // Nothing is deleted unless the user answers yes.
    state_.delete_custom_item(item_id);
    save();
    refresh_all();
}

// --- appearance ---

void ProviantorApp::_recolor_all_rows(const kit::RowPalette& palette) {
    // Either tab may not be built yet, so each one is recolored only if it exists.
    if (stock_tab) stock_tab->recolor(palette);
    if (shopping_tab) shopping_tab->recolor(palette);
}

}  // namespace proviantor
