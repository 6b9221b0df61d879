// The overview's card of the food groups against the checklist for ten days, through the real
// program: the worked example's figures, the screen reader's names, the link to the shopping list
// and the hint while the household is empty.

#include "lists_fixture.h"

#include "kit/button.h"
#include "kit/label.h"
#include "kit/progress_bar.h"
#include "kit/text_colors.h"
#include "look/palette.h"
#include "views/balance_card.h"
#include "views/chip_row.h"
#include "views/overview_tab.h"
#include "views/power_cut_card.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

using namespace proviantor;
using test_support::ListsTest;

namespace {

// One man of 26-50 (2300 kcal: 1.045 persons of the checklist's 2200 kcal) and his stock.
const char* const WORKED_EXAMPLE = R"({"household": {"erw_m2650": 1},
  "stock": {"nudeln": 2000.0, "reis": 1000.0, "erbsen_karotten": 800.0, "linsen_rot": 500.0, "walnuesse": 200.0,
            "h_milch": 2000.0, "thunfisch": 600.0, "olivenoel": 500.0}})";

}  // namespace

class BalanceCardTest : public ListsTest {
protected:
    const BalanceCard* card() const { return app->overview_tab->balance_card; }

    QStringList line_texts() const {
        QStringList texts;
        for (const auto& line : card()->lines) texts << line.text->text();
        return texts;
    }
    QStringList bar_names() const {
        QStringList names;
        for (const auto& line : card()->lines)
            names << QAccessible::queryAccessibleInterface(line.bar)->text(QAccessible::Name);
        return names;
    }
};

TEST_F(BalanceCardTest, TheWorkedExampleShowsTheSixGroupsAndTheScarcest) {
    start_with(WORKED_EXAMPLE);
    const OverviewTab* tab = app->overview_tab;
    // The other cards keep their figures: 7000 + 3500 + 480 + 1600 + 1300 + 1280 + 1200 + 4400 kcal
    // stored, 2300 a day.
    const QString food_days = tab->gauge_days_lbl->text();
    const QString power_days = tab->power_card->gauge.days->text();
    EXPECT_EQ(food_days, "9.0 Tage");
    EXPECT_EQ(tab->water_days_lbl->text(), "0.0 Tage");

    EXPECT_EQ(line_texts(), (QStringList{
                                "Getreide, Brot & Kartoffeln: 3.0 kg · 8.2 Tage",
                                "Gemüse & Hülsenfrüchte: 1.3 kg · 3.1 Tage",
                                "Obst & Nüsse: 0.2 kg · 0.8 Tage",
                                "Milch & Milchprodukte: 2.0 kg · 7.4 Tage",
                                "Fisch, Fleisch & Eier: 0.6 kg · 3.8 Tage",
                                "Fette & Öle: 0.5 kg · 13.4 Tage",
                            }));
    EXPECT_EQ(bar_names(), (QStringList{
                               "Getreide, Brot & Kartoffeln: 8.2 Tage, 3.0 kg",
                               "Gemüse & Hülsenfrüchte: 3.1 Tage, 1.3 kg",
                               "Obst & Nüsse: 0.8 Tage, 0.2 kg",
                               "Milch & Milchprodukte: 7.4 Tage, 2.0 kg",
                               "Fisch, Fleisch & Eier: 3.8 Tage, 0.6 kg",
                               "Fette & Öle: 13.4 Tage, 0.5 kg",
                           }));
    // The overview's day levels: below 14 days short.
    for (const auto& line : card()->lines)
        EXPECT_EQ(line.bar->progress_color()->current(), kit::graphic_color(palette::Signal::Bad).current());
    EXPECT_NEAR(card()->lines[5].bar->fraction(), 13.397 / 90, 0.001);
    EXPECT_EQ(card()->scarcest_lbl->text(), "Am knappsten: Obst & Nüsse – 0.8 Tage.");
    EXPECT_FALSE(card()->scarcest_lbl->isHidden());
    EXPECT_TRUE(card()->hint_lbl->isHidden());
    EXPECT_TRUE(card()->not_counted_lbl->isHidden());

    // More nuts: the card follows the commit, the scarcest is now the vegetables; the other cards'
    // figures follow only the calories.
    app->lists().set_stock("walnuesse", 2000);
    EXPECT_EQ(card()->lines[2].text->text(), "Obst & Nüsse: 2.0 kg · 7.7 Tage");
    EXPECT_EQ(card()->scarcest_lbl->text(), "Am knappsten: Gemüse & Hülsenfrüchte – 3.1 Tage.");
    EXPECT_NE(tab->gauge_days_lbl->text(), food_days);
    EXPECT_NE(tab->power_card->gauge.days->text(), power_days);
}

