/*
 * Builds the main window and wires its areas together. The constructor creates the file
 * controller, the change history and the settings first, because later controllers take them. It
 * then builds the header, the two notices, the print controller and the tabs, handing each page to
 * the controller that fills it. connect_areas routes each area's signals to the pages and renders
 * of the others. An event filter on the window turns the close request into a save, checks the day
 * when the window is reactivated, and refits the header on resize; fit_header chooses among three
 * header forms.
 */
#include "app/proviantor_app.h"

#include "app/day_watch.h"
#include "app/desktop_shortcut.h"
#include "app/document_opener.h"
#include "app/exception_text.h"
#include "app/info_dialog.h"
#include "app/path_qstring.h"
#include "app/platform.h"
#include "app/print_notice.h"
#include "app/undo_notice.h"
#include "app/top_bar.h"
#include "kit/button.h"
#include "kit/constants.h"
#include "kit/dialogs.h"
#include "kit/gentle_scrollable_frame.h"
#include "kit/label.h"
#include "kit/layout_units.h"
#include "kit/tab_view.h"
#include "kit/theme.h"
#include "model/environment.h"
#include "views/best_before_tab.h"
#include "views/overview_tab.h"
#include "views/reminder_bar.h"
#include "views/shopping_tab.h"
#include "views/stock_tab.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <array>

namespace proviantor {

ProviantorApp::ProviantorApp(QMainWindow* root_window, kit::Dialogs& dialogs, SingleInstance* instance)
    : QObject(root_window), root(root_window), dialogs_(dialogs),
      refusal_(dialogs_, [this] { return settings_->dialog_parent(); }), icon_png_(resource_path(ICON_PNG)) {
    // The order matters: PlanChanges needs files_, and the settings, lists and best-before
    // controllers need changes_.
    files_ = new StateFileController(state_, root, dialogs_, instance, this);
    changes_ = new PlanChanges(state_, *files_, this);
    changes_->set_place_source([this] { return static_cast<int>(current_page()); });
    settings_ = new SettingsController(state_, root, dialogs_, *changes_, refusal_, this);
    kit::Theme::instance().set_appearance_mode(state_.appearance_mode());
    // The scroll multiplier is a static of the frame class, so it applies to every scrollable
    // frame at once.
    kit::GentleScrollableFrame::scroll_multiplier = state_.scroll_speed();
    root->setWindowTitle(QStringLiteral("Proviantor"));
    root->resize(1500, 980);
    reset_minsize_to_screen();
    kit::Theme::instance().set_scaling(state_.font_scale());
    root->installEventFilter(this);  // the close request goes to on_close
    set_window_icon();
    sync_root_bg();
    // Maximizing is deferred to the event loop through apply_maximized, so the widgets below are
    // built before the window is shown.
    start_maximized();
    maybe_offer_desktop_shortcut();

    auto* content = new QWidget(root);
    auto* layout = kit::bare_layout<QVBoxLayout>(content);
    root->setCentralWidget(content);
    build_topbar(content);
    print_notice = new PrintNotice(content);
    layout->addWidget(print_notice);
    undo_notice = new UndoNotice(content);
    undo_notice->setObjectName(QStringLiteral("undoNotice"));
    layout->addWidget(undo_notice);
    printing_ = new PrintController(state_, root, dialogs_, *print_notice, this);
    build_tabs(content);
    install_shortcuts();
    fit_header();
    connect(&kit::Theme::instance(), &kit::Theme::scaling_changed, this, [this] { fit_header(); });
    // The window starts with the focus on the tab strip, where Space changes nothing.
    outer_tabs->tab_bar()->setFocus(Qt::OtherFocusReason);
    // Renders every area once, now that all the controllers exist.
    refresh_all();
    install_appearance_autocorrect();
    // Deferred with singleShot(0), so the start notices and the reminder check run after the
    // constructor has returned, once the event loop runs.
    QTimer::singleShot(0, files_, &StateFileController::show_start_notices);
    QTimer::singleShot(0, best_before_, &BestBeforeController::check_reminders);
}

void ProviantorApp::refresh_all() {
    household_->refresh_household_counts();
    household_->render_gauge();
    household_->render_water_gauge();
    lists_->render_stock_list();
    lists_->render_shopping_list();
    best_before_->render_best_before();
}

void ProviantorApp::open_info() {
    auto* dialog = new InfoDialog(root);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void ProviantorApp::show_household_tab() { show_page(Page::Household); }

QString ProviantorApp::page_label(Page page) {
    switch (page) {
    case Page::Overview:
        return TAB_OVERVIEW;
    case Page::Household:
        return TAB_HOUSEHOLD;
    case Page::Stock:
        return TAB_STOCK;
    case Page::Shopping:
        return TAB_SHOPPING;
    case Page::BestBefore:
        return TAB_BEST_BEFORE;
    }
    // Reached only for a value outside the enum, which gets an empty label.
    return {};
}

ProviantorApp::Page ProviantorApp::current_page() const {
    // The tabs are added in the order of the pages, one tab per page.
    Q_ASSERT(outer_tabs->count() == int(std::size(PAGES)));
    return static_cast<Page>(outer_tabs->current_index());
}

void ProviantorApp::show_page(Page page) { outer_tabs->set_current_index(static_cast<int>(page)); }

void ProviantorApp::sync_root_bg() {
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, kit::ROOT_BG.current());
    root->setPalette(palette);
    root->setAutoFillBackground(true);
}

void ProviantorApp::reset_maxsize_to_screen() {
    reset_minsize_to_screen();
    // The maximum is the full screen size, raised where needed to the minimum just set, so the two
    // never cross.
    if (QScreen* screen = root->screen()) root->setMaximumSize(screen->size().expandedTo(root->minimumSize()));
}

void ProviantorApp::reset_minsize_to_screen() {
    // Never larger than what the screen offers (a small screen, a high scale factor).
    QSize least = MIN_WINDOW_SIZE;
    // boundedTo takes the smaller value of each side. With an available area of 1366x728, a
    // minimum wider or taller than that shrinks to those sides.
    if (QScreen* screen = root->screen()) least = least.boundedTo(screen->availableGeometry().size());
    root->setMinimumSize(least);
}

bool ProviantorApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == root && event->type() == QEvent::Close) {
        on_close(static_cast<QCloseEvent*>(event));
        // Returning true keeps the event from the window itself. Qt reads the accept flag that
        // on_close set once sending returns, and closes only if the event is accepted.
        return true;
    }
    // The window comes back (after a while away, a computer that slept): has the day turned?
    if (watched == root && event->type() == QEvent::WindowActivate && day_watch) day_watch->check();
    if (watched == root && event->type() == QEvent::Resize) fit_header();
    return QObject::eventFilter(watched, event);
}

