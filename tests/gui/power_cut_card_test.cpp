// The overview's power-cut card and the mark "Muss gekocht werden" of an own food, through the
// real program: typed stock, household steps, the new-food dialog, export and import.

#include "lists_fixture.h"

#include "kit/button.h"
#include "kit/check_box.h"
#include "kit/combo_box.h"
#include "kit/constants.h"
#include "kit/label.h"
#include "kit/progress_bar.h"
#include "kit/text_colors.h"
#include "views/household_tab.h"
#include "views/new_food_dialog.h"
#include "views/overview_tab.h"
#include "views/power_cut_card.h"
#include "widget_probes.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>

using namespace proviantor;
using test_support::figure_colour;
using test_support::colour_of;
using test_support::ListsTest;

namespace {

// One man of 26-50 (2300 kcal, 2 l of water a day), 2 kg Nudeln (1 l of water per 100 g),
// 1.6 kg Thunfisch and 1 kg Zwieback (both eaten cold) and 30 l of drinking water.
const char* const WORKED_EXAMPLE = R"({"household": {"erw_m2650": 1},
  "stock": {"nudeln": 2000.0, "thunfisch": 1600.0, "zwieback": 1000.0, "trinkwasser": 30000.0}})";


QString days_line(const char* days) { return QStringLiteral("Ohne Kochen reichen die Vorräte für ca. %1 Tage.").arg(days); }
QString water_line(const char* litres, const char* days) {
    return QStringLiteral("Zum Kochen der übrigen Vorräte braucht es ca. %1 L Wasser; danach reicht das Trinkwasser "
                          "für ca. %2 Tage.")
        .arg(litres, days);
}

}  // namespace

class PowerCutCardTest : public ListsTest {
protected:
    const PowerCutCard* card() const { return app->overview_tab->power_card; }

    void commit_stock(const std::string& id, const QString& text) {
        root->activateWindow();  // again, after a dialog
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
        show_tab(ProviantorApp::TAB_STOCK);
        type_into(stock_row(id)->entry, text);
        press_return(stock_row(id)->entry);
        show_tab(ProviantorApp::TAB_OVERVIEW);
    }

    // Fills "Neues Lebensmittel" and adds the food; the box is ticked by keyboard, as a user might.
    std::string add_food(const QString& name, bool cooked) {
        QTest::mouseClick(app->stock_tab->add_button, Qt::LeftButton);
        QPointer<NewFoodDialog> dialog = root->findChild<NewFoodDialog*>();
        if (!dialog) return "";
        EXPECT_EQ(dialog->cooking_box->text(), "Muss gekocht werden");
        EXPECT_FALSE(dialog->cooking_box->isChecked());
        dialog->name_entry->setText(name);
        dialog->kcal_entry->setText("230");
        if (cooked) {
            dialog->cooking_box->setFocus();
            QTest::keyClick(dialog->cooking_box, Qt::Key_Space);
            EXPECT_TRUE(dialog->cooking_box->isChecked());
        }
        QTest::mouseClick(dialog->add_button, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 500));
        return file()["customItems"].back()["id"];
    }
};

TEST_F(PowerCutCardTest, ShowsTheWorkedExampleBelowTheUnchangedGaugesAndFollowsEveryCommit) {
    start_with(WORKED_EXAMPLE);
    const OverviewTab* tab = app->overview_tab;
    EXPECT_EQ(tab->gauge_days_lbl->text(), "6.1 Tage");
    EXPECT_EQ(tab->gauge_note_lbl->text(),
              "Bei 1 Personen (2.300 kcal/Tag) reichen die Vorräte (14.000 kcal gesamt) rechnerisch für ca. 6.1 Tage.");
    EXPECT_EQ(tab->water_days_lbl->text(), "15.0 Tage");

    // The third card, below the two gauges.
    ASSERT_TRUE(card()->isVisible());
    EXPECT_GT(card()->mapTo(tab, QPoint()).y(), tab->water_note_lbl->mapTo(tab, QPoint()).y());
    EXPECT_TRUE(card()->findChildren<QLabel*>().front()->text() == "Bei Stromausfall (ohne Kochen)");
    EXPECT_EQ(card()->gauge.days->text(), "3.0 Tage");
    EXPECT_EQ(colour_of(card()->gauge.days), figure_colour(palette::Signal::Bad));
    EXPECT_EQ(card()->gauge.bar->progress_color()->current(), kit::to_qcolor(palette::BAD));
    EXPECT_NEAR(card()->gauge.bar->fraction(), 7000.0 / 2300 / 90, 1e-9);
    EXPECT_EQ(card()->days_note_lbl->text(), days_line("3.0"));
    EXPECT_EQ(card()->water_note_lbl->text(), water_line("20.0", "5.0"));
    EXPECT_TRUE(card()->water_note_lbl->isVisible());

    // Typed stock: more Zwieback is eaten cold (thresholds as the food gauge's), more Nudeln take
    // more water, and less water than the cooking takes leaves none, never less.
    const struct {
        std::string id;
        QString typed;  // in the food's display unit
        const char* days;
        palette::Signal colour;
        const char* litres;
        const char* water_days;
    } steps[] = {
        {"zwieback", "7,61", "14.0", palette::Signal::Bad, "20.0", "5.0"},  // 13.96 days
        {"zwieback", "17,4", "30.1", palette::Signal::Good, "20.0", "5.0"},
        {"zwieback", "16,5", "28.7", palette::Signal::Warn, "20.0", "5.0"},
        {"nudeln", "3,5", "28.7", palette::Signal::Warn, "35.0", "0.0"},
        {"trinkwasser", "10", "28.7", palette::Signal::Warn, "35.0", "0.0"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed.toStdString());
        commit_stock(s.id, s.typed);
        EXPECT_EQ(card()->gauge.days->text(), QString(s.days) + " Tage");
        EXPECT_EQ(colour_of(card()->gauge.days), figure_colour(s.colour));
        EXPECT_EQ(card()->days_note_lbl->text(), days_line(s.days));
        EXPECT_EQ(card()->water_note_lbl->text(), water_line(s.litres, s.water_days));
    }
    EXPECT_EQ(in_file("stock", "trinkwasser"), "10000.0");
}

