#pragma once
// The coordinator: owns the main window's content, the one PlanState, the tabs and the dialogs,
// and offers the operations that change the state. Views never change the state themselves: they
// read it through a const reference and report what the user did through signals, which the app
// connects to its operations; each operation stores, saves (`save`) and asks the views concerned
// to update.

#include "plan_state.h"

#include <QObject>
#include <QPixmap>
#include <QSize>

#include <filesystem>
#include <functional>
#include <optional>

class QCloseEvent;
class QMainWindow;

namespace proviantor {

enum class Bound;  // bounds.h

namespace kit {
class Dialogs;
struct RowPalette;
class Label;
class TabView;
}  // namespace kit

class PrintNotice;
class TopBar;
class OverviewTab;
class HouseholdTab;
class StockTab;
class ShoppingTab;
class BestBeforeTab;
class DayWatch;
struct DateEntry;
class SettingsDialog;
class SingleInstance;
class StateFileWatch;
struct StateFileRead;

class ProviantorApp : public QObject {
    Q_OBJECT
public:
    // The pages, in the order of their tabs. The program tells them apart by this; their labels
    // (page_label) are only what the tabs show.
    enum class Page { Overview, Household, Stock, Shopping, BestBefore };
    static constexpr Page PAGES[] = {Page::Overview, Page::Household, Page::Stock, Page::Shopping, Page::BestBefore};
    static QString page_label(Page page);
    Page current_page() const;
    void show_page(Page page);

    // The labels of the tabs.
    static inline const QString TAB_OVERVIEW = QStringLiteral("Übersicht");
    static inline const QString TAB_HOUSEHOLD = QStringLiteral("Haushalt einstellen");
    static inline const QString TAB_STOCK = QStringLiteral("Vorhandene Vorräte");
    static inline const QString TAB_SHOPPING = QStringLiteral("Einkaufsliste");
    static inline const QString TAB_BEST_BEFORE = QStringLiteral("Haltbarkeit");

    // Builds everything into `root` (which becomes the app's parent); the event loop is not yet
    // running when it returns. `instance`, when given, holds the data folder's lock: without it
    // the program writes nothing (it runs read-only until the lock can be taken).
    ProviantorApp(QMainWindow* root, kit::Dialogs& dialogs, SingleInstance* instance = nullptr);

    const PlanState& state() const { return state_; }
    kit::Dialogs& dialogs() const { return dialogs_; }

    // Writes the state file. On failure "Speichern fehlgeschlagen" is shown once until a write
    // succeeds again (with `always_report`, every time). Every operation saves through here.
    // When another program changed the file since it was last read or written, nothing is
    // written: the file is loaded again instead (false); a change that cannot be read is kept
    // aside and the plan in memory is written over it. Without the data folder's lock nothing is
    // written (false): that is said once (with `always_report`, every time).
    bool save(bool always_report = false);
    bool read_only() const { return read_only_; }

    static inline const QString CHANGED_OUTSIDE_STATUS = QStringLiteral("Von außen geändert – neu geladen");
    static inline const QString UNREADABLE_OUTSIDE_STATUS =
        QStringLiteral("Von außen geändert – nicht lesbar, deine Daten bleiben");
    static inline const QString UNREADABLE_OUTSIDE_TITLE = QStringLiteral("Änderung von außen nicht lesbar");
    static inline const QString NOT_READ_TITLE = QStringLiteral("Daten nicht gelesen");
    static inline const QString READ_ONLY_TITLE = QStringLiteral("Nur lesen");
    static inline const QString READ_ONLY_STATUS = QStringLiteral("Nur lesen – nichts gespeichert");

    void refresh_all();
    void manual_save();
    void open_info();
    void _goto_household_tab();
    void _sync_root_bg();
    void _reset_maxsize_to_screen();
    // The least window size: 1100 x 700, or the screen's available area where that is smaller.
    void _reset_minsize_to_screen();

    // --- overview and household (app_household.cpp) ---
    void render_gauge();
    void render_water_gauge();
    void _resync_fixed_size_graphics();
    void _step_group(const QString& group, int step);

