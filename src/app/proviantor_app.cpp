#include "proviantor_app.h"

#include "button.h"
#include "constants.h"
#include "day_watch.h"
#include "desktop_shortcut.h"
#include "dialogs.h"
#include "document_opener.h"
#include "environment.h"
#include "gentle_scrollable_frame.h"
#include "info_dialog.h"
#include "label.h"
#include "layout_units.h"
#include "path_qstring.h"
#include "platform.h"
#include "print_notice.h"
#include "settings_dialog.h"
#include "single_instance.h"
#include "spoken_text.h"
#include "state_file.h"
#include "state_file_watch.h"
#include "tab_view.h"
#include "theme.h"
#include "top_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <system_error>

namespace proviantor {

namespace {

const QString SAVE_FAILED_TITLE = QStringLiteral("Speichern fehlgeschlagen");
const QString SAVE_FAILED_LEAD = QStringLiteral("Die Daten konnten nicht gespeichert werden:");

// The system's error text of a failure.
QString error_text(const std::exception& error) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return QString::fromStdString(system->code().message());
    return QString::fromUtf8(error.what());
}

}  // namespace

ProviantorApp::ProviantorApp(QMainWindow* root_window, kit::Dialogs& dialogs, SingleInstance* instance)
    : QObject(root_window), root(root_window), dialogs_(dialogs), icon_png_(_resource_path(ICON_PNG)),
      instance_(instance) {
    StateFileRead read = read_state_file();
    state_ = read.state ? std::move(*read.state) : default_state();
    start_notice_ = _start_notice(read);
    state_watch_ = new StateFileWatch(this);
    state_watch_->remember(read.text);
    connect(state_watch_, &StateFileWatch::outside_change, this, [this] { _reload_changed_file(); });
    kit::Theme::instance().set_appearance_mode(QString::fromStdString(state_.appearance_mode()));
    kit::GentleScrollableFrame::scroll_multiplier = state_.scroll_speed();
    root->setWindowTitle(QStringLiteral("Proviantor"));
    root->resize(1500, 980);
    _reset_minsize_to_screen();
    kit::Theme::instance().set_scaling(state_.font_scale());
    root->installEventFilter(this);  // the close request goes to on_close
    _set_window_icon();
    _sync_root_bg();
    _start_maximized();
    _maybe_offer_desktop_shortcut();

    auto* content = new QWidget(root);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    root->setCentralWidget(content);
    _build_topbar(content);
    print_notice = new PrintNotice(content);
    layout->addWidget(print_notice);
    connect(print_notice, &PrintNotice::folder_requested, this, [this](const std::filesystem::path& folder) {
        if (!_open_file(folder))
            dialogs_.information(root, QStringLiteral("Ordner öffnen"),
                                 QStringLiteral("Der Ordner ließ sich nicht öffnen:\n") + path_qstring(folder));
    });
    _build_tabs(content);
    _install_shortcuts();
    _fit_header();
    connect(&kit::Theme::instance(), &kit::Theme::scaling_changed, this, [this] { _fit_header(); });
    // The window starts with the focus on the tab strip, where Space changes nothing.
    outer_tabs->tab_bar()->setFocus(Qt::OtherFocusReason);
    refresh_all();
    _install_appearance_autocorrect();
    QTimer::singleShot(0, this, &ProviantorApp::_show_start_notices);
    QTimer::singleShot(0, this, &ProviantorApp::_check_reminders);
    QTimer::singleShot(0, this, &release_free_memory);
}

bool ProviantorApp::save(bool always_report) { return _save(always_report) == Saved::Written; }

ProviantorApp::Saved ProviantorApp::_save(bool always_report) {
    if (!_may_write(always_report)) {
        unsaved_changes_ = true;
        return Saved::NotWritten;
    }
    // A readable change of another program wins over this one; an unreadable one does not.
    if (state_watch_->changed_outside() && _reload_changed_file()) return Saved::GaveWay;
    try {
        state_watch_->remember(save_state(state_));
        save_failure_shown_ = false;
        unsaved_changes_ = false;
        return Saved::Written;
    } catch (const std::exception& error) {
        const bool report = always_report || !save_failure_shown_;
        // Marked before the box shows: the field that loses the focus to it commits and saves again.
        save_failure_shown_ = true;
        if (report) dialogs_.error(root, SAVE_FAILED_TITLE, SAVE_FAILED_LEAD + QLatin1Char('\n') + error_text(error));
        return Saved::NotWritten;
    }
}