void ProviantorApp::on_close(QCloseEvent* event) {
    // The focused field commits what it shows first: Qt would deliver its focus-out only after
    // the window is gone.
    if (QWidget* focus = QApplication::focusWidget(); focus && root->isAncestorOf(focus)) focus->clearFocus();
    // When save_on_close returns false, the close is refused and the window stays open.
    event->setAccepted(files_->save_on_close());
}

void ProviantorApp::set_window_icon() {
    const QPixmap icon(path_qstring(icon_png_));
    if (icon.isNull()) return;  // no icon file: the system's default icon stays
    window_icon_ = icon;
    root->setWindowIcon(window_icon_);
    QApplication::setWindowIcon(window_icon_);  // every later window and dialog
}

void ProviantorApp::start_maximized() { QTimer::singleShot(0, this, &ProviantorApp::apply_maximized); }

void ProviantorApp::apply_maximized() {
    // The size limits are set before maximizing, so the window cannot grow beyond the screen.
    reset_maxsize_to_screen();
    root->setWindowState(root->windowState() | Qt::WindowMaximized);
    root->show();
    // If the widget's state did not take, the native window is asked directly. If the window still
    // is not maximized, it covers the screen by geometry instead.
    if (!root->isMaximized())
        if (QWindow* window = root->windowHandle()) window->showMaximized();
    if (!root->isMaximized()) {
        cover_screen();
        return;
    }
    // Some window systems take the maximized state without acting on it (an X server without a
    // window manager); a window that has not grown by then covers the screen instead.
    QTimer::singleShot(MAXIMIZE_CHECK_MS, this, [this] {
        const QScreen* screen = root->screen();
        if (!screen || !root->isMaximized()) return;
        const QSize available = screen->availableGeometry().size();
        // With an available area of 1920x1040, the frame must reach at least 1912x1032; anything
        // smaller counts as not really maximized.
        constexpr int TOLERANCE = 8;
        if (root->frameGeometry().width() < available.width() - TOLERANCE ||
            root->frameGeometry().height() < available.height() - TOLERANCE)
            cover_screen();
    });
}