    // --- stock and shopping lists, user foods, printing (app_lists.cpp) ---
    void render_vorraete_list();
    void render_einkauf_list();
    void set_stock(const std::string& item_id, double base_val);
    void _toggle_unit_vorraete(const std::string& item_id);
    void _update_vorraete_row_display(const std::string& item_id);
    void set_weeks(const QString& w);
    void _update_all_einkauf_hints();
    void toggle_selected(const std::string& item_id, bool val, bool save_now = true);
    void set_shop_qty(const std::string& item_id, double base_val);
    void _update_einkauf_row_display(const std::string& item_id, bool keep_qty_if_set = false);
    void _toggle_unit_einkauf(const std::string& item_id);
    void _sync_select_all_checkbox();
    void _on_select_all_toggle();
    void open_add_item_dialog();
    void delete_custom_item(const std::string& item_id);
    void _recolor_all_rows(const kit::RowPalette& palette);
    void print_list();
    void print_vorraete_list();

    // --- best-before dates and the eat-first plan (app_best_before.cpp) ---
    void render_best_before();
    // Stores the typed date of a food's whole stock (empty text removes it); an impossible date,
    // or one outside the years a user may type, is refused.
    void set_best_before(const std::string& item_id, const QString& text);
    // A pack's amount (0 removes the pack; more than the stock leaves for it is refused) and date
    // (empty removes the pack; `part` UNDATED: the stock without a date becomes a pack), and the
    // removal of a pack, whose amount then has no date.
    void set_pack_amount(const std::string& item_id, int part, const QString& text);
    void set_pack_date(const std::string& item_id, int part, const QString& text);
    void remove_pack(const std::string& item_id, int part);
    void print_verbrauchsplan();
    // Writes the plan's events into an iCalendar file that the user chooses.
    void export_calendar();
    // Shows the food's packs in "Haltbarkeit".
    void _open_packs(const std::string& item_id);
    // Whether foods have come into a state to remind of: the overview's bar names them.
    void _check_reminders();
    // The local date changed while the program is open: everything that depends on it follows.
    void _on_day_turned();

    // --- settings, calorie values, export, import, reset (app_settings.cpp) ---
    void open_settings();
    void _close_settings();
    void _on_appearance_change(AppearanceMode mode);
    void apply_font_scale(double scale);
    void apply_scroll_speed(double speed);
    void on_round_toggle(bool on);
    void export_data();
    void import_data();
    void reset_to_default();

    // The shell's widgets, for views and tests.
    QMainWindow* root;
    TopBar* top_bar = nullptr;
    PrintNotice* print_notice = nullptr;  // "Gespeichert: <path>" after a print
    kit::TabView* outer_tabs = nullptr;
    kit::Label* save_status_lbl = nullptr;
    OverviewTab* overview_tab = nullptr;
    HouseholdTab* household_tab = nullptr;
    StockTab* stock_tab = nullptr;
    ShoppingTab* shopping_tab = nullptr;
    BestBeforeTab* best_before_tab = nullptr;
    SettingsDialog* settings_dialog = nullptr;  // while it is open
    DayWatch* day_watch = nullptr;