// The link is a link to screen readers; its action opens the shopping list narrowed to the
// category of the scarcest group's foods, as a click does.
TEST_F(BalanceCardTest, TheLinkOpensTheShoppingListOfTheScarcestGroup) {
    start_with(WORKED_EXAMPLE);
    show_tab(ProviantorApp::TAB_OVERVIEW);
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(card()->shopping_link);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), "Einkaufsliste öffnen: Nüsse & Trockenfrüchte");
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(app->outer_tabs->current(), ProviantorApp::TAB_SHOPPING);
    const std::vector<std::string> nuts = {"walnuesse",   "mandeln", "erdnuesse", "haselnuesse",
                                           "cashewkerne", "rosinen", "datteln",   "aprikosen_getr"};
    EXPECT_EQ(app->shopping_tab->rows().ids(), nuts);
    EXPECT_TRUE(app->shopping_tab->chip_row->chip("Nüsse & Trockenfrüchte")->isChecked());

    // Fewer fish than nuts: the link follows the scarcest group, by mouse as well.
    app->lists().set_stock("walnuesse", 2000);
    app->lists().set_stock("erbsen_karotten", 8000);
    app->lists().set_stock("thunfisch", 100);
    show_tab(ProviantorApp::TAB_OVERVIEW);
    EXPECT_EQ(card()->scarcest_lbl->text(), "Am knappsten: Fisch, Fleisch & Eier – 0.6 Tage.");
    QTest::mouseClick(card()->shopping_link, Qt::LeftButton);
    EXPECT_EQ(app->outer_tabs->current(), ProviantorApp::TAB_SHOPPING);
    EXPECT_EQ(app->shopping_tab->rows().ids(),
              (std::vector<std::string>{"thunfisch", "sardinen", "makrele", "cornedbeef", "gulasch_dose"}));
}

// Without persons the amounts stay, the days and the link go, and the overview's hint leads to
// the household; a food in pieces is named as not counted.
TEST_F(BalanceCardTest, WithoutHouseholdTheHintAndPiecesAreNamed) {
    start_with(R"({"stock": {"nudeln": 2000.0, "custom_1": 4.0},
      "customItems": [{"id": "custom_1", "name": "Dosenbohnen", "category": "Hülsenfrüchte", "unit": "Stk",
                       "kcal100": 100, "weekQty": 1}]})");
    EXPECT_EQ(card()->lines[0].text->text(), "Getreide, Brot & Kartoffeln: 2.0 kg · – Tage");
    EXPECT_EQ(card()->lines[0].bar->fraction(), 0.0);
    EXPECT_TRUE(card()->scarcest_lbl->isHidden());
    EXPECT_TRUE(card()->shopping_link->isHidden());
    EXPECT_FALSE(card()->hint_lbl->isHidden());
    EXPECT_EQ(card()->hint_lbl->text(), "Keine Personen im Haushalt. → Reiter „Haushalt einstellen“ öffnen");
    EXPECT_EQ(card()->not_counted_lbl->text(), "Nicht mitgezählt, da in Stück ohne Gewicht: Dosenbohnen");
    EXPECT_FALSE(card()->not_counted_lbl->isHidden());

    QAccessibleInterface* hint = QAccessible::queryAccessibleInterface(card()->hint_lbl);
    EXPECT_EQ(hint->role(), QAccessible::Link);
    show_tab(ProviantorApp::TAB_OVERVIEW);
    hint->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(app->outer_tabs->current(), ProviantorApp::TAB_HOUSEHOLD);

    app->household().step_group("Erwachsene (19–65 Jahre)", 1);
    EXPECT_TRUE(card()->hint_lbl->isHidden());
    EXPECT_FALSE(card()->shopping_link->isHidden());
    EXPECT_EQ(card()->scarcest_lbl->text(), "Am knappsten: Gemüse & Hülsenfrüchte – 0.0 Tage.");
}

// The keyboard reaches the link by Tab after the power-cut card's note, and Space follows it.
TEST_F(BalanceCardTest, TabReachesTheLinkAndSpaceFollowsIt) {
    start_with(WORKED_EXAMPLE);
    show_tab(ProviantorApp::TAB_OVERVIEW);
    root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    app->overview_tab->power_card->days_note_lbl->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), card()->shopping_link);
    QTest::keyClick(card()->shopping_link, Qt::Key_Space);
    EXPECT_EQ(app->outer_tabs->current(), ProviantorApp::TAB_SHOPPING);
    EXPECT_EQ(app->shopping_tab->rows().ids().front(), "walnuesse");
}
