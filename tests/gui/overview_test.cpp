/*
 * Tests the overview tab through the AppTest fixture: each test writes a state file with household
 * and stock, calls start(), and reads the labels, bars and colours of app->overview_tab. Some
 * tests then commit changes through app->lists() or app->household() and check that the tab
 * follows at once. Between runs inside one test, root.reset() tears the window down so the next
 * start() reads the freshly written state file. The font-size table test calls
 * OverviewTab::px_at_scale directly and needs no running app.
 */
#include "app_fixture.h"

#include "kit/combo_box.h"
#include "kit/constants.h"
#include "kit/label.h"
#include "kit/progress_bar.h"
#include "kit/tab_view.h"
#include "kit/text_colors.h"
#include "kit/theme.h"
#include "views/household_tab.h"
#include "views/overview_tab.h"
#include "widget_probes.h"

#include <QLabel>

using namespace proviantor;
using test_support::figure_colour;
using test_support::colour_of;
using test_support::AppTest;

namespace {

// The signal colours as the hints show them.
QColor hint_colour(palette::Signal colour) { return kit::text_color(colour).current(); }

// Gives one string per direct child of catbars_frame, in child order, with that child's label
// texts joined by " | ". A child that is itself a QLabel, like the "no stock" message, adds its
// own text, so the empty case still yields one line.
QStringList category_lines(const OverviewTab* tab) {
    QStringList lines;
    for (QWidget* line : tab->catbars_frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QStringList texts;
        for (QLabel* label : line->findChildren<QLabel*>()) texts << label->text();
        if (auto* alone = qobject_cast<QLabel*>(line)) texts << alone->text();
        lines << texts.join(" | ");
    }
    return lines;
}

// Callers pass the inner members of each object without braces, for example R"("nudeln": 2500.0)",
// so several items are just joined with commas.
std::string state_text(const std::string& household, const std::string& stock) {
    return R"({"household": {)" + household + R"(}, "stock": {)" + stock + "}}";
}

}  // namespace

// Food: 2500 g Nudeln gives 8750 kcal, so 350 kcal per 100 g; 8750 / 4100 = 2.134 days, shown as
// "2.1". The bar fraction 0.0237 is 2.134 / 90, so a full food bar stands for 90 days.
TEST_F(AppTest, OverviewShowsTheWorkedExample) {
    test_support::write_state_file(
        state_text(R"("erw_m2650": 1, "erw_w2650": 1)", R"("nudeln": 2500.0, "trinkwasser": 12000.0)"));
    start();
    const OverviewTab* tab = app->overview_tab;
    EXPECT_EQ(tab->gauge_days_lbl->text(), "2.1 Tage");
    EXPECT_EQ(colour_of(tab->gauge_days_lbl), figure_colour(palette::Signal::Bad));
    EXPECT_EQ(tab->gauge_bar->progress_color()->current(), kit::to_qcolor(palette::BAD));
    EXPECT_NEAR(tab->gauge_bar->fraction(), 0.0237, 0.0001);
    EXPECT_EQ(tab->gauge_note_lbl->text(),
              "Bei 2 Personen (4.100 kcal/Tag) reichen die Vorräte (8.750 kcal gesamt) rechnerisch für ca. 2.1 Tage.");
    EXPECT_EQ(category_lines(tab), QStringList{"Getreide & Beilagen | 2.1 T"});

    EXPECT_EQ(tab->water_days_lbl->text(), "3.4 Tage");
    EXPECT_EQ(colour_of(tab->water_days_lbl), figure_colour(palette::Signal::Warn));
    EXPECT_NEAR(tab->water_bar->fraction(), 0.0561, 0.0001);
    EXPECT_EQ(tab->water_note_lbl->text(), "Bei 2 Personen (3.6 L/Tag Bedarf) reicht das gelagerte Trinkwasser "
                                           "(12.0 L) rechnerisch für ca. 3.4 Tage.");
    // With people in the household the note is plain text, so it keeps the arrow cursor rather
    // than the link hand.
    EXPECT_EQ(tab->gauge_note_lbl->cursor().shape(), Qt::ArrowCursor);
}