void ProviantorApp::cover_screen() {
    if (QScreen* screen = root->screen()) {
        // The maximized flag is cleared so that the state matches the explicit geometry. The
        // window then spans the whole screen size, not only the available area.
        root->setWindowState(root->windowState() & ~Qt::WindowMaximized);
        root->setGeometry(QRect(QPoint(0, 0), screen->size()));
    }
}

void ProviantorApp::maybe_offer_desktop_shortcut() {
    // The question is asked only when claim_shortcut_offer returns true, and then after a delay
    // rather than during construction.
    if (claim_shortcut_offer()) QTimer::singleShot(SHORTCUT_QUESTION_MS, this, &ProviantorApp::ask_desktop_shortcut);
}

void ProviantorApp::ask_desktop_shortcut() {
    if (!dialogs_.ask_yes_no(root, QStringLiteral("Verknüpfung erstellen"),
                             QStringLiteral("Soll eine Verknüpfung zum Proviantor auf deinem Schreibtisch angelegt "
                                            "werden?"),
                             kit::DefaultAnswer::Yes))
        return;
    try {
        // make_desktop_shortcut returns false where it makes nothing, and then no confirmation is
        // shown. Failures arrive as exceptions and go to the error box.
        if (make_desktop_shortcut(home_dir() / "Desktop", executable_path()))
            dialogs_.information(root, QStringLiteral("Fertig"),
                                 QStringLiteral("Verknüpfung wurde auf dem Schreibtisch angelegt."));
    } catch (const std::exception& error) {
        dialogs_.error(root, QStringLiteral("Fehlgeschlagen"),
                       QStringLiteral("Verknüpfung konnte nicht erstellt werden:\n") + error_text(error));
    }
}

void ProviantorApp::build_topbar(QWidget* content) {
    header_row_ = new QWidget(content);
    top_bar = new TopBar(icon_png_, header_row_);
    // The status label belongs to the top bar; the file controller writes its save states there.
    files_->set_status_label(top_bar->save_status_lbl());
    auto* holder = new QVBoxLayout(header_row_);  // its margins: apply_header_form
    holder->addWidget(top_bar);
    // The content's layout is the QVBoxLayout from bare_layout, so the header row goes in first,
    // above the notices and the tabs.
    static_cast<QVBoxLayout*>(content->layout())->addWidget(header_row_);
    save_status_lbl = top_bar->save_status_lbl();
    connect(top_bar->save_button(), &QPushButton::clicked, files_, &StateFileController::manual_save);
    connect(top_bar->info_button(), &QPushButton::clicked, this, &ProviantorApp::open_info);
    connect(top_bar->settings_button(), &QPushButton::clicked, settings_, &SettingsController::open_settings);
}

void ProviantorApp::build_tabs(QWidget* content) {
    outer_tabs = new kit::TabView(content, 14);
    outer_tabs->set_strip_color(kit::ROOT_BG);
    outer_tabs->tab_bar()->setAccessibleName(QStringLiteral("Reiter"));
    auto* holder = new QVBoxLayout;
    kit::set_unit_margins(holder, 14, 0, 14, 14);
    holder->addWidget(outer_tabs);
    static_cast<QVBoxLayout*>(content->layout())->addLayout(holder, 1);
    // Each page is kept by its Page as it is added; its label is only what its tab shows.
    std::array<QWidget*, std::size(PAGES)> pages{};
    for (Page page : PAGES) pages[static_cast<std::size_t>(page)] = outer_tabs->add_tab(page_label(page));
    const auto page_of = [&pages](Page page) { return pages[static_cast<std::size_t>(page)]; };
    // The overview page is made current before the controllers fill the pages.
    show_page(Page::Overview);
    // Each controller gets the page widgets it fills. The tab pointers read back below are used by
    // connect_areas.
    household_ = new HouseholdController(state_, *changes_, page_of(Page::Overview), page_of(Page::Household), this);
    overview_tab = household_->overview_tab();
    household_tab = household_->household_tab();
    lists_ = new ListsController(state_, root, dialogs_, *changes_, refusal_, page_of(Page::Stock),
                                 page_of(Page::Shopping), this);
    stock_tab = lists_->stock_tab();
    shopping_tab = lists_->shopping_tab();
    // The best-before controller drives the reminder bar inside the overview tab, so the household
    // controller must exist before it.
    best_before_ = new BestBeforeController(state_, root, dialogs_, *changes_, refusal_, *overview_tab->reminder_bar,
                                            page_of(Page::BestBefore), this);
    best_before_tab = best_before_->best_before_tab();
    day_watch = best_before_->day_watch();
    connect_areas();
}