void ProviantorApp::refresh_all() {
    _refresh_household_counts();
    render_gauge();
    render_water_gauge();
    render_vorraete_list();
    render_einkauf_list();
    render_best_before();
}

void ProviantorApp::manual_save() {
    if (!save(true)) return;
    save_status_lbl->setText(QStringLiteral("Gespeichert ✓ ") + QString::fromStdString(local_time_text("%H:%M:%S")));
    _announce_save_status();
    // Earlier timers stay: each empties the label when it fires, whatever it shows then.
    QTimer::singleShot(SAVE_STATUS_MS, save_status_lbl, [label = save_status_lbl] {
        label->clear();
        label->setAccessibleName(QString());
    });
}

void ProviantorApp::_announce_save_status() {
    // Screen readers hear the new status without moving there: the label's name is the status in
    // words, and the change is reported as an alert (Qt 6.8 and later: as an announcement).
    const QString spoken = kit::spoken_text(save_status_lbl->text());
    save_status_lbl->setAccessibleName(spoken);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(save_status_lbl, spoken);
    QAccessible::updateAccessibility(&announcement);
#endif
    QAccessibleEvent alert(save_status_lbl, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ProviantorApp::open_info() {
    auto* dialog = new InfoDialog(root);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void ProviantorApp::_goto_household_tab() { show_page(Page::Household); }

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
    return {};
}

ProviantorApp::Page ProviantorApp::current_page() const { return static_cast<Page>(outer_tabs->current_index()); }

void ProviantorApp::show_page(Page page) { outer_tabs->set_current_index(static_cast<int>(page)); }

void ProviantorApp::_sync_root_bg() {
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, kit::ROOT_BG.current());
    root->setPalette(palette);
    root->setAutoFillBackground(true);
}

void ProviantorApp::_reset_maxsize_to_screen() {
    _reset_minsize_to_screen();
    if (QScreen* screen = root->screen()) root->setMaximumSize(screen->size().expandedTo(root->minimumSize()));
}

void ProviantorApp::_reset_minsize_to_screen() {
    // Never larger than what the screen offers (a small screen, a high scale factor).
    QSize least = MIN_WINDOW_SIZE;
    if (QScreen* screen = root->screen()) least = least.boundedTo(screen->availableGeometry().size());
    root->setMinimumSize(least);
}

bool ProviantorApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == root && event->type() == QEvent::Close) {
        on_close(static_cast<QCloseEvent*>(event));
        return true;
    }
    // The window comes back (after a while away, a computer that slept): has the day turned?
    if (watched == root && event->type() == QEvent::WindowActivate && day_watch) day_watch->check();
    if (watched == root && event->type() == QEvent::Resize) _fit_header();
    return QObject::eventFilter(watched, event);
}

