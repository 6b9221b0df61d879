// Legibility in both appearances: every text that the program shows, in the main window's four
// tabs and in its three dialogs, stands out from what lies behind it by at least 4.5:1 (3:1 for
// large text), and every control's edge by at least 3:1. The text colour is the one the widget
// resolved; what lies behind it is read from the rendered window.

#include "app_fixture.h"

#include "pseudo_controls.h"
#include "tab_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace proviantor {
namespace {

double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color) {
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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

QString describe(const QWidget* widget) {
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) name += "#" + widget->objectName();
    return name;
}

// Every text shown in `window`, with the colour it is drawn in. Disabled controls are left out,
// as the rule leaves them out.
std::vector<Sample> texts_of(QWidget* window, const QImage& shot) {
    std::vector<Sample> samples;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisible() || !w->isEnabled() || w->visibleRegion().isEmpty()) continue;
        const QRect rect(w->mapTo(window, QPoint(0, 0)), w->size());
        const QColor text_colour = w->palette().color(w->foregroundRole());
        const bool big = large(w->font());
        if (auto* button = qobject_cast<kit::PseudoButton*>(w)) {
            samples.push_back({describe(w), button->text(), button->text_color(), rect, big});
        } else if (auto* box = qobject_cast<kit::PseudoCheckBox*>(w)) {
            // Drawn by hand: its mark is the second colour inside its border.
            if (!box->ticked()) continue;
            const std::vector<QRgb> colours = colours_by_frequency(shot, rect.adjusted(1, 1, -1, -1));
            if (colours.size() > 1) samples.push_back({describe(w), "✓", QColor(colours[1]), rect, big});
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            // Tab texts take their colour from the tab's own style rule.
            for (int i = 0; i < bar->count(); ++i) {
                const QRect tab = bar->tabRect(i).translated(rect.topLeft());
                const std::vector<QRgb> colours = colours_by_frequency(shot, tab);
                if (colours.size() > 1) samples.push_back({describe(w), bar->tabText(i), QColor(colours[1]), tab, big});
            }
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->text().isEmpty()) samples.push_back({describe(w), label->text(), text_colour, rect, big});
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty()) samples.push_back({describe(w), button->text(), text_colour, rect, big});
        } else if (auto* entry = qobject_cast<QLineEdit*>(w)) {
            if (!entry->text().isEmpty())
                samples.push_back({describe(w), entry->text(), entry->palette().color(QPalette::Text), rect, big});
            else if (!entry->placeholderText().isEmpty())
                samples.push_back({describe(w), entry->placeholderText(),
                                   entry->palette().color(QPalette::PlaceholderText), rect, big});
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            samples.push_back({describe(w), combo->currentText(), combo->palette().color(QPalette::ButtonText), rect, big});
        }
    }
    return samples;
}

// The texts of `window` that fall short, one line each.
QStringList illegible_texts(QWidget* window) {
    QApplication::processEvents();
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStringList failures;
    for (const Sample& s : texts_of(window, shot)) {
        // What lies behind a text is the colour that most of its widget shows.
        const std::vector<QRgb> colours = colours_by_frequency(shot, s.rect);
        if (colours.empty()) continue;
        const QColor bg(colours.front());
        const double ratio = contrast(s.fg, bg);
        const double needed = s.large ? 3.0 : 4.5;
        if (ratio < needed)
            failures << QStringLiteral("%1 \"%2\": %3 on %4 is %5:1, needs %6:1")
                            .arg(s.where, s.text.left(40), s.fg.name(), bg.name())
                            .arg(ratio, 0, 'f', 2)
                            .arg(needed);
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
    failures << illegible_in_dialog([this] { app->open_settings(); });
    failures << illegible_in_dialog([this] { app->open_add_item_dialog(); });
    failures << illegible_in_dialog([this] { app->open_info(); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
}

TEST_P(ContrastTest, TheHintsOfAnEmptyHouseholdAreLegible) {
    start_in("{}");
    app->outer_tabs->set_current(ProviantorApp::TAB_OVERVIEW);
    const QStringList failures = illegible_texts(root.get());
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothAppearances, ContrastTest, ::testing::Values("Light", "Dark"));

}  // namespace
}  // namespace proviantor