// A commit changes the days of a category's line in place; lines come and go with their stock
// and keep the order of the categories.
TEST_F(AppTest, CategoryLinesFollowEveryCommit) {
    test_support::write_state_file(state_text(R"("erw_m2650": 1, "erw_w2650": 1)", R"("nudeln": 2500.0)"));
    start();
    const OverviewTab* tab = app->overview_tab;
    // The first line widget is kept so that the check after the commit proves the line was updated
    // in place and not rebuilt.
    const QWidget* first_line = tab->catbars_frame->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // 5000 g at 350 kcal per 100 g gives 17500 kcal; 17500 / 4100 = 4.27, shown as "4.3 T" in the
    // line and "4.3 Tage" in the bar's accessible name.
    app->lists().set_stock("nudeln", 5000);
    EXPECT_EQ(category_lines(tab), QStringList{"Getreide & Beilagen | 4.3 T"});
    EXPECT_EQ(tab->catbars_frame->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly), first_line);
    EXPECT_EQ(first_line->findChild<kit::ProgressBar*>()->accessibleName(), "Getreide & Beilagen: 4.3 Tage");

    // Fish comes after grains although it was added later, because lines follow the category
    // order, not the order of commits.
    app->lists().set_stock("thunfisch", 1000);
    EXPECT_EQ(category_lines(tab),
              (QStringList{"Getreide & Beilagen | 4.3 T", "Konserven – Fisch & Fleisch | 0.5 T"}));
    app->lists().set_stock("nudeln", 0);
    EXPECT_EQ(category_lines(tab), QStringList{"Konserven – Fisch & Fleisch | 0.5 T"});
    app->lists().set_stock("thunfisch", 0);
    // With no stock left the frame holds only the message label.
    EXPECT_EQ(category_lines(tab), QStringList{"Noch keine Vorräte erfasst."});
}

TEST_F(AppTest, OverviewColoursFollowTheUnroundedThresholds) {
    // One man of 26-50 needs 2300 kcal and 2000 ml a day; rice has 350 kcal per 100 g.
    struct Case {
        // Rice has 3.5 kcal per gram, so 2300 * days / 3.5 grams last exactly that many days for
        // one man.
        double rice_g;
        double water_ml;
        const char* food_text;
        palette::Signal food_colour;
        const char* water_text;
        palette::Signal water_colour;
    };
    // Expected colours pin the thresholds on the unrounded days. Food is Bad below 14, Warn below
    // 30 and Good above that. Water is Bad below 3, Warn below 7 and Good from 7. So 13.96 shows
    // "14.0" yet stays Bad.
    const Case cases[] = {
        {2300 * 13.96 / 3.5, 2000 * 6.96, "14.0 Tage", palette::Signal::Bad, "7.0 Tage", palette::Signal::Warn},
        {2300 * 29.96 / 3.5, 2000 * 2.99, "30.0 Tage", palette::Signal::Warn, "3.0 Tage", palette::Signal::Bad},
        {2300 * 30.01 / 3.5, 2000 * 7.0, "30.0 Tage", palette::Signal::Good, "7.0 Tage", palette::Signal::Good},
        {2300 * 200.0 / 3.5, 2000 * 100.0, "200.0 Tage", palette::Signal::Good, "100.0 Tage", palette::Signal::Good},
    };
    for (const Case& c : cases) {
        // std::to_string writes six decimals, which keeps the fractional amounts exact enough for
        // the 0.01-day cases.
        test_support::write_state_file(state_text(R"("erw_m2650": 1)", R"("reis": )" + std::to_string(c.rice_g) +
                                                                           R"(, "trinkwasser": )" +
                                                                           std::to_string(c.water_ml)));
        start();
        const OverviewTab* tab = app->overview_tab;
        EXPECT_EQ(tab->gauge_days_lbl->text(), c.food_text);
        EXPECT_EQ(colour_of(tab->gauge_days_lbl), figure_colour(c.food_colour)) << c.food_text;
        EXPECT_EQ(tab->water_days_lbl->text(), c.water_text);
        EXPECT_EQ(colour_of(tab->water_days_lbl), figure_colour(c.water_colour)) << c.water_text;
        // At 200 days the stock exceeds the bar's range; the fraction must be capped at 1.
        EXPECT_LE(tab->gauge_bar->fraction(), 1.0);
        // Destroys the app so the next iteration's start() reads the new state file.
        root.reset();
    }
}

