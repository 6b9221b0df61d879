// No empty boxes: every character of the program's texts has a glyph in the font that Qt picks
// for it, the widget's own font or one of its fallbacks, with the fonts installed here (the
// Debian package's font dependencies).

#include "app_fixture.h"

#include "kit/row_palette.h"
#include "kit/tab_view.h"
#include "shown_texts.h"

#include <QApplication>
#include <QGlyphRun>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <functional>
#include <vector>

namespace proviantor {
namespace {

// Whether some font that Qt would use for `cluster` draws all of it (a missing glyph is glyph 0,
// the empty box).
bool drawable(const QString& cluster, const QFont& font) {
    QTextLayout layout(cluster, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) return false;
    return true;
}

// The characters of `text` (whole grapheme clusters, emoji with their variation selectors) that
// no font Qt would use for them can draw.
QString missing_glyphs(const QString& text, const QFont& font) {
    QString missing;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype start = 0, end = clusters.toNextBoundary(); end != -1; start = end, end = clusters.toNextBoundary()) {
        const QString cluster = text.mid(start, end - start);
        if (!cluster.trimmed().isEmpty() && !drawable(cluster, font) && !missing.contains(cluster)) missing += cluster;
    }
    return missing;
}

class GlyphsTest : public test_support::AppTest {
protected:
    QStringList missing_in(QWidget* window) {
        QApplication::processEvents();
        QStringList failures;
        for (const test_support::ShownText& shown : test_support::shown_texts(window, false)) {
            const QString missing = missing_glyphs(shown.text, shown.widget->font());
            if (!missing.isEmpty()) failures << QStringLiteral("\"%1\" lacks %2").arg(shown.text, missing);
        }
        failures.removeDuplicates();
        return failures;
    }
};

TEST_F(GlyphsTest, EveryTextInTheWindowAndItsDialogsHasItsGlyphs) {
    test_support::write_state_file(R"({"household": {"erw_m2650": 1},
        "customItems": [{"id": "custom_1", "name": "Kekse", "category": "Süßes & Brotaufstriche",
                         "unit": "Stk", "kcal100": 450.0, "weekQty": 2.0, "isCustom": true}],
        "stock": {"nudeln": 5000}, "selected": {"nudeln": true}})");
    start();
    app->files().manual_save();  // "Gespeichert ✓"
    QStringList failures;
    for (const QString& tab : {ProviantorApp::TAB_OVERVIEW, ProviantorApp::TAB_HOUSEHOLD, ProviantorApp::TAB_STOCK,
                               ProviantorApp::TAB_SHOPPING}) {
        app->outer_tabs->set_current(tab);
        failures << missing_in(root.get());
    }
    for (const auto& open : std::vector<std::function<void()>>{[this] { app->settings().open_settings(); },
                                                                [this] { app->lists().open_add_item_dialog(); },
                                                                [this] { app->open_info(); }}) {
        const QWidgetList before = QApplication::topLevelWidgets();
        open();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (before.contains(window) || !window->isVisible()) continue;
            failures << missing_in(window);
            window->close();
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
}

TEST(Glyphs, EverySymbolOfTheProgramsTextsHasAGlyphInTheKitAndRowFonts) {
    // The typographic characters and symbols that the program's texts use, some of them only in
    // message boxes and passing states.
    const QString symbols = QStringLiteral("– „ “ · × ✓ ⓘ ⚙ 💾 🖨️ 🔍 ＋ ✕ ↺ ⬆ ⬇ ⟲ → ä ö ü Ä Ö Ü ß");
    const QFont fonts[] = {kit::Theme::instance().font(), kit::Theme::instance().font(14, true),
                           kit::scaled_font(1.5), kit::scaled_font(1.5, 12, true)};
    for (const QFont& font : fonts)
        EXPECT_EQ(missing_glyphs(symbols, font), "") << font.toString().toStdString();
}

}  // namespace
}  // namespace proviantor
