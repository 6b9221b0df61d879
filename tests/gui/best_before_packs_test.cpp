// Packs with dates of their own, through the real program: split, dated, changed and removed in
// "Haltbarkeit", eaten from the earliest in the stock tab; the order after a date is typed; the
// date field's years and range; the words of expired foods and of foods that nobody eats.

#include "best_before_fixture.h"

#include "kit/button.h"
#include "kit/label.h"
#include "views/stock_tab.h"

using namespace proviantor;
using namespace std::chrono;
using test_support::BestBeforeTest;
using test_support::ListRow;
using test_support::set_today;
using Kind = kit::ScriptedDialogs::Kind;

namespace {

const char* PACKS_PLAN = R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 5000.0},
    "bestBefore": {"nudeln": [{"amount": 2000.0, "date": "2027-06-30"}, {"amount": 3000.0, "date": "2027-12-31"}]}})";

// The food's packs as the file holds them: "2000.0 2027-06-30, 3000.0 2027-12-31"; the text of a
// single date as it stands; "absent" without an entry.
std::string packs_in_file(const Json& data, const std::string& id) {
    if (!data.contains("bestBefore") || !data["bestBefore"].contains(id)) return "absent";
    const Json& entry = data["bestBefore"][id];
    if (!entry.is_array()) return to_json_text(entry);
    std::string text;
    for (const Json& pack : entry) {
        if (!text.empty()) text += ", ";
        text += to_json_text(pack["amount"]) + " " + pack["date"].get<std::string>();
        if (pack.size() != 2) text += " (more members)";
    }
    return text;
}

}  // namespace

class PacksTest : public BestBeforeTest {
protected:
    std::string packs(const std::string& id) { return packs_in_file(file(), id); }
    ListRow* undated(const std::string& id) { return pack_row(id, BestBeforeListModel::UNDATED); }
    // What a pack's row says under its number: its latest start, or since when it has expired.
    static QString start_of(ListRow* pack) { return pack ? pack->stock_lbl->text() : QString("no such pack"); }
};

TEST_F(PacksTest, SplitDatedChangedAndRemovedInTheTab) {
    set_today(2027y / March / 1);
    start_with(R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 5000.0}, "bestBefore": {"nudeln": "2027-06-30"}})");
    show();
    EXPECT_EQ(row("nudeln")->start_lbl->text(), "anfangen bis 03.04.2027") << "one date for all 5 kg";
    EXPECT_EQ(pack_row("nudeln", 0), nullptr) << "closed";
    click(row("nudeln")->expand);
    QApplication::processEvents();
    ListRow* whole = pack_row("nudeln", 0);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->amount->text(), "5");
    EXPECT_EQ(whole->date->text(), "30.06.2027");
    EXPECT_EQ(whole->amount->accessibleName(), "Menge in kg: Nudeln, Packung 1");

    // 2 kg of it until June; the other 3 kg get their own date.
    commit(whole->amount, "2");
    EXPECT_EQ(packs("nudeln"), "2000.0 2027-06-30");
    ASSERT_NE(undated("nudeln"), nullptr);
    EXPECT_EQ(undated("nudeln")->name_lbl->text(), "3 kg ohne Datum");
    EXPECT_EQ(row("nudeln")->stock_lbl->text(), "5 kg, davon 3 kg ohne Datum");
    commit(undated("nudeln")->date, "31.12.27");
    EXPECT_EQ(packs("nudeln"), "2000.0 2027-06-30, 3000.0 2027-12-31");
    EXPECT_EQ(undated("nudeln"), nullptr);

    // The worked example: 35 days for the first pack, 88 for both; the first decides.
    EXPECT_EQ(row("nudeln")->date_link->text(), "30.06.2027") << "the earliest date, a button";
    EXPECT_EQ(row("nudeln")->days_lbl->text(), "reicht für 87.5 Tage");
    EXPECT_EQ(row("nudeln")->start_lbl->text(), "anfangen bis 26.05.2027");
    EXPECT_EQ(start_of(pack_row("nudeln", 0)), "anfangen bis 26.05.2027");
    EXPECT_EQ(start_of(pack_row("nudeln", 1)), "anfangen bis 04.10.2027");
    EXPECT_EQ(tab()->urgent_lbl->text(), "Nudeln – anfangen bis 26.05.2027 (rechtzeitig)");

    // The printed plan lists the packs under their food.
    QTest::mouseClick(tab()->print_button, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    const QString printed = test_support::pdf_text(opened[0]);
    for (const char* line : {"Nudeln\n  5 kg\n  reicht für 87.5 Tage · anfangen bis 26.05.2027\n"
                             "  Packung 1: 2 kg, mindestens haltbar bis 30.06.2027 · anfangen bis",
                             "Packung 2: 3 kg, mindestens haltbar bis 31.12.2027 · anfangen bis\n  04.10.2027 · rechtzeitig"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(line))) << line << "\n" << printed.toStdString();

    // A later date for the first pack puts it after the other.
    commit(pack_row("nudeln", 0)->date, "31.01.2028");
    EXPECT_EQ(packs("nudeln"), "3000.0 2027-12-31, 2000.0 2028-01-31");
    EXPECT_EQ(row("nudeln")->date_link->text(), "31.12.2027");

    // Removing a pack leaves its amount without a date; the last pack of 0 takes the entry with it.
    click(pack_row("nudeln", 1)->delete_btn);
    QApplication::processEvents();
    EXPECT_EQ(packs("nudeln"), "3000.0 2027-12-31");
    ASSERT_NE(undated("nudeln"), nullptr);
    EXPECT_EQ(undated("nudeln")->name_lbl->text(), "2 kg ohne Datum");
    commit(pack_row("nudeln", 0)->amount, "0");
    EXPECT_FALSE(file().contains("bestBefore"));
    EXPECT_EQ(row("nudeln")->start_lbl->text(), "");
    EXPECT_EQ(row("nudeln")->entry->text(), "") << "a date field again";
    EXPECT_EQ(dialogs.shown.size(), 0u);
}