TEST_F(AppTest, EmptyHouseholdShowsTheHintAndKeepsTheLastColours) {
    // 1000 g Nudeln is 3500 kcal; 3500 / 2300 = 1.5 days, so the figure starts out Bad.
    test_support::write_state_file(state_text(R"("erw_m2650": 1)", R"("nudeln": 1000.0, "trinkwasser": 1000.0)"));
    start();
    const OverviewTab* tab = app->overview_tab;
    EXPECT_EQ(colour_of(tab->gauge_days_lbl), figure_colour(palette::Signal::Bad));

    app->show_household_tab();
    app->household().step_group("Erwachsene (19–65 Jahre)", -1);  // chosen first: Mann (19–25), count 0
    app->household_tab->group_widgets[3].combo->setCurrentText("Mann (26–50 Jahre)");
    // This second step removes the only person, leaving the household empty.
    app->household().step_group("Erwachsene (19–65 Jahre)", -1);

    const QString hint = "Keine Personen im Haushalt. → Reiter „Haushalt einstellen“ öffnen";
    EXPECT_EQ(tab->gauge_days_lbl->text(), "–");
    EXPECT_EQ(colour_of(tab->gauge_days_lbl), figure_colour(palette::Signal::Bad)) << "the colour of the last coverage stays";
    EXPECT_EQ(tab->gauge_bar->fraction(), 0.0);
    EXPECT_EQ(tab->gauge_note_lbl->text(), hint);
    EXPECT_EQ(colour_of(tab->gauge_note_lbl), hint_colour(palette::Signal::Accent));
    EXPECT_EQ(tab->gauge_note_lbl->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(category_lines(tab).isEmpty());
    EXPECT_EQ(tab->water_days_lbl->text(), "–");
    EXPECT_EQ(tab->water_note_lbl->text(), hint);
    EXPECT_EQ(colour_of(tab->water_note_lbl), hint_colour(palette::Signal::Water));

    // A fresh start with nobody: the initial colours.
    root.reset();
    test_support::write_state_file("{}");
    start();
    EXPECT_EQ(colour_of(app->overview_tab->gauge_days_lbl), figure_colour(palette::Signal::Accent));
    EXPECT_EQ(colour_of(app->overview_tab->water_days_lbl), figure_colour(palette::Signal::Water));
    EXPECT_EQ(app->overview_tab->water_note_lbl->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AppTest, CalorieFreeStockShowsZeroDaysAndNoCategory) {
    // Salz has no calories, so the food figure is 0.0 days and Bad, and no category line appears.
    test_support::write_state_file(state_text(R"("erw_m2650": 1)", R"("salz": 5000.0, "trinkwasser": 3000.0)"));
    start();
    const OverviewTab* tab = app->overview_tab;
    EXPECT_EQ(tab->gauge_days_lbl->text(), "0.0 Tage");
    EXPECT_EQ(colour_of(tab->gauge_days_lbl), figure_colour(palette::Signal::Bad));
    EXPECT_NE(tab->gauge_note_lbl->text().indexOf("(0 kcal gesamt)"), -1);
    EXPECT_EQ(category_lines(tab), QStringList{"Noch keine Vorräte erfasst."});
}

// Both notes open the household tab even while people are set and the cursor is an arrow.
// Resetting to the overview before each click checks each note on its own.
TEST_F(AppTest, ClickingEitherNoteOpensTheHouseholdTab) {
    test_support::write_state_file(state_text(R"("erw_m2650": 1)", R"("reis": 100.0)"));
    start();
    for (kit::Label* note : {app->overview_tab->gauge_note_lbl, app->overview_tab->water_note_lbl}) {
        app->outer_tabs->set_current(ProviantorApp::TAB_OVERVIEW);
        QTest::mouseClick(note, Qt::LeftButton);
        EXPECT_EQ(app->outer_tabs->current(), ProviantorApp::TAB_HOUSEHOLD);
    }
}

// The expected sizes equal the base size divided by the scale and rounded to the nearest pixel.
// For example, 16 at 0.7 gives 22.86, so 23, and 4 at 3.0 gives 1.33, so 1. This keeps the bars
// the same on screen while fonts grow.
TEST(OverviewSizes, BarsKeepTheirScreenSizeAtEveryFontScale) {
    struct Case {
        double scale;
        int bar, bar_radius, cat, cat_radius;
    };
    const Case cases[] = {{0.7, 23, 11, 13, 6}, {0.75, 21, 11, 12, 5}, {1.0, 16, 8, 9, 4}, {1.25, 13, 6, 7, 3},
                          {1.5, 11, 5, 6, 3},   {2.0, 8, 4, 4, 2},     {3.0, 5, 3, 3, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(OverviewTab::px_at_scale(16, c.scale), c.bar) << c.scale;
        EXPECT_EQ(OverviewTab::px_at_scale(8, c.scale), c.bar_radius) << c.scale;
        EXPECT_EQ(OverviewTab::px_at_scale(9, c.scale), c.cat) << c.scale;
        EXPECT_EQ(OverviewTab::px_at_scale(4, c.scale), c.cat_radius) << c.scale;
    }
}

// At scale 3 the bar height is px_at_scale(16, 3) = 5. The note's maximum width must stay within 2
// px of the card width minus 32, again after the window is resized.
TEST_F(AppTest, BarsAndWrappingFollowTheScreenAtFontScaleThree) {
    test_support::write_state_file(R"({"fontScale": 3.0, "household": {"erw_m2650": 1}, "stock": {"reis": 100.0}})");
    start();
    const OverviewTab* tab = app->overview_tab;
    EXPECT_EQ(tab->gauge_bar->height(), 15);
    EXPECT_EQ(tab->gauge_bar->bar_height(), 5);
    QWidget* card = tab->gauge_note_lbl->parentWidget();
    test_support::wraps_within_card(tab->gauge_note_lbl, card);
    EXPECT_NEAR(tab->gauge_note_lbl->maximumWidth(), card->width() - 32, 2);
    root->resize(1200, 800);
    test_support::wraps_within_card(tab->gauge_note_lbl, card);
    EXPECT_NEAR(tab->gauge_note_lbl->maximumWidth(), card->width() - 32, 2);
}
