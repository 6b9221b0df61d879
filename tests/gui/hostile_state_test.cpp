// The program started on hand-edited or damaged state files: it keeps working, uses every finite
// number as stored, shows no non-numbers anywhere, and writes back what nobody touched.

#include "lists_fixture.h"

#include "kit/button.h"
#include "kit/label.h"
#include "views/household_tab.h"
#include "views/overview_tab.h"
#include "widget_probes.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

using namespace proviantor;
using test_support::ListsTest;
using Kind = kit::ScriptedDialogs::Kind;

namespace {

// Every text the window shows: labels, fields and buttons of all four tabs.

QStringList garbage_in(const QStringList& texts) {
    static const QRegularExpression garbage(QStringLiteral("\\b(inf|nan|infinity)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList bad;
    for (const QString& text : texts)
        if (garbage.match(text).hasMatch()) bad << text;
    return bad;
}

}  // namespace

TEST_F(ListsTest, HostileValuesAreUsedAsStoredShowNoGarbageAndStayInTheFile) {
    const std::string hostile = R"({
  "customItems": [{"id": "custom_1", "name": 7, "category": "Getränke", "unit": "Stk", "kcal100": 1e300,
                   "weekQty": "viel", "isCustom": true}, "not a record"],
  "stock": {"nudeln": 1e308, "reis": "abc", "mehl": -1e308, "gries": 1e-320, "trinkwasser": true},
  "kcalOverride": {"reis": 1e300, "mehl": null},
  "household": {"erw_m2650": 1e18, "erw_w2650": 1, "kind46": "zwei", "alien": [1]},
  "weeks": 1e300,
  "selected": {"nudeln": "yes", "reis": true},
  "shopQty": {"reis": 1e308},
  "shopQtyManual": {"reis": 1},
  "itemUnitPref": {"reis": 5, "mehl": "l"},
  "fontScale": "big",
  "scrollSpeed": -3,
  "appearanceMode": 1,
  "roundQty": "yes"
})";
    start_with(hostile);
    for (const QString& tab : app->outer_tabs->tab_names()) show_tab(tab);
    EXPECT_EQ(garbage_in(test_support::widget_texts(root.get())), QStringList{});

    // 10^18 men and one woman (1 is lost in the double's precision); the period of 1e300 weeks in
    // full digits; a stock energy beyond the finite range held at the largest double.
    EXPECT_EQ(app->household_tab->household_summary_lbl->text(),
              "1000000000000000000 Personen   ·   2.300.000.000.000.000.000.000 kcal Tagesbedarf gesamt   ·   "
              "1000000000000000000.00 Erwachsenen-Äquivalente");
    EXPECT_TRUE(QRegularExpression("^1\\d{300}$").match(app->shopping_tab->weeks_entry->text()).hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d{287}\\.\\d Tage$").match(app->overview_tab->gauge_days_lbl->text()).hasMatch())
        << app->overview_tab->gauge_days_lbl->text().toStdString();
    EXPECT_EQ(stock_row("reis")->kcal_lbl->text(), "1e+300 kcal/100g");
    EXPECT_EQ(stock_row("custom_1")->kcal_lbl->text(), "1e+300 kcal/100Stk");

    // Working on: one stock entry changes that entry alone; everything else is written back as it was.
    show_tab(ProviantorApp::TAB_STOCK);
    type_into(stock_row("haferflocken")->entry, "1,5");
    press_return(stock_row("haferflocken")->entry);
    const std::string written = test_support::read_text(STATE_FILE());
    for (const char* kept : {R"("nudeln": 1e+308)", R"("reis": "abc")", R"("gries": 1e-320)", R"("weeks": 1e+300)",
                             R"("erw_m2650": 1e+18)", R"("kind46": "zwei")", R"("fontScale": "big")",
                             R"("haferflocken": 1500.0)", R"("name": 7)", R"("not a record")"})
        EXPECT_NE(written.find(kept), std::string::npos) << kept;
    EXPECT_EQ(garbage_in(test_support::widget_texts(root.get())), QStringList{});
}

TEST_F(ListsTest, FailedSavesAreReportedOnceUntilAWriteSucceeds) {
    start_with(R"({"household": {"erw_m2650": 1}})");
    // As with a real box, the field that has the focus loses it (and commits) while the box shows.
    dialogs.while_shown = [] {
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    };
    // The data folder's place is taken by a plain file: no write can succeed.
    std::filesystem::remove_all(STATE_DIR());
    test_support::write_state_file("");  // recreate the folder ...
    std::filesystem::remove_all(STATE_DIR());
    { std::ofstream(STATE_DIR()) << "in the way"; }

    show_tab(ProviantorApp::TAB_STOCK);
    for (const char* text : {"1", "2", "3"}) {
        type_into(stock_row("reis")->entry, text);
        press_return(stock_row("reis")->entry);
    }
    show_tab(ProviantorApp::TAB_HOUSEHOLD);
    QTest::mouseClick(app->household_tab->group_widgets[0].plus_btn, Qt::LeftButton);
    EXPECT_EQ(dialogs.count(Kind::Error, "Speichern fehlgeschlagen"), 1) << "one box, not one per change or commit";
    EXPECT_EQ(load_state().json(), default_state().json()) << "nothing reached a file";
    EXPECT_EQ(app->state().stock("reis"), Num::real(3000)) << "the changes live on in memory";
    EXPECT_EQ(app->state().household_count("saeugling"), 1);

    // Once the folder can be written again, the next change saves everything, and a later
    // failure is reported again.
    std::filesystem::remove(STATE_DIR());
    QTest::mouseClick(app->household_tab->group_widgets[0].plus_btn, Qt::LeftButton);
    EXPECT_EQ(load_state().stock("reis"), Num::real(3000));
    EXPECT_EQ(load_state().household_count("saeugling"), 2);
    std::filesystem::remove_all(STATE_DIR());
    { std::ofstream(STATE_DIR()) << "in the way"; }
    QTest::mouseClick(app->household_tab->group_widgets[0].plus_btn, Qt::LeftButton);
    EXPECT_EQ(dialogs.count(Kind::Error, "Speichern fehlgeschlagen"), 2);

    dialogs.yes_no_answers.push_back(true);  // close without saving
    root->close();
    EXPECT_EQ(dialogs.count(Kind::YesNo, "Trotzdem beenden?"), 1);
}