TEST_F(PacksTest, PacksHoldNoMoreThanTheStock) {
    set_today(2027y / March / 1);
    start_with(PACKS_PLAN);
    show();
    click(row("nudeln")->expand);
    QApplication::processEvents();
    commit(pack_row("nudeln", 0)->amount, "2,5");
    ASSERT_EQ(dialogs.count(Kind::Warning, "Mehr als der Vorrat"), 1);
    EXPECT_EQ(packs("nudeln"), "2000.0 2027-06-30, 3000.0 2027-12-31");
    EXPECT_EQ(pack_row("nudeln", 0)->amount->text(), "2") << "the stored amount again";
}

TEST_F(PacksTest, EatingInTheStockTabTakesFromTheEarliestPack) {
    set_today(2027y / March / 1);
    start_with(PACKS_PLAN);
    show_tab(ProviantorApp::TAB_STOCK);
    // The stock tab shows the earliest date and the food's state next to the stock.
    EXPECT_EQ(stock_row("nudeln")->date_link->text(), "30.06.2027");
    EXPECT_EQ(stock_row("nudeln")->state_lbl->text(), "rechtzeitig");
    const struct {
        const char* typed;
        const char* packs;
        const char* earliest;
    } steps[] = {
        {"3,5", "500.0 2027-06-30, 3000.0 2027-12-31", "30.06.2027"},  // 1.5 kg of the first pack eaten
        {"3", "3000.0 2027-12-31", "31.12.2027"},                       // the first pack went
        {"4", "3000.0 2027-12-31", "31.12.2027"},                       // 1 kg bought: no date yet
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        commit(stock_row("nudeln")->entry, step.typed);
        EXPECT_EQ(packs("nudeln"), step.packs);
        EXPECT_EQ(stock_row("nudeln")->date_link->text(), step.earliest);
    }
    // The earliest date leads to the packs in "Haltbarkeit".
    click(stock_row("nudeln")->date_link);
    QApplication::processEvents();
    EXPECT_EQ(app->outer_tabs->current(), ProviantorApp::TAB_BEST_BEFORE);
    ASSERT_NE(undated("nudeln"), nullptr);
    EXPECT_EQ(undated("nudeln")->name_lbl->text(), "1 kg ohne Datum");
    EXPECT_EQ(tab()->list->currentIndex().row(), tab()->rows().row_of("nudeln"));
    EXPECT_TRUE(tab()->list->hasFocus());

    // A food with one date is dated in the stock tab as in "Haltbarkeit".
    show_tab(ProviantorApp::TAB_STOCK);
    commit(stock_row("reis")->entry, "1");
    commit(stock_row("reis")->date, "31.3.27");
    EXPECT_EQ(in_file("bestBefore", "reis"), "\"2027-03-31\"");
    EXPECT_EQ(stock_row("reis")->state_lbl->text(), "bald anfangen") << "1 kg of rice lasts 24 days";
}

TEST_F(PacksTest, DatedFoodMovesToItsPlaceAndKeepsTheFocus) {
    start_with(R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 5000.0, "reis": 1000.0, "haferflocken": 500.0},
                   "bestBefore": {"nudeln": "2027-06-30"}})");
    show();
    ASSERT_EQ(listed(), (std::vector<std::string>{"nudeln", "reis", "haferflocken"}));
    commit(row("haferflocken")->entry, "31.03.2025");
    EXPECT_EQ(listed(), (std::vector<std::string>{"haferflocken", "nudeln", "reis"})) << "sorted at once";
    EXPECT_TRUE(tab()->urgent_lbl->text().startsWith("Haferflocken – ")) << "the summary says the same";
    const QModelIndex current = tab()->list->currentIndex();
    EXPECT_EQ(current.siblingAtColumn(0).data(kit::RowKeyRole).toString(), "haferflocken") << "the focus stays with the food";
    EXPECT_TRUE(tab()->list->hasFocus());
}

