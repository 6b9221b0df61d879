// The layout check over every tab and dialog of the real program, at one font scale per test, on
// the screen that the test's platform configures (CTest runs this program once per screen).

#include "app/info_dialog.h"
#include "app/top_bar.h"
#include "app_fixture.h"
#include "kit/button.h"
#include "kit/constants.h"
#include "kit/dialogs.h"
#include "kit/label.h"
#include "kit/list_roles.h"
#include "kit/list_table.h"
#include "kit/row_delegate.h"
#include "kit/scroll_into_view.h"
#include "kit/tab_view.h"
#include "layout_check.h"
#include "settings/settings_dialog.h"
#include "views/new_food_dialog.h"
#include "views/best_before_tab.h"
#include "views/overview_tab.h"
#include "views/shopping_tab.h"
#include "views/stock_tab.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <string>

using namespace proviantor;

namespace {

// A household, stock in several categories (the overview shows its category bars) and a food of
// the user's own with a long name (its row label clips).
std::string state_text(double font_scale) {
    return R"({"household": {"erw_m2650": 2, "kind_w1012": 1, "senior_m65": 1},
  "stock": {"nudeln": 2500.0, "reis": 1000.0, "trinkwasser": 12000.0, "walnuesse": 200.0},
  "customItems": [{"id": "custom_1", "name": "Selbst eingekochtes Apfelmus mit Zimt und Vanille aus dem Garten",
    "category": "Süßes & Brotaufstriche", "unit": "g", "kcal100": 80, "weekQty": 100, "isCustom": true}],
  "fontScale": )" + std::to_string(font_scale) + "}";
}

class LayoutMatrix : public test_support::AppTest, public ::testing::WithParamInterface<double> {
protected:
    QRect available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    QString cell(const QString& where) const {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        return QStringLiteral("[%1x%2 at scale factor %3, font scale %4, %5]")
            .arg(screen.width())
            .arg(screen.height())
            .arg(QGuiApplication::primaryScreen()->devicePixelRatio())
            .arg(GetParam())
            .arg(where);
    }

    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
    }

    void expect_fits(const QWidget* window, const QString& where) {
        settle();
        const QStringList faults = test_support::layout_faults(window, available());
        EXPECT_TRUE(faults.isEmpty()) << cell(where).toStdString() << "\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }

    // The food rows of a list that stand whole in view: inside the list and every scrolling page
    // around it, and inside the window.
    static int whole_food_rows_in_view(kit::ListTable* list) {
        const QRegion shown = list->viewport()->visibleRegion();
        int whole = 0;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (kit::row_kind(index) != kit::RowKind::Food) continue;
            QRect rect = list->visualRect(index);
            rect.setLeft(0);
            rect.setWidth(list->viewport()->width());
            if (!rect.isEmpty() && shown.intersected(rect) == QRegion(rect)) ++whole;
        }
        return whole;
    }

    // Every cell of the food rows in view has a size inside the list's width, and no text of a
    // row (name, hint, state, the details under a name) is cut where the row's width would hold it.
    void expect_rows_whole(kit::ListTable* list, const QString& where) {
        using kit::RowDelegate;
        const int width = list->viewport()->width();
        const int pads = RowDelegate::ROW_PAD_X + RowDelegate::FIRST_PAD + RowDelegate::CELL_PAD;
        const QRegion shown = list->viewport()->visibleRegion();
        int checked = 0;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex first = list->model()->index(row, 0);
            if (kit::row_kind(first) != kit::RowKind::Food || !shown.intersects(list->visualRect(first))) continue;
            ++checked;
            for (int c = 0; c < list->model()->columnCount(); ++c) {
                const QModelIndex index = list->model()->index(row, c);
                const QRect rect = list->visualRect(index);
                const QString at = cell(QStringLiteral("%1, row %2, column %3").arg(where).arg(row).arg(c));
                EXPECT_FALSE(list->isColumnHidden(c)) << at.toStdString();
                EXPECT_FALSE(rect.isEmpty()) << at.toStdString();
                EXPECT_TRUE(rect.left() >= 0 && rect.right() < width) << at.toStdString();
                const kit::CellKind kind = kit::cell_kind(index);
                if (kind != kit::CellKind::Name && kind != kit::CellKind::Secondary && kind != kit::CellKind::StateWord)
                    continue;
                const QFontMetrics metrics(list->font_of(kind));
                const QString text = index.data().toString();
                const int need = metrics.horizontalAdvance(text);
                if (need <= width - 2 * pads) {
                    EXPECT_LE(need, rect.width() - pads) << at.toStdString() << " \"" << text.toStdString() << "\"";
                }
                if (kind != kit::CellKind::Name || !list->shows_details()) continue;
                QFont detail_font = list->font_of(kind);
                detail_font.setPointSize(kit::row_font_points(list->font_scale(), list->detail_base()));
                const QStringList details = index.data(kit::DetailRole).toStringList();
                const QVariantList folds = index.data(kit::DetailFoldRole).toList();
                if (list->reflowed()) {
                    // After the name, on as many lines as the row gives them.
                    const int more = kit::flow_details_after_name(std::min(need, rect.width() - pads), details, folds,
                                                                  QFontMetrics(detail_font), rect.width() - pads);
                    EXPECT_GE(rect.height(), metrics.height() + more * QFontMetrics(detail_font).height())
                        << at.toStdString() << " " << details.join(" · ").toStdString();
                    continue;
                }
                int details_need = 0;
                for (int i = 0; i < details.size(); ++i)
                    if (!details[i].isEmpty() && folds.value(i).toInt() == 0)
                        details_need += QFontMetrics(detail_font).horizontalAdvance(details[i]) + RowDelegate::DETAIL_GAP;
                EXPECT_LE(details_need, list->detail_lines() * (rect.width() - pads))
                    << at.toStdString() << " " << details.join(" · ").toStdString();
            }
        }
        EXPECT_GT(checked, 0) << cell(where).toStdString();
    }

    template <class Dialog>
    Dialog* open_dialog(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        Dialog* dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible()) dialog = d;
            return dialog != nullptr;
        }));
        return dialog;
    }
};