void ProviantorApp::connect_areas() {
    // Where a view asks for another page or another area's work.
    connect(overview_tab, &OverviewTab::household_requested, this, &ProviantorApp::show_household_tab);
    connect(overview_tab->reminder_bar, &ReminderBar::open_requested, this, [this] { show_page(Page::BestBefore); });
    connect(overview_tab, &OverviewTab::shopping_requested, this, [this](std::string_view category) {
        lists_->show_shopping_category(category);
        show_page(Page::Shopping);
    });
    connect(best_before_tab, &BestBeforeTab::household_requested, this, &ProviantorApp::show_household_tab);
    connect(best_before_, &BestBeforeController::page_requested, this, [this] { show_page(Page::BestBefore); });
    connect(stock_tab, &StockTab::print_requested, printing_, &PrintController::print_stock_list);
    connect(shopping_tab, &ShoppingTab::print_requested, printing_, &PrintController::print_list);
    connect(best_before_tab, &BestBeforeTab::print_requested, printing_, &PrintController::print_eat_first_plan);
    connect(stock_tab, &StockTab::date_committed, best_before_, &BestBeforeController::set_best_before);
    connect(stock_tab, &StockTab::packs_requested, best_before_, &BestBeforeController::open_packs);

    // What a change in one area means for the others.
    connect(household_, &HouseholdController::household_changed, this, [this] {
        lists_->update_shopping_hints();
        stock_tab->rows().redraw_all();  // the states of the stock
        best_before_->render_best_before();
    });
    connect(lists_, &ListsController::stock_changed, this, [this] {
        household_->render_gauge();
        household_->render_water_gauge();
        best_before_->render_best_before();
    });
    connect(lists_, &ListsController::unit_changed, best_before_, &BestBeforeController::render_best_before);
    connect(lists_, &ListsController::foods_changed, this, &ProviantorApp::refresh_all);
    connect(best_before_, &BestBeforeController::dates_changed, this, [this](const std::string& item_id) {
        stock_tab->redraw_dates(item_id);
        household_->render_gauge();  // what of the stock has expired
    });
    connect(best_before_, &BestBeforeController::stored_dates_shown, stock_tab, &StockTab::redraw_dates);
    connect(best_before_, &BestBeforeController::day_turned, this, [this] {
        household_->render_gauge();
        stock_tab->rows().redraw_all();
    });
    connect(files_, &StateFileController::reloaded, settings_, &SettingsController::show_replaced_state);

    // Undo and redo: the plan is shown anew on the page where the step was made.
    connect(changes_, &PlanChanges::restored, this, [this](int place) {
        settings_->show_replaced_state();
        // set_place_source stored the place as the page's index, so this cast gives back the page
        // where the step was made.
        show_page(static_cast<Page>(place));
    });
    connect(changes_, &PlanChanges::told, files_, &StateFileController::show_passing_status);
    // Destructive actions in the lists and the settings offer an undo in the notice, and its
    // button runs the same PlanChanges::undo.
    connect(lists_, &ListsController::destructive_done, undo_notice, &UndoNotice::offer);
    connect(settings_, &SettingsController::destructive_done, undo_notice, &UndoNotice::offer);
    connect(undo_notice, &UndoNotice::undo_requested, changes_, &PlanChanges::undo);
    connect(settings_, &SettingsController::scale_applied, this, [this] {
        reset_maxsize_to_screen();
        household_->resync_fixed_size_graphics();
    });
    connect(settings_, &SettingsController::appearance_applied, this, [this] {
        sync_root_bg();
        lists_->recolor_all_rows(kit::current_row_palette());
    });
    connect(settings_, &SettingsController::rounding_changed, lists_, &ListsController::render_shopping_list);
    connect(settings_, &SettingsController::kcal_changed, this, [this](const std::string& item_id) {
        household_->render_gauge();
        lists_->redraw_stock_row(item_id);
        best_before_->render_best_before();
    });
    connect(settings_, &SettingsController::refresh_requested, this, &ProviantorApp::refresh_all);
}

