// Legibility in both appearances: every text that the program shows, in the main window's four
// tabs and in its three dialogs, stands out from what lies behind it by at least 4.5:1 (3:1 for
// large text), and the edge of every button, entry and combo box by at least 3:1. The text colour is the one the widget
// resolved; what lies behind it is read from the rendered window.

#include "app_fixture.h"

#include "app/top_bar.h"
#include "kit/button.h"
#include "kit/check_box.h"
#include "kit/label.h"
#include "kit/combo_box.h"
#include "kit/entry.h"
#include "kit/list_table.h"
#include "kit/palette_green.h"
#include "kit/progress_bar.h"
#include "kit/row_palette.h"
#include "kit/slider.h"
#include "kit/tab_view.h"
#include "settings/settings_dialog.h"
#include "views/overview_tab.h"
#include "views/power_cut_card.h"
#include "views/reminder_bar.h"
#include "list_access.h"
#include "shown_texts.h"
#include "views/chip_row.h"
#include "views/shopping_tab.h"
#include "views/stock_tab.h"
#include "widget_probes.h"

#include <QApplication>
#include <QFontInfo>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace proviantor {
using test_support::contrast;
namespace {

// The colours of `rect` in `image`, most frequent first.
std::vector<QRgb> colours_by_frequency(const QImage& image, const QRect& rect) {
    std::map<QRgb, int> counts;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    std::vector<std::pair<int, QRgb>> sorted;
    for (const auto& [rgb, count] : counts) sorted.emplace_back(count, rgb);
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QRgb> out;
    for (const auto& [count, rgb] : sorted) out.push_back(rgb);
    return out;
}

// Large text in the sense of the legibility rule: 14 points bold or 18 points.
bool large(const QFont& font) {
    const double points = QFontInfo(font).pixelSize() * 72.0 / 96.0;
    return points >= 18 || (font.bold() && points >= 14);
}

struct Sample {
    QString where;
    QString text;
    QColor fg;
    QRect rect;  // in the window
    bool large;
};

// Every text shown in `window`, with the colour it is drawn in. Disabled controls are left out,
// as the rule leaves them out.
std::vector<Sample> texts_of(QWidget* window, const QImage& shot) {
    std::vector<Sample> samples;
    for (const test_support::ShownText& shown : test_support::shown_texts(window, true)) {
        QWidget* w = shown.widget;
        QColor fg = w->palette().color(shown.placeholder ? QPalette::PlaceholderText : w->foregroundRole());
        if (auto* tab = qobject_cast<QAbstractButton*>(w); tab && tab->property("tabName").isValid()) {
            // A tab button's text colour comes from the tab strip's style rules: the shown tab's
            // differs from the others'.
            fg = (tab->isChecked() ? kit::green::BUTTON_TEXT : kit::green::TAB_TEXT).current();
        } else if (shown.tab) {
            // A tab's text takes its colour from the tab's own style rule: of the four colours
            // seen most often on the tab, away from its rounded ends, the one that differs most
            // from its fill (the others are the edges of the letters and what shows beside the tab).
            const int end = shown.rect.height() / 2;
            const std::vector<QRgb> colours = colours_by_frequency(shot, shown.rect.adjusted(end, 0, -end, 0));
            if (colours.size() < 2) continue;
            fg = QColor(colours[1]);
            for (std::size_t i = 2; i < std::min<std::size_t>(colours.size(), 4); ++i)
                if (contrast(QColor(colours[i]), QColor(colours[0])) > contrast(fg, QColor(colours[0])))
                    fg = QColor(colours[i]);
        }
        QString where = QString::fromLatin1(w->metaObject()->className());
        if (!w->objectName().isEmpty()) where += "#" + w->objectName();
        samples.push_back({where, shown.text, fg, shown.rect, large(w->font())});
    }
    // The lists draw their cells themselves: the text colour is read off the drawn cell, as the
    // colour among its most frequent ones that stands out most from the most frequent (its fill).
    for (auto* view : window->findChildren<kit::ListTable*>()) {
        if (!view->isVisible() || view->visibleRegion().isEmpty() || !view->model()) continue;
        auto* delegate = static_cast<kit::RowDelegate*>(view->itemDelegate());
        QWidget* viewport = view->viewport();
        const int first = view->rowAt(0);
        const int last = view->rowAt(viewport->height() - 1) < 0 ? view->model()->rowCount() - 1
                                                                   : view->rowAt(viewport->height() - 1);
        for (int r = std::max(first, 0); r <= last; ++r) {
            for (int c = 0; c < view->model()->columnCount(); ++c) {
                const QModelIndex index = view->model()->index(r, c);
                // Only cells wholly in sight: the list may reach below the page's visible part.
                const QRect seen = viewport->visibleRegion().boundingRect();
                if (view->isColumnHidden(c) || !seen.contains(view->visualRect(index).intersected(viewport->rect())))
                    continue;
                const auto kind = static_cast<kit::CellKind>(index.data(kit::CellKindRole).toInt());
                const bool food = index.data(kit::RowKindRole).toInt() == int(kit::RowKind::Food);
                QString text = index.data().toString();
                if (food && kind == kit::CellKind::Tick)
                    text = index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("✓") : QString();
                if (food && kit::is_field(kind) && text.isEmpty()) text = index.data(kit::PlaceholderRole).toString();
                if (text.isEmpty() || (food && kit::is_button(kind) && kind != kit::CellKind::Tick &&
                                       !index.data(kit::ButtonEnabledRole).toBool()))
                    continue;
                QRect rect = view->visualRect(index).intersected(viewport->rect());
                if (food) {
                    const QRect control = delegate->control_rect(view->visualRect(index), index);
                    if (control.isValid()) rect = control.adjusted(1, 1, -1, -1);  // inside a ring or border
                }
                rect.translate(viewport->mapTo(window, QPoint(0, 0)));
                const std::vector<QRgb> colours = colours_by_frequency(shot, rect);
                if (colours.size() < 2) continue;
                QColor fg(colours[1]);
                for (std::size_t i = 2; i < std::min<std::size_t>(colours.size(), 6); ++i)
                    if (contrast(QColor(colours[i]), QColor(colours[0])) > contrast(fg, QColor(colours[0])))
                        fg = QColor(colours[i]);
                const auto row_kind = static_cast<kit::RowKind>(index.data(kit::RowKindRole).toInt());
                const QFont font = food ? view->font_of(kind) : view->heading_font(row_kind);
                samples.push_back({QStringLiteral("ListTable"), text, fg, rect, large(font)});
            }
        }
    }
    return samples;
}

// Lets the layouts that a newly shown page asks for take effect (a page's content may change its
// height when it is first laid out at the window's width), as they do before the next frame.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// The texts of `window` that fall short, one line each.
QStringList illegible_texts(QWidget* window) {
    settle();
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStringList failures;
    for (const Sample& s : texts_of(window, shot)) {
        // What lies behind a text is the colour that most of its widget shows.
        const std::vector<QRgb> colours = colours_by_frequency(shot, s.rect);
        if (colours.empty()) continue;
        const QColor bg(colours.front());
        // A text colour that is partly transparent (as Qt makes placeholders) shows blended.
        const double a = s.fg.alphaF();
        const QColor fg = QColor::fromRgbF(float(s.fg.redF() * a + bg.redF() * (1 - a)),
                                           float(s.fg.greenF() * a + bg.greenF() * (1 - a)),
                                           float(s.fg.blueF() * a + bg.blueF() * (1 - a)));
        const double ratio = contrast(fg, bg);
        const double needed = s.large ? 3.0 : 4.5;
        if (ratio < needed)
            failures << QStringLiteral("%1 \"%2\": %3 on %4 is %5:1, needs %6:1")
                            .arg(s.where, s.text.left(40), fg.name(), bg.name())
                            .arg(ratio, 0, 'f', 2)
                            .arg(needed);
    }
    failures.removeDuplicates();
    return failures;
}

// The controls of `window` whose edge does not stand out by 3:1 from what lies just outside it,
// read at the middle of the control's top edge. Disabled controls are left out, as the rule
// leaves them out.
QStringList faint_edges(QWidget* window) {
    settle();
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStringList failures;
    QWidgetList controls;
    for (auto* w : window->findChildren<kit::Button*>()) controls << w;
    for (auto* w : window->findChildren<kit::Entry*>()) controls << w;
    for (auto* w : window->findChildren<kit::ComboBox*>()) controls << w;
    for (QWidget* w : controls) {
        if (!w->isVisible() || !w->isEnabled() || w->visibleRegion().isEmpty()) continue;
        const QPoint edge = w->mapTo(window, QPoint(w->width() / 2, 0));
        if (!shot.rect().contains(edge - QPoint(0, 1)) || !w->visibleRegion().contains(QPoint(w->width() / 2, 0)))
            continue;
        const QColor inside = shot.pixelColor(edge), outside = shot.pixelColor(edge - QPoint(0, 1));
        const double ratio = contrast(inside, outside);
        if (ratio < 3.0) {
            const auto* button = qobject_cast<QAbstractButton*>(w);
            failures << QStringLiteral("%1 \"%2\": edge %3 on %4 is %5:1")
                            .arg(QString::fromLatin1(w->metaObject()->className()), button ? button->text() : QString(),
                                 inside.name(), outside.name())
                            .arg(ratio, 0, 'f', 2);
        }
    }
    failures.removeDuplicates();
    return failures;
}

class ContrastTest : public test_support::AppTest, public ::testing::WithParamInterface<const char*> {
protected:
    void start_in(const std::string& household) {
        test_support::write_state_file(R"({"appearanceMode": ")" + std::string(GetParam()) + R"(", "household": )" +
                                       household + R"(,
            "customItems": [{"id": "custom_1", "name": "Kekse", "category": "Süßes & Brotaufstriche",
                             "unit": "Stk", "kcal100": 450.0, "weekQty": 2.0, "isCustom": true}],
            "stock": {"nudeln": 5000, "trinkwasser": 3000}, "selected": {"nudeln": true, "custom_1": true}})");
        start();
    }