void ProviantorApp::on_close(QCloseEvent* event) {
    // The focused field commits what it shows first: Qt would deliver its focus-out only after
    // the window is gone.
    if (QWidget* focus = QApplication::focusWidget(); focus && root->isAncestorOf(focus)) focus->clearFocus();
    if (instance_ && !instance_->ensure_lock()) {
        // Without the lock nothing is written; changes that were kept in this window only go.
        if (unsaved_changes_ &&
            !dialogs_.ask_yes_no(root, QStringLiteral("Trotzdem beenden?"),
                                 QStringLiteral("Deine Änderungen wurden nicht gespeichert, weil der Datenordner nicht "
                                                "gesperrt werden konnte. Trotzdem beenden? Sie gehen dann verloren."),
                                 kit::DefaultAnswer::No)) {
            event->ignore();
            return;
        }
        event->accept();
        return;
    }
    // What another program wrote since we last looked stays: this program's last changes give way.
    // What it wrote unreadably is kept aside, and the plan is written over it.
    if (state_watch_->changed_outside() && _reload_changed_file(false)) {
        event->accept();
        return;
    }
    try {
        state_watch_->remember(save_state(state_));
        save_failure_shown_ = false;
    } catch (const std::exception& error) {
        dialogs_.error(root, SAVE_FAILED_TITLE, SAVE_FAILED_LEAD + QLatin1Char('\n') + error_text(error));
        const bool close_anyway = dialogs_.ask_yes_no(
            root, QStringLiteral("Trotzdem beenden?"),
            QStringLiteral("Die Daten konnten nicht gespeichert werden. Trotzdem beenden? "
                           "Was seit dem letzten Speichern geändert wurde, geht dann verloren."),
            kit::DefaultAnswer::No);
        if (!close_anyway) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void ProviantorApp::_set_window_icon() {
    const QPixmap icon(QString::fromStdU16String(icon_png_.u16string()));
    if (icon.isNull()) return;  // no icon file: the system's default icon stays
    window_icon_ = icon;
    root->setWindowIcon(window_icon_);
    QApplication::setWindowIcon(window_icon_);  // every later window and dialog
}

void ProviantorApp::_start_maximized() { QTimer::singleShot(0, this, &ProviantorApp::_apply_maximized); }

void ProviantorApp::_apply_maximized() {
    _reset_maxsize_to_screen();
    root->setWindowState(root->windowState() | Qt::WindowMaximized);
    root->show();
    if (!root->isMaximized())
        if (QWindow* window = root->windowHandle()) window->showMaximized();
    if (!root->isMaximized()) {
        _cover_screen();
        return;
    }
    // Some window systems take the maximized state without acting on it (an X server without a
    // window manager); a window that has not grown by then covers the screen instead.
    QTimer::singleShot(MAXIMIZE_CHECK_MS, this, [this] {
        const QScreen* screen = root->screen();
        if (!screen || !root->isMaximized()) return;
        const QSize available = screen->availableGeometry().size();
        constexpr int TOLERANCE = 8;
        if (root->frameGeometry().width() < available.width() - TOLERANCE ||
            root->frameGeometry().height() < available.height() - TOLERANCE)
            _cover_screen();
    });
}

void ProviantorApp::_cover_screen() {
    if (QScreen* screen = root->screen()) {
        root->setWindowState(root->windowState() & ~Qt::WindowMaximized);
        root->setGeometry(QRect(QPoint(0, 0), screen->size()));
    }
}

void ProviantorApp::_maybe_offer_desktop_shortcut() {
    if (claim_shortcut_offer()) QTimer::singleShot(SHORTCUT_QUESTION_MS, this, &ProviantorApp::_ask_desktop_shortcut);
}

void ProviantorApp::_ask_desktop_shortcut() {
    if (!dialogs_.ask_yes_no(root, QStringLiteral("Verknüpfung erstellen"),
                             QStringLiteral("Soll eine Verknüpfung zum Proviantor auf deinem Schreibtisch angelegt "
                                            "werden?"),
                             kit::DefaultAnswer::Yes))
        return;
    try {
        if (make_desktop_shortcut(home_dir() / "Desktop", executable_path()))
            dialogs_.information(root, QStringLiteral("Fertig"),
                                 QStringLiteral("Verknüpfung wurde auf dem Schreibtisch angelegt."));
    } catch (const std::exception& error) {
        dialogs_.error(root, QStringLiteral("Fehlgeschlagen"),
                       QStringLiteral("Verknüpfung konnte nicht erstellt werden:\n") + error_text(error));
    }
}

void ProviantorApp::_build_topbar(QWidget* content) {
    header_row_ = new QWidget(content);
    top_bar = new TopBar(icon_png_, header_row_);
    auto* holder = new QVBoxLayout(header_row_);  // its margins: _apply_header_form
    holder->addWidget(top_bar);
    static_cast<QVBoxLayout*>(content->layout())->addWidget(header_row_);
    save_status_lbl = top_bar->save_status_lbl();
    connect(top_bar->save_button(), &QPushButton::clicked, this, &ProviantorApp::manual_save);
    connect(top_bar->info_button(), &QPushButton::clicked, this, &ProviantorApp::open_info);
    connect(top_bar->settings_button(), &QPushButton::clicked, this, &ProviantorApp::open_settings);
}

void ProviantorApp::_build_tabs(QWidget* content) {
    outer_tabs = new kit::TabView(content, 14);
    outer_tabs->set_strip_color(kit::ROOT_BG);
    outer_tabs->tab_bar()->setAccessibleName(QStringLiteral("Reiter"));
    auto* holder = new QVBoxLayout;
    kit::set_unit_margins(holder, 14, 0, 14, 14);
    holder->addWidget(outer_tabs);
    static_cast<QVBoxLayout*>(content->layout())->addLayout(holder, 1);
    for (Page page : PAGES) outer_tabs->add_tab(page_label(page));
    show_page(Page::Overview);
    _build_overview_tab(outer_tabs->tab(page_label(Page::Overview)));
    _build_household_tab(outer_tabs->tab(page_label(Page::Household)));
    _build_auswahl_tab(outer_tabs->tab(page_label(Page::Stock)));
    _build_einkauf_tab(outer_tabs->tab(page_label(Page::Shopping)));
    _build_best_before_tab(outer_tabs->tab(page_label(Page::BestBefore)));
}

void ProviantorApp::_show_printed(const std::filesystem::path& file) {
    print_notice->show_saved(file);
    if (!_open_file(file))
        dialogs_.information(root, QStringLiteral("Gespeichert"),
                             QStringLiteral("Die PDF-Datei ist gespeichert, aber kein Programm zum Anzeigen ließ sich "
                                            "starten:\n") + path_qstring(file));
}

void ProviantorApp::_fit_header() {
    if (!top_bar || !outer_tabs) return;
    // The header (top bar and tabs) takes at most a fifth of the window's height. Where the top
    // bar above the tab strip would take more, it is compact: one line with the tab strip where the
    // tabs fit beside it, else above a column of tabs at the left where the window is wide enough
    // for it, else one line in which the tabs scroll.
    const kit::Theme& theme = kit::Theme::instance();
    const int width = root->width(), height = root->height();
    top_bar->set_compact(false);
    top_bar->set_brand_shown(true);
    const int strip_height = outer_tabs->tab_bar()->fontMetrics().height() + theme.px(2 * 3 + 4 + 6) + 2;
    const int two_rows = theme.px(14 + 6) + top_bar->heightForWidth(std::max(1, width - theme.px(18 + 18))) + strip_height;
    HeaderForm form = HeaderForm::TwoRows;
    if (two_rows * HEADER_SHARE > height) {
        top_bar->set_compact(true);
        top_bar->set_brand_shown(false);
        const int tabs_width = outer_tabs->tab_bar()->line_width();
        const int column_width = outer_tabs->tab_bar()->column_width() + theme.px(10 + 14);
        const int room = width - theme.px(14 + 14);
        if (tabs_width + top_bar->sizeHint().width() <= room)
            form = HeaderForm::OneLine;
        else if (column_width * 100 <= width * SIDE_TABS_PERCENT &&
                 column_width + outer_tabs->pages_least_width() <= room)
            form = HeaderForm::Side;
        else
            form = HeaderForm::OneLine;
    }
    _apply_header_form(form);
}

void ProviantorApp::_apply_header_form(HeaderForm form) {
    header_form_ = form;
    top_bar->set_compact(form != HeaderForm::TwoRows);
    top_bar->set_brand_shown(form != HeaderForm::OneLine);
    outer_tabs->set_side(form == HeaderForm::Side);
    // The focus stays where it was: moving the bar does not move it.
    if (form == HeaderForm::OneLine) {
        outer_tabs->set_corner_widget(top_bar);
        header_row_->hide();
        return;
    }
    outer_tabs->set_corner_widget(nullptr);
    if (top_bar->parentWidget() != header_row_) header_row_->layout()->addWidget(top_bar);
    top_bar->show();
    // Beside a column of tabs the bar keeps its logo and title on one low line.
    const kit::Theme& theme = kit::Theme::instance();
    header_row_->layout()->setContentsMargins(theme.px(18), theme.px(form == HeaderForm::Side ? 6 : 14), theme.px(18),
                                              theme.px(6));
    header_row_->show();
}

void ProviantorApp::_install_appearance_autocorrect() {
    connect(&kit::Theme::instance(), &kit::Theme::effective_mode_changed, this,
            &ProviantorApp::_on_system_appearance_change);
}

void ProviantorApp::_on_system_appearance_change(const QString&) {
    _sync_root_bg();
    render_vorraete_list();
    render_einkauf_list();
}

}  // namespace proviantor
