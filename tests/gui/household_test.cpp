/*
 * Tests the household tab: one row per age group, each with a combo of member types, plus and
 * minus buttons, a count label and a summary label, and a total line for the whole household. Each
 * step is written to the state file at once, and the tests read it back from disk with
 * stored_count. Changing a combo only switches which type's count is shown. The summary examples
 * start a fresh app from a written state file for each case. The expected figures agree with adult
 * equivalents being total kcal divided by 2300: 550 gives 0.24 and 4500 gives 1.96.
 */
#include "app_fixture.h"

#include "kit/button.h"
#include "kit/combo_box.h"
#include "kit/label.h"
#include "views/household_tab.h"
#include "views/overview_tab.h"

using namespace proviantor;
using test_support::AppTest;

namespace {

// This is the adults group's shown name, which group_row matches against each row's group.
const QString ADULTS = "Erwachsene (19–65 Jahre)";

// The search is linear. A name that matches no row throws, so a mistyped group fails the test
// instead of returning a bad reference.
HouseholdTab::GroupRow& group_row(ProviantorApp* app, const QString& group) {
    for (auto& row : app->household_tab->group_widgets)
        if (row.group == group) return row;
    throw std::runtime_error("no such group");
}

// Each call loads the state from disk anew, so it sees what was written, not what the app holds in
// memory.
double stored_count(const char* id) { return load_state().household_count(id); }

}  // namespace

TEST_F(AppTest, HouseholdRowsOfferTheGroupsTypes) {
    start();
    auto& rows = app->household_tab->group_widgets;
    // The five rows come in a fixed order; rows[3] is the adults row, which offers six types.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].combo->currentText(), "Säugling (0–1 Jahr)");
    EXPECT_EQ(rows[3].combo->count(), 6);
    EXPECT_EQ(rows[3].combo->itemText(2), "Mann (26–50 Jahre)");
    EXPECT_EQ(rows[2].combo->itemText(1), "Jugendliche ♀ (13–14 Jahre)");
    EXPECT_EQ(app->household_tab->household_summary_lbl->text(),
              "0 Personen   ·   0 kcal Tagesbedarf gesamt   ·   0.00 Erwachsenen-Äquivalente");
    for (const auto& row : rows) EXPECT_EQ(row.summary_lbl->text(), "Aktuell: –");
}

TEST_F(AppTest, SteppingSavesAndUpdatesSummariesAndGauges) {
    start();
    auto& adults = group_row(app, ADULTS);
    adults.combo->setCurrentText("Mann (26–50 Jahre)");
    QTest::mouseClick(adults.plus_btn, Qt::LeftButton);
    EXPECT_EQ(stored_count("erw_m2650"), 1) << "each step is written at once";
    EXPECT_EQ(adults.count_lbl->text(), "1");
    // No stock is stored, so one person gives 0.0 days of supply.
    EXPECT_EQ(app->overview_tab->gauge_days_lbl->text(), "0.0 Tage");

    adults.combo->setCurrentText("Frau (26–50 Jahre)");
    // The count follows the chosen type. The woman type has no members yet, even though the row
    // already has a man.
    EXPECT_EQ(adults.count_lbl->text(), "0");
    QTest::mouseClick(adults.plus_btn, Qt::LeftButton);
    EXPECT_EQ(adults.summary_lbl->text(), "Aktuell: 1× Mann (26–50 Jahre), 1× Frau (26–50 Jahre)");
    EXPECT_EQ(app->household_tab->household_summary_lbl->text(),
              "2 Personen   ·   4.100 kcal Tagesbedarf gesamt   ·   1.78 Erwachsenen-Äquivalente");

    auto& babies = group_row(app, "Baby & Kleinkind (0–3 Jahre)");
    QTest::mouseClick(babies.plus_btn, Qt::LeftButton);
    EXPECT_EQ(babies.summary_lbl->text(), "Aktuell: 1× Säugling (0–1 Jahr)");
    QTest::mouseClick(babies.minus_btn, Qt::LeftButton);
    QTest::mouseClick(babies.minus_btn, Qt::LeftButton);
    // Two minus clicks from 1 stop at 0.
    EXPECT_EQ(babies.count_lbl->text(), "0") << "never below 0";

    // "–" at 0 still stores and saves: the file is written afresh.
    std::filesystem::remove(STATE_FILE());
    QTest::mouseClick(babies.minus_btn, Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(STATE_FILE()));
    // The rewritten file keeps the other types' counts too, so the whole state is saved and not
    // only the changed entry.
    EXPECT_EQ(stored_count("saeugling"), 0);
    EXPECT_EQ(stored_count("erw_w2650"), 1);
}

TEST_F(AppTest, ChoosingAnotherTypeOnlyShowsItsCount) {
    test_support::write_state_file(R"({"household": {"erw_m2650": 2, "erw_w5165": 1}})");
    start();
    auto& adults = group_row(app, ADULTS);
    EXPECT_EQ(adults.summary_lbl->text(), "Aktuell: 2× Mann (26–50 Jahre), 1× Frau (51–65 Jahre)");
    const std::string before = test_support::read_text(STATE_FILE());
    const QString summary = app->household_tab->household_summary_lbl->text();
    adults.combo->setCurrentText("Mann (26–50 Jahre)");
    EXPECT_EQ(adults.count_lbl->text(), "2");
    adults.combo->setCurrentText("Frau (51–65 Jahre)");
    EXPECT_EQ(adults.count_lbl->text(), "1");
    // Comparing the raw file text shows that switching types triggered no save.
    EXPECT_EQ(test_support::read_text(STATE_FILE()), before) << "choosing a type writes nothing";
    EXPECT_EQ(app->household_tab->household_summary_lbl->text(), summary);
    EXPECT_EQ(app->household_tab->current_member_id(ADULTS), "erw_w5165");
}

TEST_F(AppTest, HouseholdSummaryExamples) {
    struct Case {
        const char* household;
        const char* line;
    };
    const Case cases[] = {
        {R"("saeugling": 1)", "1 Personen   ·   550 kcal Tagesbedarf gesamt   ·   0.24 Erwachsenen-Äquivalente"},
        {R"("erw_m2650": 12)", "12 Personen   ·   27.600 kcal Tagesbedarf gesamt   ·   12.00 Erwachsenen-Äquivalente"},
        {R"("erw_m65p": 1, "erw_m1925": 1)",
         "2 Personen   ·   4.500 kcal Tagesbedarf gesamt   ·   1.96 Erwachsenen-Äquivalente"},
    };
    // root.reset() drops the app after each case, so the next start() reads the newly written
    // household.
    for (const Case& c : cases) {
        test_support::write_state_file(std::string(R"({"household": {)") + c.household + "}}");
        start();
        EXPECT_EQ(app->household_tab->household_summary_lbl->text(), c.line);
        root.reset();
    }
}