// Two-digit years are 2000 to 2099; typed dates lie between 2000 and 50 years from today; white
// space around a date is any white space, the no-break space of pasted text too.
TEST_F(PacksTest, DateFieldReadsShortYearsAndRefusesDatesOutOfRange) {
    start_with(R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 5000.0}})");
    show();
    const struct {
        const char* typed;
        const char* stored;  // nullptr: refused
    } cases[] = {
        {"31.12.27", "\"2027-12-31\""},
        {"6.27", "\"2027-06-30\""},
        {"1.7.2027\u00a0", "\"2027-07-01\""},
        {"\u00a0 2027-08-01", "\"2027-08-01\""},
        {"31.12.0207", nullptr},
        {"31.12.1999", nullptr},
        {"08.03.2075", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string before = in_file("bestBefore", "nudeln");
        const std::size_t shown = dialogs.shown.size();
        commit(row("nudeln")->entry, QString::fromUtf8(c.typed));
        if (c.stored) {
            EXPECT_EQ(in_file("bestBefore", "nudeln"), c.stored);
            EXPECT_EQ(dialogs.shown.size(), shown);
            continue;
        }
        EXPECT_EQ(in_file("bestBefore", "nudeln"), before);
        ASSERT_EQ(dialogs.shown.size(), shown + 1);
        EXPECT_EQ(dialogs.shown.back().title, "Ungültiges Datum");
        EXPECT_EQ(dialogs.shown.back().text, QString::fromUtf8("„") + QString::fromUtf8(c.typed) +
                                                 QString::fromUtf8("“ liegt außerhalb des möglichen Bereichs.\n"
                                                                   "Bitte ein Datum vom 01.01.2000 bis 07.03.2075 eingeben."));
    }
    commit(row("nudeln")->entry, "07.03.2075");
    EXPECT_EQ(in_file("bestBefore", "nudeln"), "\"2075-03-07\"") << "the last day of the range";
}

TEST_F(PacksTest, ExpiredFoodsSaySinceWhenAndFoodsNobodyEatsTakeTheirDate) {
    // Nobody in the household: nothing is eaten, and the dates alone decide.
    start_with(R"({"household": {}, "stock": {"nudeln": 5000.0, "reis": 1000.0, "haferflocken": 500.0},
                   "bestBefore": {"nudeln": "2025-01-31", "reis": "2025-04-06", "haferflocken": "2025-04-07"}})");
    show();
    ASSERT_EQ(listed(), (std::vector<std::string>{"nudeln", "reis", "haferflocken"}));
    EXPECT_EQ(row("nudeln")->start_lbl->text(), "abgelaufen seit 31.01.2025");
    EXPECT_EQ(row("nudeln")->state_lbl->text(), "abgelaufen");
    EXPECT_EQ(row("reis")->state_lbl->text(), "läuft bald ab") << "30 days ahead";
    EXPECT_EQ(row("haferflocken")->state_lbl->text(), "") << "31 days ahead";
    EXPECT_EQ(tab()->urgent_lbl->text(), "Nudeln – abgelaufen seit 31.01.2025\n"
                                         "Reis – mindestens haltbar bis 06.04.2025 (läuft bald ab)");
}

TEST_F(PacksTest, AnExpiredPackHasItsOwnLineAndTheGoodPacksTheirPlace) {
    // Rice: 1 kg expired, 2 kg good to the end of the year; pasta to be started soon.
    set_today(2027y / March / 20);
    start_with(R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 5000.0, "reis": 3000.0, "gries": 500.0},
        "bestBefore": {"nudeln": "2027-06-30", "gries": "2027-12-31",
                       "reis": [{"amount": 1000.0, "date": "2027-02-01"}, {"amount": 2000.0, "date": "2027-12-31"}]}})");
    show();
    EXPECT_EQ(listed(), (std::vector<std::string>{"nudeln", "reis", "gries"})) << "by the latest start of good packs";
    EXPECT_EQ(row("reis")->start_lbl->text(), "anfangen bis 14.11.2027");
    EXPECT_EQ(row("reis")->state_lbl->text(), "abgelaufen") << "the row still says the worst";
    EXPECT_EQ(tab()->urgent_lbl->text(), "Reis – 1 kg abgelaufen seit 01.02.2027\n"
                                         "Nudeln – anfangen bis 03.04.2027 (bald anfangen)\n"
                                         "Reis – anfangen bis 14.11.2027 (rechtzeitig)");
}
