#pragma once
// The window: owns the main window's content, the one PlanState and one controller per area
// (state file, printing, household, lists, best-before, settings), and connects them. Views never
// change the state themselves: they read it through a const reference and report what the user did
// through signals, which the controllers connect to their operations; each operation stores, saves
// (`save`) and asks the views of its area to update, and reports through a signal what the other
// areas follow, which the window connects (`connect_areas`). The controllers know the state file's
// controller and nothing of each other.

#include "app/best_before_controller.h"
#include "app/household_controller.h"
#include "app/lists_controller.h"
#include "app/plan_changes.h"
#include "app/print_controller.h"
#include "app/refusal.h"
#include "app/settings_controller.h"
#include "app/state_file_controller.h"
#include "model/plan_state.h"

#include <QObject>
#include <QPixmap>
#include <QSize>

#include <filesystem>

class QCloseEvent;
class QMainWindow;

namespace proviantor {

namespace kit {
class Dialogs;
struct RowPalette;
class Label;
class TabView;
}  // namespace kit

class PrintNotice;
class UndoNotice;
class TopBar;
class OverviewTab;
class HouseholdTab;
class StockTab;
class ShoppingTab;
class BestBeforeTab;
class DayWatch;
class SettingsDialog;
class SingleInstance;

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

    // The state file: read at start, written by every operation (see StateFileController::save).
    StateFileController& files() const { return *files_; }

    void refresh_all();
    void open_info();
    void show_household_tab();
    void sync_root_bg();
    void reset_maxsize_to_screen();
    // The least window size: 1100 x 700, or the screen's available area where that is smaller.
    void reset_minsize_to_screen();

    // Every change of the plan goes through here: saved, and a step of the undo history.
    PlanChanges& changes() const { return *changes_; }

    // --- overview and household ---
    HouseholdController& household() const { return *household_; }

    // --- stock and shopping lists, user foods ---
    ListsController& lists() const { return *lists_; }

    // --- the printed lists ---
    PrintController& printing() const { return *printing_; }

    // --- best-before dates and the eat-first plan ---
    BestBeforeController& best_before() const { return *best_before_; }

    // --- settings, calorie values, export, import, reset ---
    SettingsController& settings() const { return *settings_; }

    // The shell's widgets, for views and tests.
    QMainWindow* root;
    TopBar* top_bar = nullptr;
    PrintNotice* print_notice = nullptr;  // "Gespeichert: <path>" after a print
    UndoNotice* undo_notice = nullptr;    // "Rückgängig" after a delete, an import, a reset
    kit::TabView* outer_tabs = nullptr;
    kit::Label* save_status_lbl = nullptr;
    OverviewTab* overview_tab = nullptr;
    HouseholdTab* household_tab = nullptr;
    StockTab* stock_tab = nullptr;
    ShoppingTab* shopping_tab = nullptr;
    BestBeforeTab* best_before_tab = nullptr;
    DayWatch* day_watch = nullptr;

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
    void set_window_icon();
    void start_maximized();
    void apply_maximized();
    void cover_screen();
    void maybe_offer_desktop_shortcut();
    void ask_desktop_shortcut();
    void build_topbar(QWidget* content);
    // Puts the top bar above the tab strip, or compact at its end where two rows would take more
    // than a fifth of the window's height.
    void fit_header();
    void apply_header_form(HeaderForm form);
    // The tabs, and the controllers that build each tab's view into its page (an empty container
    // with a zero-margin QVBoxLayout): the view takes `state()` as a const reference and adds
    // itself to the page's layout; the window keeps it for the shortcuts and the tests.
    void build_tabs(QWidget* content);
    // Where a view asks for another page or another area's work, and what a change in one area
    // means for the others.
    void connect_areas();

    // --- keyboard shortcuts (app_keys.cpp) ---
    void install_shortcuts();
    void step_tab(int step);  // the next (+1) or previous (-1) tab, round the end
    void print_current_list();
    void focus_search();
    void install_appearance_autocorrect();
    void on_system_appearance_change(const QString& mode);

    kit::Dialogs& dialogs_;
    PlanState state_;
    Refusal refusal_;
    std::filesystem::path icon_png_;
    QPixmap window_icon_;  // kept for the life of the window, which goes on showing it
    QWidget* header_row_ = nullptr;  // holds the top bar above the tabs unless it is in the strip
    HeaderForm header_form_ = HeaderForm::TwoRows;
    StateFileController* files_ = nullptr;
    PlanChanges* changes_ = nullptr;
    PrintController* printing_ = nullptr;
    HouseholdController* household_ = nullptr;
    ListsController* lists_ = nullptr;
    BestBeforeController* best_before_ = nullptr;
    SettingsController* settings_ = nullptr;
};

}  // namespace proviantor