TEST_P(LayoutMatrix, EveryTabAndDialogFitsTheScreen) {
    // The screen that CTest configured for this run.
    if (const QByteArray expected = qgetenv("PROVIANTOR_TEST_SCREEN"); !expected.isEmpty()) {
        const QSize logical = QGuiApplication::primaryScreen()->size();
        ASSERT_EQ(QStringLiteral("%1x%2").arg(logical.width()).arg(logical.height()).toLatin1(), expected);
    }
    test_support::write_state_file(state_text(GetParam()));
    start();
    ASSERT_TRUE(wait_until_maximized());
    test_support::wraps_within_card(app->overview_tab->gauge_note_lbl, app->overview_tab->gauge_note_lbl->parentWidget());

    for (const QString& tab : app->outer_tabs->tab_names()) {
        app->outer_tabs->set_current(tab);
        expect_fits(root.get(), QStringLiteral("tab ") + tab);
        // The header (top bar and tabs) takes at most a fifth of the window's height.
        const int page_top = app->outer_tabs->tab(tab)->mapTo(root.get(), QPoint(0, 0)).y();
        EXPECT_LE(page_top * 5, root->height()) << cell(QStringLiteral("header above ") + tab).toStdString();
    }

    if (auto* settings = open_dialog<SettingsDialog>(app->top_bar->settings_button())) {
        expect_fits(settings, QStringLiteral("settings"));
        settings->close();
        settle();
    }
    if (auto* info = open_dialog<InfoDialog>(app->top_bar->info_button())) {
        expect_fits(info, QStringLiteral("information"));
        info->close();
        settle();
    }
    // A laptop's screen shows three whole food rows of the stock list (768 pixels high and more; two
    // on a screen of 720), and of every list where type larger than the standard folds the cards
    // above it; every cell in its place and no text cut. At the largest scale a food row takes two
    // lines of 39 pt type (about 160 px): there one row fewer.
    const struct {
        QString tab;
        kit::ListTable* list;
    } lists[] = {{ProviantorApp::TAB_STOCK, app->stock_tab->list},
                 {ProviantorApp::TAB_SHOPPING, app->shopping_tab->list},
                 {ProviantorApp::TAB_BEST_BEFORE, app->best_before_tab->list}};
    for (const auto& shown : lists) {
        app->outer_tabs->set_current(shown.tab);
        settle();
        const QString where = QStringLiteral("list of ") + shown.tab;
        const int least = (available().height() >= 768 ? 3 : 2) - (GetParam() >= 3.0 ? 1 : 0);
        if (shown.list == app->stock_tab->list || GetParam() > kit::FONT_SCALE_BASELINE) {
            EXPECT_GE(whole_food_rows_in_view(shown.list), least) << cell(where + " rows in view").toStdString();
        }
        // The rows' texts, with the list brought into the page's view where the page scrolls.
        kit::scroll_into_view(shown.list);
        settle();
        expect_rows_whole(shown.list, where);
    }
    app->outer_tabs->set_current(ProviantorApp::TAB_STOCK);
    settle();
    if (auto* new_food = open_dialog<NewFoodDialog>(app->stock_tab->add_button)) {
        expect_fits(new_food, QStringLiteral("new food"));
        new_food->close();
        settle();
    }
}