TEST_F(PowerCutCardTest, AnEmptyHouseholdShowsTheOverviewsHintThatLeadsToTheHousehold) {
    start_with(WORKED_EXAMPLE);
    app->show_household_tab();
    app->household_tab->group_widgets[3].combo->setCurrentText("Mann (26–50 Jahre)");
    app->household().step_group("Erwachsene (19–65 Jahre)", -1);

    const QString hint = "Keine Personen im Haushalt. → Reiter „Haushalt einstellen“ öffnen";
    EXPECT_EQ(card()->gauge.days->text(), "–");
    EXPECT_EQ(colour_of(card()->gauge.days), figure_colour(palette::Signal::Bad)) << "the last colour stays, as on the food gauge";
    EXPECT_EQ(card()->gauge.bar->fraction(), 0.0);
    EXPECT_EQ(card()->days_note_lbl->text(), hint);
    EXPECT_EQ(colour_of(card()->days_note_lbl), kit::text_color(palette::Signal::Accent).current());
    EXPECT_EQ(card()->days_note_lbl->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(card()->water_note_lbl->isVisible());

    // Screen readers: the bar and the hint say which card they belong to, without the arrow; the
    // hint is a link that opens the household tab.
    EXPECT_EQ(card()->gauge.bar->accessibleName(), "Ohne Kochen: keine Personen im Haushalt");
    QAccessibleInterface* note = QAccessible::queryAccessibleInterface(card()->days_note_lbl);
    EXPECT_EQ(note->role(), QAccessible::Link);
    EXPECT_EQ(note->text(QAccessible::Name),
              "Ohne Kochen: Keine Personen im Haushalt. Reiter „Haushalt einstellen“ öffnen");
    app->outer_tabs->set_current(ProviantorApp::TAB_OVERVIEW);
    note->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(app->outer_tabs->current(), ProviantorApp::TAB_HOUSEHOLD);

    // A person again: the figures come back; the note still leads to the household by mouse.
    app->household().step_group("Erwachsene (19–65 Jahre)", 1);
    EXPECT_EQ(card()->gauge.days->text(), "3.0 Tage");
    EXPECT_EQ(card()->gauge.bar->accessibleName(), "Ohne Kochen: 3.0 Tage");
    EXPECT_EQ(card()->days_note_lbl->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(card()->days_note_lbl)->text(QAccessible::Name), days_line("3.0"));
    app->outer_tabs->set_current(ProviantorApp::TAB_OVERVIEW);
    QTest::mouseClick(card()->days_note_lbl, Qt::LeftButton);
    EXPECT_EQ(app->outer_tabs->current(), ProviantorApp::TAB_HOUSEHOLD);

    // A fresh start with nobody: the initial colour of the food gauge.
    root.reset();
    test_support::write_state_file("{}");
    start();
    EXPECT_EQ(card()->gauge.days->text(), "–");
    EXPECT_EQ(colour_of(card()->gauge.days), figure_colour(palette::Signal::Accent));
}

// An own food counts as eaten cold unless "Muss gekocht werden" was ticked; the mark is written
// only when set and comes back with an export and an import.
TEST_F(PowerCutCardTest, TheMarkOfAnOwnFoodDecidesAndTravelsWithTheData) {
    start_with(R"({"household": {"erw_m2650": 1}, "stock": {"trinkwasser": 4000.0}})");
    const std::string cold = add_food("Dosenbrot", false);
    const std::string cooked = add_food("Graupen", true);
    ASSERT_FALSE(cold.empty());
    ASSERT_FALSE(cooked.empty());
    const Json items = file()["customItems"];
    EXPECT_FALSE(items[0].contains("needsCooking"));
    EXPECT_EQ(items[1]["needsCooking"], true);
    QStringList keys;
    for (const auto& [key, value] : items[1].items()) keys << QString::fromStdString(key);
    EXPECT_EQ(keys, QStringList({"id", "name", "category", "unit", "kcal100", "weekQty", "isCustom", "needsCooking"}));

    commit_stock(cold, "1");    // 1 kg at 230 kcal per 100 g: one day
    commit_stock(cooked, "5");  // needs cooking: no energy without it, and no water amount known
    EXPECT_EQ(card()->gauge.days->text(), "1.0 Tage");
    EXPECT_EQ(card()->water_note_lbl->text(), water_line("0.0", "2.0"));
    EXPECT_EQ(app->overview_tab->gauge_days_lbl->text(), "6.0 Tage") << "the food gauge counts every food";

    // Export, start afresh, import: the mark is back and counts again.
    const std::string exported = (home.path() / "sicherung.json").string();
    dialogs.path_answers = {QString::fromStdString(exported)};
    app->settings().export_data();
    EXPECT_NE(test_support::read_text(exported).find("\"needsCooking\": true"), std::string::npos);
    dialogs.yes_no_answers = {true};
    app->settings().reset_to_default();
    EXPECT_EQ(card()->gauge.days->text(), "–");
    dialogs.path_answers = {QString::fromStdString(exported)};
    dialogs.yes_no_answers = {true};
    app->settings().import_data();
    ASSERT_EQ(app->state().custom_items().size(), 2u);
    EXPECT_TRUE(app->state().custom_items()[1].needsCooking);
    EXPECT_EQ(card()->gauge.days->text(), "1.0 Tage");
    EXPECT_EQ(test_support::read_text(STATE_FILE()), test_support::read_text(exported));
}

// As the other two cards: the bar keeps its screen size at every font scale and the lines wrap
// within the card.
TEST_F(PowerCutCardTest, BarAndLinesFollowTheFontScale) {
    start_with(R"({"fontScale": 3.0, "household": {"erw_m2650": 1}, "stock": {"nudeln": 2000.0}})");
    EXPECT_EQ(card()->gauge.bar->bar_height(), 5);
    EXPECT_EQ(card()->gauge.bar->height(), 15);
    for (const kit::Label* line : {card()->days_note_lbl, card()->water_note_lbl}) {
        test_support::wraps_within_card(line, card());
        EXPECT_NEAR(line->maximumWidth(), card()->width() - 32, 2);
    }

    app->settings().apply_font_scale(1.0);
    EXPECT_EQ(card()->gauge.bar->bar_height(), 16);
    EXPECT_EQ(card()->gauge.bar->bar_corner_radius(), 8);
}

TEST_F(PowerCutCardTest, AnOwnFoodToCookBringsItsCookingWaterToTheCardAlone) {
    start_with(WORKED_EXAMPLE);
    EXPECT_EQ(card()->water_note_lbl->text(), water_line("20.0", "5.0"));
    QTest::mouseClick(app->stock_tab->add_button, Qt::LeftButton);
    QPointer<NewFoodDialog> dialog = root->findChild<NewFoodDialog*>();
    ASSERT_TRUE(dialog);
    // The field for the water is there for a food to cook alone, in the chosen base unit.
    EXPECT_EQ(dialog->water_caption->text(), "Wasser zum Kochen in ml je 100 g");
    EXPECT_FALSE(dialog->water_entry->isEnabled());
    dialog->unit_box->setCurrentIndex(2);
    EXPECT_EQ(dialog->water_caption->text(), "Wasser zum Kochen in ml je 100 Stk");
    dialog->unit_box->setCurrentIndex(0);
    dialog->name_entry->setText("Hirse");
    dialog->kcal_entry->setText("350");
    dialog->cooking_box->setFocus();
    QTest::keyClick(dialog->cooking_box, Qt::Key_Space);
    ASSERT_TRUE(dialog->water_entry->isEnabled());
    dialog->water_entry->setFocus();
    QTest::keyClicks(dialog->water_entry, "250");
    QTest::keyClick(dialog->water_entry, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 500));
    const Json own = file()["customItems"].back();
    EXPECT_EQ(to_json_text(own["cookingWaterMl100"]), "250.0");
    EXPECT_FALSE(own.contains("waterMl100")) << "the shopping list's surcharge stays without own foods";

    commit_stock(own["id"], "2");  // 2 kg: 5 l more to cook
    EXPECT_EQ(card()->water_note_lbl->text().toStdString(), water_line("25.0", "2.5").toStdString());

    // A water amount typed while the box was ticked, then unticked: none is stored.
    QTest::mouseClick(app->stock_tab->add_button, Qt::LeftButton);
    dialog = root->findChild<NewFoodDialog*>();
    ASSERT_TRUE(dialog);
    dialog->name_entry->setText("Knäcke");
    dialog->cooking_box->setChecked(true);
    dialog->water_entry->setText("100");
    dialog->cooking_box->setChecked(false);
    QTest::mouseClick(dialog->add_button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 500));
    EXPECT_FALSE(file()["customItems"].back().contains("cookingWaterMl100"));
}