    // Each tab of the main window in turn.
    QStringList illegible_in_tabs() {
        QStringList failures;
        for (const QString& tab : {ProviantorApp::TAB_OVERVIEW, ProviantorApp::TAB_HOUSEHOLD,
                                   ProviantorApp::TAB_STOCK, ProviantorApp::TAB_SHOPPING}) {
            app->outer_tabs->set_current(tab);
            for (const QString& f : illegible_texts(root.get())) failures << tab + ": " + f;
            for (const QString& f : faint_edges(root.get())) failures << tab + ": " + f;
        }
        return failures;
    }

    // The dialog that `open` shows, checked and closed.
    QStringList illegible_in_dialog(const std::function<void()>& open) {
        const QWidgetList before = QApplication::topLevelWidgets();
        open();
        QStringList failures;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (before.contains(window) || !window->isVisible()) continue;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            for (const QString& f : illegible_texts(window)) failures << window->windowTitle() + ": " + f;
            for (const QString& f : faint_edges(window)) failures << window->windowTitle() + ": " + f;
            window->close();
        }
        QApplication::processEvents();
        return failures;
    }
};

TEST_P(ContrastTest, EveryTextOfAPlannedHouseholdIsLegible) {
    start_in(R"({"erw_m2650": 1, "kind46": 2})");
    ASSERT_EQ(kit::Theme::instance().effective_mode(), GetParam());
    QStringList failures = illegible_in_tabs();
    failures << illegible_in_dialog([this] { app->settings().open_settings(); });
    failures << illegible_in_dialog([this] { app->lists().open_add_item_dialog(); });
    failures << illegible_in_dialog([this] { app->open_info(); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
}

TEST_P(ContrastTest, TheHintsOfAnEmptyHouseholdAreLegible) {
    start_in("{}");
    app->outer_tabs->set_current(ProviantorApp::TAB_OVERVIEW);
    const QStringList failures = illegible_texts(root.get());
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
}

TEST_P(ContrastTest, AFocusedRowEntryShowsARingThatStandsOutFromItsRow) {
    start_in(R"({"erw_m2650": 1})");
    app->outer_tabs->set_current(ProviantorApp::TAB_STOCK);
    test_support::ListRow row(app->stock_tab->list, &app->stock_tab->rows(), "nudeln");
    QLineEdit* editor = row.entry->open();
    ASSERT_NE(editor, nullptr);
    QWidget* viewport = app->stock_tab->list->viewport();
    const QImage shot = viewport->grab().toImage();
    const QPoint corner = editor->mapTo(viewport, QPoint(0, 0));
    const QColor row_bg = kit::current_row_palette().bg;
    for (const QPoint& at : {corner, corner + QPoint(editor->width() / 2, 0), corner + QPoint(0, editor->height() / 2)}) {
        const QColor ring = shot.pixelColor(at);
        EXPECT_GE(contrast(ring, row_bg), 3.0) << ring.name().toStdString() << " on " << row_bg.name().toStdString();
    }
}

TEST_P(ContrastTest, ChipsStandOutFromTheirRow) {
    start_in(R"({"erw_m2650": 1})");
    for (const QString& tab : {ProviantorApp::TAB_STOCK, ProviantorApp::TAB_SHOPPING}) {
        app->outer_tabs->set_current(tab);
        QApplication::processEvents();
        const QImage shot = root->grab().toImage();
        const ChipRow* chips = tab == ProviantorApp::TAB_STOCK ? app->stock_tab->chip_row : app->shopping_tab->chip_row;
        for (const QString& text : ChipRow::chip_texts()) {
            const kit::Button* chip = chips->chip(text);
            ASSERT_NE(chip, nullptr);
            // The middle of the chip's top edge, and the row just above it.
            const QPoint edge = chip->mapTo(root.get(), QPoint(chip->width() / 2, 0));
            if (chip->visibleRegion().isEmpty() || !shot.rect().contains(edge - QPoint(0, 1))) continue;
            const QColor inside = shot.pixelColor(edge), outside = shot.pixelColor(edge - QPoint(0, 1));
            EXPECT_GE(contrast(inside, outside), 3.0) << tab.toStdString() << " " << text.toStdString() << ": "
                                                      << inside.name().toStdString() << " on "
                                                      << outside.name().toStdString();
        }
    }
}

// The graphics that carry meaning stand out by 3:1, read on the rendered window: the filled part
// of each bar from its track, the track's edge from the card, each tab that is not shown from the
// strip, the "ⓘ" button from the bar, the unit buttons of the rows from their row and the
// scroll-bar thumbs from their groove.
TEST_P(ContrastTest, GraphicsStandOutFromWhatTheyLieOn) {
    // Stock that fills the bars in every colour: short of food (BAD), some water (WARN), a full
    // category bar.
    start_in(R"({"erw_m2650": 1})");
    QStringList failures;
    auto check = [&](const QString& what, const QImage& shot, QPoint a, QPoint b) {
        if (!shot.rect().contains(a) || !shot.rect().contains(b)) {
            failures << what + ": out of the picture";
            return;
        }
        const QColor ca = shot.pixelColor(a), cb = shot.pixelColor(b);
        if (contrast(ca, cb) < 3.0)
            failures << QStringLiteral("%1: %2 on %3 is %4:1").arg(what, ca.name(), cb.name()).arg(contrast(ca, cb), 0, 'f', 2);
    };

    app->outer_tabs->set_current(ProviantorApp::TAB_OVERVIEW);
    settle();
    QImage shot = root->grab().toImage();
    int bars = 0;
    for (auto* bar : root->findChildren<kit::ProgressBar*>()) {
        if (!bar->isVisible() || bar->visibleRegion().isEmpty()) continue;
        const QPoint origin = bar->mapTo(root.get(), QPoint(0, 0));
        const int middle = bar->height() / 2;
        const QString name = bar->accessibleName();
        check(name + ": track edge on the card", shot, origin + QPoint(bar->width() / 2, 0), origin + QPoint(bar->width() / 2, -1));
        if (bar->fraction() > 0.05 && bar->fraction() < 0.9) {
            const int filled = int(bar->width() * bar->fraction());
            check(name + ": fill on the track", shot, origin + QPoint(filled / 2, middle),
                  origin + QPoint((filled + bar->width()) / 2, middle));
            ++bars;
        }
    }
    EXPECT_GE(bars, 2) << "a gauge and a category bar, filled in part";

    const QTabBar* tabs = app->outer_tabs->tab_bar();
    const QPoint tabs_origin = tabs->mapTo(root.get(), QPoint(0, 0));
    for (int i = 0; i < tabs->count(); ++i) {
        if (i == tabs->currentIndex()) continue;
        const QRect r = tabs->tabRect(i).translated(tabs_origin);
        check(tabs->tabText(i) + ": tab edge on the strip", shot, QPoint(r.center().x(), r.top()),
              QPoint(r.center().x(), r.top() - 1));
    }
    const QWidget* info = app->top_bar->info_button();
    const QPoint info_origin = info->mapTo(root.get(), QPoint(0, 0));
    check("ⓘ on the bar", shot, info_origin + QPoint(info->width() / 7, info->height() / 2),
          info_origin + QPoint(-1, info->height() / 2));

    app->outer_tabs->set_current(ProviantorApp::TAB_STOCK);
    settle();
    shot = root->grab().toImage();
    test_support::ListRow nudeln(app->stock_tab->list, &app->stock_tab->rows(), "nudeln");
    const QRect unit = nudeln.unit_btn->rect().translated(app->stock_tab->list->viewport()->mapTo(root.get(), QPoint(0, 0)));
    check("unit button edge on its row", shot, QPoint(unit.center().x(), unit.top()), QPoint(unit.center().x(), unit.top() - 1));
    int thumbs = 0;
    for (QScrollBar* bar : root->findChildren<QScrollBar*>()) {
        if (!bar->isVisible() || bar->maximum() <= 0 || bar->visibleRegion().isEmpty()) continue;
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        const QPoint origin = bar->mapTo(root.get(), QPoint(0, 0));
        // The thumb's middle against the groove below it (it stands at the top).
        check("scroll-bar thumb", shot, origin + thumb.center(), origin + QPoint(thumb.center().x(), bar->height() - 3));
        ++thumbs;
    }
    EXPECT_GE(thumbs, 1);
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
}

// What is chosen or on stands out from what is not by 3:1, read on the rendered window: the shown
// tab from the others, the chosen chip and option from the others, the slider's handle and the
// switch that is on from their card, the reminder's edge from the overview; the day figures and
// the lists' category headings are legible as text of ordinary size (4.5:1).
TEST_P(ContrastTest, WhatIsChosenStandsOutAndTheFiguresAreLegible) {
    test_support::write_state_file(R"({"appearanceMode": ")" + std::string(GetParam()) + R"(",
        "household": {"erw_m2650": 1}, "roundQty": true, "stock": {"nudeln": 5000, "trinkwasser": 3000},
        "bestBefore": {"nudeln": "2025-03-20"}})");
    start();
    QStringList failures;
    // The fill of a part of the picture: its most frequent colour.
    auto fill_of = [](const QImage& shot, const QRect& rect) {
        const std::vector<QRgb> colours = colours_by_frequency(shot, rect);
        EXPECT_FALSE(colours.empty()) << "nothing of it in the picture";
        return colours.empty() ? QColor() : QColor(colours.front());
    };
    auto need = [&](const QString& what, const QColor& a, const QColor& b, double ratio) {
        if (contrast(a, b) < ratio)
            failures << QStringLiteral("%1: %2 on %3 is %4:1, needs %5:1")
                            .arg(what, a.name(), b.name())
                            .arg(contrast(a, b), 0, 'f', 2)
                            .arg(ratio);
    };

    app->outer_tabs->set_current(ProviantorApp::TAB_OVERVIEW);
    settle();
    QImage shot = root->grab().toImage();
    const QTabBar* tabs = app->outer_tabs->tab_bar();
    const QPoint tabs_origin = tabs->mapTo(root.get(), QPoint(0, 0));
    const QColor shown_tab = fill_of(shot, tabs->tabRect(tabs->currentIndex()).translated(tabs_origin));
    for (int i = 0; i < tabs->count(); ++i)
        if (i != tabs->currentIndex())
            need("shown tab against " + tabs->tabText(i), shown_tab, fill_of(shot, tabs->tabRect(i).translated(tabs_origin)), 3.0);

    OverviewTab* overview = app->overview_tab;
    ASSERT_TRUE(overview->reminder_bar->isVisible()) << "the pasta expires soon";
    const QPoint bar = overview->reminder_bar->mapTo(root.get(), QPoint(0, overview->reminder_bar->height() / 2));
    need("reminder edge", shot.pixelColor(bar + QPoint(1, 0)), shot.pixelColor(bar - QPoint(1, 0)), 3.0);
    int figures = 0;
    for (kit::Label* figure : {overview->gauge_days_lbl, overview->water_days_lbl, overview->power_card->gauge.days}) {
        const QRect seen = figure->visibleRegion().boundingRect();  // the page scrolls: what of it is in view
        if (seen.isEmpty()) continue;
        const QRect rect(figure->mapTo(root.get(), seen.topLeft()), seen.size());
        need("day figure " + figure->text(), figure->palette().color(figure->foregroundRole()), fill_of(shot, rect), 4.5);
        ++figures;
    }
    EXPECT_GE(figures, 1);

    app->outer_tabs->set_current(ProviantorApp::TAB_STOCK);
    settle();
    shot = root->grab().toImage();
    const QStringList chips = ChipRow::chip_texts();
    auto chip_fill = [&](const kit::Button* chip) {
        const int round = chip->height() / 2;
        return fill_of(shot, QRect(chip->mapTo(root.get(), QPoint(round, 3)), QSize(chip->width() - 2 * round, chip->height() - 6)));
    };
    const ChipRow* row = app->stock_tab->chip_row;
    const kit::Button* chosen_chip = nullptr;
    for (const QString& text : chips)
        if (row->chip(text)->isChecked()) chosen_chip = row->chip(text);
    ASSERT_NE(chosen_chip, nullptr);
    for (const QString& text : chips)
        if (row->chip(text) != chosen_chip && row->chip(text)->isVisible())
            need("chosen chip against " + text, chip_fill(chosen_chip), chip_fill(row->chip(text)), 3.0);
    // The category headings of the list.
    kit::ListTable* list = app->stock_tab->list;
    int headings = 0;
    for (int r = 0; r < list->model()->rowCount() && headings < 3; ++r) {
        const QModelIndex index = list->model()->index(r, 0);
        if (kit::row_kind(index) != kit::RowKind::Category) continue;
        const QRect rect = list->visualRect(index).translated(list->viewport()->mapTo(root.get(), QPoint(0, 0)));
        if (!shot.rect().contains(rect)) continue;
        const std::vector<QRgb> colours = colours_by_frequency(shot, rect);
        QColor text(colours.at(1));
        for (std::size_t i = 2; i < std::min<std::size_t>(colours.size(), 6); ++i)
            if (contrast(QColor(colours[i]), QColor(colours[0])) > contrast(text, QColor(colours[0]))) text = QColor(colours[i]);
        need("heading " + index.data().toString(), text, QColor(colours[0]), 4.5);
        ++headings;
    }
    EXPECT_GE(headings, 1);

    app->settings().open_settings();
    SettingsDialog* settings = app->settings().settings_dialog();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    settle();
    const QImage dialog = settings->grab().toImage();
    const kit::Button* chosen_mode = nullptr;
    for (const auto& [mode, button] : settings->appearance_buttons())
        if (button->isChecked()) chosen_mode = button;
    ASSERT_NE(chosen_mode, nullptr);
    auto button_fill = [&](const kit::Button* button) {
        return fill_of(dialog, QRect(button->mapTo(settings, QPoint(8, 4)), QSize(button->width() - 16, button->height() - 8)));
    };
    for (const auto& [mode, button] : settings->appearance_buttons())
        if (button != chosen_mode) need("chosen appearance against " + button->text(), button_fill(chosen_mode), button_fill(button), 3.0);
    const kit::Slider* slider = settings->font_slider();
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    const QPoint handle_middle = slider->mapTo(settings, handle.center());
    need("slider handle", dialog.pixelColor(handle_middle), dialog.pixelColor(slider->mapTo(settings, QPoint(handle.center().x(), -2))), 3.0);
    const kit::Switch* on = settings->round_switch();
    ASSERT_TRUE(on->isChecked());
    const QPoint track = on->mapTo(settings, QPoint(8, on->height() / 2));
    need("switch that is on", dialog.pixelColor(track), dialog.pixelColor(on->mapTo(settings, QPoint(0, -2))), 3.0);
    app->settings().close_settings();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothAppearances, ContrastTest, ::testing::Values("Light", "Dark"));

}  // namespace
}  // namespace proviantor