// Runs `act` on the next modal window as soon as it shows, while its caller waits in exec().
void on_next_modal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

// The program's real message boxes and file dialogs (not the scripted ones of the other tests):
// each fits the screen at the font scale, Return gives the default answer and Escape the safe one,
// and the file dialog starts in the home folder.
TEST_P(LayoutMatrix, MessageBoxesAndFileDialogsFitTheScreen) {
    test_support::write_state_file(state_text(GetParam()));
    start();
    ASSERT_TRUE(wait_until_maximized());
    kit::QtDialogs real;
    const QString question = QStringLiteral("„Selbst eingekochtes Apfelmus mit Zimt und Vanille aus dem Garten“ "
                                            "wirklich löschen?");
    struct Case {
        kit::DefaultAnswer default_answer;
        Qt::Key key;
        bool yes;
    };
    for (const Case& c : {Case{kit::DefaultAnswer::No, Qt::Key_Return, false},
                          Case{kit::DefaultAnswer::Yes, Qt::Key_Return, true},
                          Case{kit::DefaultAnswer::Yes, Qt::Key_Escape, false}}) {
        on_next_modal([&](QWidget* box) {
            expect_fits(box, QStringLiteral("question"));
            QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(real.ask_yes_no(root.get(), QStringLiteral("Löschen"), question, c.default_answer), c.yes)
            << cell(QStringLiteral("question answered by a key")).toStdString();
    }

    on_next_modal([&](QWidget* box) {
        expect_fits(box, QStringLiteral("message"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    real.error(root.get(), QStringLiteral("Export fehlgeschlagen"),
               QStringLiteral("Die Datei konnte nicht geschrieben werden: Keine Berechtigung"));

    QString start_folder;
    on_next_modal([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) start_folder = dialog->directory().absolutePath();
        expect_fits(modal, QStringLiteral("file dialog"));
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    const kit::FileType json{QStringLiteral("JSON-Datei"), QStringLiteral("*.json")};
    EXPECT_FALSE(real.save_as_path(root.get(), QStringLiteral("Exportieren"), QStringLiteral("proviantor_export.json"),
                                   json, QStringLiteral(".json")));
    EXPECT_EQ(start_folder, QDir::home().absolutePath());
}

std::string scale_name(const ::testing::TestParamInfo<double>& info) {
    return "Scale" + std::to_string(static_cast<int>(info.param * 100 + 0.5));
}

INSTANTIATE_TEST_SUITE_P(FontScales, LayoutMatrix, ::testing::Values(0.75, 1.0, 1.5, 2.0, 3.0), scale_name);

}  // namespace