void ProviantorApp::fit_header() {
    // Resize and scaling events can arrive before top_bar and outer_tabs exist; until then nothing
    // is fitted.
    if (!top_bar || !outer_tabs) return;
    // The header (top bar and tabs) takes at most a fifth of the window's height. Where the top
    // bar above the tab strip would take more, it is compact: one line with the tab strip where the
    // tabs fit beside it, else above a column of tabs at the left where the window is wide enough
    // for it, else one line in which the tabs scroll.
    const kit::Theme& theme = kit::Theme::instance();
    const int width = root->width(), height = root->height();
    // The bar is measured in its full form for the two-row height; it is set compact only before
    // its one-line width is measured.
    top_bar->set_compact(false);
    top_bar->set_brand_shown(true);
    // theme.px scales unit sizes by the current scaling. The strip is the font's line height plus
    // the scaled padding plus 2 pixels.
    const int strip_height = outer_tabs->tab_bar()->fontMetrics().height() + theme.px(2 * 3 + 4 + 6) + 2;
    const int two_rows = theme.px(14 + 6) + top_bar->heightForWidth(std::max(1, width - theme.px(18 + 18))) + strip_height;
    HeaderForm form = HeaderForm::TwoRows;
    // The check multiplies instead of dividing. two_rows times HEADER_SHARE above the window
    // height means the two-row header would exceed its share.
    if (two_rows * HEADER_SHARE > height) {
        top_bar->set_compact(true);
        top_bar->set_brand_shown(false);
        const int tabs_width = outer_tabs->tab_bar()->line_width();
        const int column_width = outer_tabs->tab_bar()->column_width() + theme.px(10 + 14);
        const int room = width - theme.px(14 + 14);
        // Side needs two things: the tab column within SIDE_TABS_PERCENT of the width, compared in
        // integers times 100, and the column plus the pages' least width fitting in the room.
        if (tabs_width + top_bar->sizeHint().width() <= room)
            form = HeaderForm::OneLine;
        else if (column_width * 100 <= width * SIDE_TABS_PERCENT &&
                 column_width + outer_tabs->pages_least_width() <= room)
            form = HeaderForm::Side;
        else
            form = HeaderForm::OneLine;
    }
    apply_header_form(form);
}

void ProviantorApp::apply_header_form(HeaderForm form) {
    header_form_ = form;
    // TwoRows keeps the full bar, Side a compact bar with its brand, and OneLine a compact bar
    // without it.
    top_bar->set_compact(form != HeaderForm::TwoRows);
    top_bar->set_brand_shown(form != HeaderForm::OneLine);
    outer_tabs->set_side(form == HeaderForm::Side);
    // The focus stays where it was: moving the bar does not move it.
    if (form == HeaderForm::OneLine) {
        // In OneLine the bar becomes the tab view's corner widget, and the header row, now empty,
        // is hidden.
        outer_tabs->set_corner_widget(top_bar);
        header_row_->hide();
        return;
    }
    outer_tabs->set_corner_widget(nullptr);
    // When the bar comes back from the corner, it is added again to the header row's layout, but
    // only if it is not already there.
    if (top_bar->parentWidget() != header_row_) header_row_->layout()->addWidget(top_bar);
    top_bar->show();
    // Beside a column of tabs the bar keeps its logo and title on one low line.
    const kit::Theme& theme = kit::Theme::instance();
    header_row_->layout()->setContentsMargins(theme.px(18), theme.px(form == HeaderForm::Side ? 6 : 14), theme.px(18),
                                              theme.px(6));
    header_row_->show();
}

void ProviantorApp::install_appearance_autocorrect() {
    connect(&kit::Theme::instance(), &kit::Theme::effective_mode_changed, this,
            &ProviantorApp::on_system_appearance_change);
}

void ProviantorApp::on_system_appearance_change(const QString&) {
    sync_root_bg();
    // A change of the system's light or dark mode recolors the window background and re-renders
    // both lists; the other pages are not re-rendered here.
    lists_->render_stock_list();
    lists_->render_shopping_list();
}

}  // namespace proviantor