    static constexpr int SAVE_STATUS_MS = 3000;
    static constexpr int SHORTCUT_QUESTION_MS = 600;
    static constexpr int MAXIMIZE_CHECK_MS = 500;
    static constexpr QSize MIN_WINDOW_SIZE{1100, 700};
    // The header (top bar and tab strip) takes at most this share of the window's height: 1/5.
    static constexpr int HEADER_SHARE = 5;
    // A column of tabs takes at most this share of the window's width, in per cent.
    static constexpr int SIDE_TABS_PERCENT = 33;
    // Where the top bar stands: above the tab strip; compact at the end of the strip; compact
    // above a column of tabs at the left of the pages.
    enum class HeaderForm { TwoRows, OneLine, Side };
    HeaderForm header_form() const { return header_form_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void on_close(QCloseEvent* event);
    void _announce_save_status();
    void _set_window_icon();
    void _start_maximized();
    void _apply_maximized();
    void _cover_screen();
    void _maybe_offer_desktop_shortcut();
    void _ask_desktop_shortcut();
    void _build_topbar(QWidget* content);
    // Puts the top bar above the tab strip, or compact at its end where two rows would take more
    // than a fifth of the window's height.
    void _fit_header();
    // Shows the saved PDF's path below the header and hands the file to the viewer; says where
    // it lies when no viewer could be started.
    void _show_printed(const std::filesystem::path& file);
    void _apply_header_form(HeaderForm form);
    void _build_tabs(QWidget* content);
    // Each tab's view is built into its page (an empty container with a zero-margin QVBoxLayout)
    // by these, in tab order: the view takes `state()` as a const reference, adds itself to
    // `parent->layout()`, and the app keeps it and connects its signals to its operations.
    void _build_overview_tab(QWidget* parent);
    void _build_household_tab(QWidget* parent);
    void _build_auswahl_tab(QWidget* parent);
    void _build_einkauf_tab(QWidget* parent);
    void _build_best_before_tab(QWidget* parent);
    // --- best-before: private ---
    // The typed date text, or nothing when it is refused (the box has said why; `show_stored`
    // first puts the stored value back into the field).
    std::optional<DateEntry> _typed_date(const QString& text, const std::function<void()>& show_stored);
    // After a food's dates changed: noted for the reminders, saved, shown.
    void _after_dates_changed(const std::string& item_id);
    void _refresh_household_counts();

    // --- keyboard shortcuts (app_keys.cpp) ---
    void _install_shortcuts();
    void _step_tab(int step);  // the next (+1) or previous (-1) tab, round the end
    void _print_current_list();
    void _focus_search();
    void _install_appearance_autocorrect();
    void _on_system_appearance_change(const QString& mode);
    // Loads the state file that another program changed, as at start, and shows it (true). A file
    // that cannot be read leaves the plan as it is; `tell` says so in a box (false).
    bool _reload_changed_file(bool tell = true);
    // What the start tells about a data file that it could not read at all, or nothing. A file
    // whose text is no plan gives the defaults without a word, as it always has.
    static QString _start_notice(const StateFileRead& read);
    // What the user must know once the window is up: a data file that was not read, no lock.
    void _show_start_notices();
    // True when this program may write the state file now; else says so (see save).
    bool _may_write(bool always_report);
    // How a write ended: written; not written (it failed, or there is no lock: the change stands in
    // memory and on screen); or given way to another program's change, which the views now show.
    enum class Saved { Written, NotWritten, GaveWay };
    Saved _save(bool always_report);
    // Saves after a change; false when the change gave way, so the caller updates no view for it.
    bool _save_change() { return _save(false) != Saved::GaveWay; }

    // --- settings: private ---
    void _build_kcal_list();
    void _connect_settings_dialog();
    void _commit_kcal(const std::string& item_id, Num value);
    void _reset_kcal(const std::string& item_id);
    // Makes `state` the state, saves it, then applies and shows it (false: not written).
    bool _replace_state(PlanState state);
    void _reapply_state();
    QWidget* _dialog_parent() const;

    // --- lists: private ---
    void _build_filter_chips(class ChipRow* chips, QString& var,
                             void (ProviantorApp::*refresh_cb)());
    void _select_chip(class ChipRow* chips, QString& var, const QString& cat, void (ProviantorApp::*refresh_cb)());
    // Tells the user that a typed value was over its bound (`unit`: the unit it was typed in); the
    // field already shows the stored value again. Commits that arrive meanwhile (the field loses
    // the focus to the box) are ignored.
    void _refuse_over_bound(Bound bound, const std::string& unit = {});
    void _commit_stock_entry(const std::string& item_id, const QString& text);
    void _commit_shop_amount(const std::string& item_id, const QString& text);
    void _on_cb_click(const std::string& item_id);
    // `toggle_selected` without saving and `_update_einkauf_row_display` for a food already
    // looked up, for the operations that walk every shown row.
    void _select_item(const FoodItem& item, bool val);
    void _update_einkauf_row(const FoodItem& item, bool keep_qty_if_set);
    void _color_week_buttons();
    void _add_custom_item(const struct NewFoodInput& input);
    std::string _new_custom_id() const;
    QString cat_filter_vorraete = QStringLiteral("Alle");
    QString cat_filter_einkauf = QStringLiteral("Alle");

    kit::Dialogs& dialogs_;
    PlanState state_;
    std::filesystem::path icon_png_;
    QPixmap window_icon_;  // kept for the life of the window, which goes on showing it
    QWidget* header_row_ = nullptr;  // holds the top bar above the tabs unless it is in the strip
    HeaderForm header_form_ = HeaderForm::TwoRows;
    bool save_failure_shown_ = false;
    SingleInstance* instance_ = nullptr;
    bool read_only_ = false;       // without the lock; said so
    bool unsaved_changes_ = false;  // changes that were not written for want of the lock
    QString start_notice_;  // why the data file was not read at start, until it is told
    bool refusing_ = false;  // a box says that a typed value was refused
    StateFileWatch* state_watch_ = nullptr;
};

}  // namespace proviantor
