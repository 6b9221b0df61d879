// The tab "Haltbarkeit" through the real program: typing best-before dates, the list and the
// summary at a fixed day, following the stock and the household, the file rules and the printout.

#include "best_before_fixture.h"

#include "app/document_opener.h"
#include "kit/button.h"
#include "kit/constants.h"
#include "kit/label.h"
#include "kit/palette_green.h"
#include "model/calculations.h"
#include "model/environment.h"
#include "model/number_text.h"
#include "views/best_before_tab.h"
#include "views/coverage_chart.h"
#include "views/household_tab.h"
#include "widget_probes.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>

using namespace proviantor;
using namespace std::chrono;
using test_support::BestBeforeTest;
using test_support::contrast;
using test_support::pdf_text;
using test_support::set_today;
using Kind = kit::ScriptedDialogs::Kind;
namespace fs = std::filesystem;

namespace {

const char* PASTA_PLAN = R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 5000.0, "reis": 1000.0},
                             "bestBefore": {"nudeln": "2027-06-30"}})";


// The rows of `image` drawn as a dashed line across its middle: more than 30 dashes of 3 to 5
// pixels that stand out by 3:1 from what lies two rows above and below them. Text, the step line
// and the bands are no such row.
int dashed_rows(const QImage& image) {
    int rows = 0;
    const int from = image.width() / 5, to = image.width() * 4 / 5;
    for (int y = 2; y + 2 < image.height(); ++y) {
        int dashes = 0, run = 0;
        for (int x = from; x <= to; ++x) {
            const QColor here(image.pixel(std::min(x, to - 1), y));
            const bool mark = x < to && contrast(here, QColor(image.pixel(x, y - 2))) >= 3.0 &&
                              contrast(here, QColor(image.pixel(x, y + 2))) >= 3.0;
            if (mark) {
                ++run;
            } else {
                if (run >= 3 && run <= 5) ++dashes;
                run = 0;
            }
        }
        if (dashes > 30) ++rows;
    }
    return rows;
}
}  // namespace

TEST_F(BestBeforeTest, WorkedExampleOnFourDays) {
    start_with(PASTA_PLAN);
    ASSERT_EQ(app->outer_tabs->tab_names().back(), "Haltbarkeit");
    show();
    const struct {
        Date today;
        const char* word;
        palette::Rgb colour;
    } days[] = {
        {2027y / March / 20, "bald anfangen", palette::WARN},
        {2027y / April / 4, "zu spät", palette::BAD},
        {2027y / July / 1, "abgelaufen", palette::BAD},
        {2027y / January / 1, "rechtzeitig", palette::GOOD},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.word);
        set_today(d.today);
        app->best_before().render_best_before();
        ASSERT_EQ(listed(), (std::vector<std::string>{"nudeln", "reis"}));
        test_support::ListRow* nudeln = row("nudeln");
        EXPECT_EQ(nudeln->name_lbl->text(), "Nudeln");
        EXPECT_EQ(nudeln->stock_lbl->text(), "5 kg");
        EXPECT_EQ(nudeln->entry->text(), "30.06.2027");
        EXPECT_EQ(nudeln->days_lbl->text(), "reicht für 87.5 Tage");
        // Past its date the food says since when, not a day to start by.
        const bool expired = d.today == 2027y / July / 1;
        EXPECT_EQ(nudeln->start_lbl->text(), expired ? "abgelaufen seit 30.06.2027" : "anfangen bis 03.04.2027");
        EXPECT_EQ(nudeln->state_lbl->text(), d.word);
        // The word keeps the hue of the overview's colour and reads at 4.5:1 on the row.
        const QColor shown = nudeln->state_lbl->text_color();
        EXPECT_NEAR(shown.hslHue(), kit::to_qcolor(d.colour).hslHue(), 6);
        EXPECT_GE(contrast(shown, kit::current_row_palette().bg), 4.5);
        EXPECT_EQ(tab()->urgent_lbl->text(), expired ? QString("Nudeln – abgelaufen seit 30.06.2027")
                                                     : QString("Nudeln – anfangen bis 03.04.2027 (") + d.word + ")");
        EXPECT_EQ(row("reis")->entry->text(), "");
        EXPECT_EQ(row("reis")->start_lbl->text(), "");
        EXPECT_EQ(row("reis")->state_lbl->text(), "");
    }
    set_today(2027y / April / 2);  // the 90 days end with 30 June
    app->best_before().render_best_before();
    EXPECT_EQ(tab()->expiring_lbl->text(), "In den nächsten 3 Monaten laufen Vorräte für ca. 7.6 Tage ab.");
    ASSERT_EQ(tab()->chart->points().size(), 24u);
    EXPECT_EQ(tab()->chart->points()[1].day, 2027y / June / 1);
    EXPECT_FALSE(tab()->chart->grab().isNull());
}

// A screen reader finds a chart that the keyboard reaches, and its description says every step of
// both lines: the value on the first day and each change with the day it comes.
TEST_F(BestBeforeTest, TheChartTakesTheFocusAndItsDescriptionSaysEveryStep) {
    start_with(PASTA_PLAN);
    set_today(2027y / April / 2);
    show();
    app->best_before().render_best_before();
    CoverageChart* chart = tab()->chart;
    EXPECT_TRUE(chart->focusPolicy() & Qt::TabFocus);
    chart->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(chart->hasFocus());
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(chart);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Chart);
    EXPECT_EQ(node->text(QAccessible::Name), "Verlauf der haltbaren Vorräte");
    const QString description = node->text(QAccessible::Description);
    // The pasta passes its date on 30 June: the food line steps down on the first of July.
    EXPECT_TRUE(description.startsWith("Lebensmittel: ")) << description.toStdString();
    EXPECT_TRUE(description.contains(" Tage ab 01.07.2027")) << description.toStdString();
    int food_steps = 0;
    std::optional<double> last;
    for (const ForecastPoint& point : chart->points()) {
        if (!point.food_days || (last && *last == *point.food_days)) continue;
        ++food_steps;
        const QString step = QString::fromStdString(fixed_decimals(*point.food_days, 1)) + (last ? " Tage ab " : " Tage am ") +
                             QString::fromStdString(german_date_text(point.day));
        EXPECT_TRUE(description.contains(step)) << step.toStdString();
        last = point.food_days;
    }
    EXPECT_GE(food_steps, 2);
    EXPECT_TRUE(description.contains("Trinkwasser: ")) << description.toStdString();
}

// Without persons the summary says so as a link to the household tab, as the overview does: the
// keyboard reaches it and its action opens the tab.
TEST_F(BestBeforeTest, TheHintOfAnEmptyHouseholdIsALinkToTheHouseholdTab) {
    start_with(R"({"household": {}, "stock": {"nudeln": 5000.0}})");
    show();
    kit::Label* hint = tab()->expiring_lbl;
    EXPECT_EQ(hint->text(), "Keine Personen im Haushalt. → Reiter „Haushalt einstellen“ öffnen");
    EXPECT_TRUE(hint->focusPolicy() & Qt::TabFocus);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(hint);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Link);
    EXPECT_EQ(node->text(QAccessible::Name), "Keine Personen im Haushalt. Reiter „Haushalt einstellen“ öffnen");
    ASSERT_NE(node->actionInterface(), nullptr);
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(app->outer_tabs->current(), ProviantorApp::TAB_HOUSEHOLD);
    show();
    hint->setFocus(Qt::TabFocusReason);
    QTest::keyClick(hint, Qt::Key_Return);
    EXPECT_EQ(app->outer_tabs->current(), ProviantorApp::TAB_HOUSEHOLD);
}

TEST_F(BestBeforeTest, TypedDatesAreStoredAndImpossibleOnesRefused) {
    start_with(R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 5000.0, "reis": 1000.0}})");
    show();
    test_support::ListCell* nudeln = row("nudeln")->entry;
    EXPECT_EQ(nudeln->accessibleName(), "Mindestens haltbar bis: Nudeln");

    type_into(nudeln, "12.2027");
    press_return(nudeln);
    EXPECT_EQ(in_file("bestBefore", "nudeln"), "\"2027-12-31\"");
    EXPECT_EQ(nudeln->text(), "31.12.2027");
    EXPECT_EQ(row("nudeln")->start_lbl->text(), "anfangen bis 04.10.2027");

    type_into(nudeln, "29.02.2027");
    click_into("reis");
    ASSERT_EQ(dialogs.count(Kind::Warning, "Ungültiges Datum"), 1);
    EXPECT_TRUE(dialogs.shown.back().text.startsWith("„29.02.2027“ ist kein gültiges Datum."));
    EXPECT_EQ(nudeln->text(), "31.12.2027") << "the stored date again";
    EXPECT_EQ(in_file("bestBefore", "nudeln"), "\"2027-12-31\"");

    type_into(nudeln, "2027-06-30");
    click_into("reis");  // the empty field of "reis" commits nothing when it loses the focus next
    EXPECT_EQ(in_file("bestBefore", "nudeln"), "\"2027-06-30\"");
    EXPECT_EQ(row("nudeln")->state_lbl->text(), "rechtzeitig") << "on 7 March 2025";

    type_into(nudeln, "  ");
    press_return(nudeln);
    EXPECT_FALSE(file().contains("bestBefore")) << "the last date removed takes the member with it";
    EXPECT_EQ(row("nudeln")->start_lbl->text(), "");
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(BestBeforeTest, EntriesThatAreNoDateStayUntilTheFoodGetsADate) {
    start_with(R"({"stock": {"nudeln": 5000.0, "reis": 1000.0}, "bestBefore": {"nudeln": "bald", "reis": 7}})");
    show();
    EXPECT_EQ(row("nudeln")->entry->text(), "");
    click_into("nudeln");
    click_into("reis");  // "nudeln" commits its empty field
    press_return(row("reis")->entry);
    EXPECT_EQ(in_file("bestBefore", "nudeln"), "\"bald\"");
    EXPECT_EQ(in_file("bestBefore", "reis"), "7");
    type_into(row("reis")->entry, "1.1.2030");
    press_return(row("reis")->entry);
    EXPECT_EQ(to_json_text(file()["bestBefore"]), "{\n  \"nudeln\": \"bald\",\n  \"reis\": \"2030-01-01\"\n}");
    // Nobody in the household: nothing is eaten, and the summary leads to the household tab.
    EXPECT_EQ(row("reis")->days_lbl->text(), "kein Verbrauch");
    EXPECT_EQ(row("reis")->start_lbl->text(), "");
    EXPECT_EQ(row("reis")->state_lbl->text(), "");
    QTest::mouseClick(tab()->expiring_lbl, Qt::LeftButton);
    EXPECT_EQ(app->outer_tabs->current(), ProviantorApp::TAB_HOUSEHOLD);
}

TEST_F(BestBeforeTest, ListFollowsTheStockTabAndTheHousehold) {
    start_with(PASTA_PLAN);
    show();
    ASSERT_EQ(listed(), (std::vector<std::string>{"nudeln", "reis"}));

    show_tab(ProviantorApp::TAB_STOCK);
    type_into(stock_row("reis")->entry, "0");
    press_return(stock_row("reis")->entry);
    type_into(stock_row("haferflocken")->entry, "2,5");
    press_return(stock_row("haferflocken")->entry);
    test_support::click(stock_row("nudeln")->unit_btn);  // to g
    show_tab(ProviantorApp::TAB_HOUSEHOLD);
    QTest::mouseClick(app->household_tab->group_widgets[3].plus_btn, Qt::LeftButton);
    show();
    EXPECT_EQ(listed(), (std::vector<std::string>{"nudeln", "haferflocken"}));
    EXPECT_EQ(row("nudeln")->stock_lbl->text(), "5000 g");
    EXPECT_NE(row("nudeln")->days_lbl->text(), "reicht für 87.5 Tage") << "two eat faster than one";
    EXPECT_EQ(row("haferflocken")->stock_lbl->text(), "2.5 kg");
}

TEST_F(BestBeforeTest, DeletingResetExportAndImportCarryTheDates) {
    start_with(R"({"customItems": [{"id": "custom_1", "name": "Dosenbrot", "category": "Getreide & Beilagen",
                   "unit": "g", "kcal100": 220.0, "weekQty": 100, "isCustom": true}],
                   "stock": {"custom_1": 500.0, "nudeln": 5000.0},
                   "bestBefore": {"custom_1": "2026-01-31", "nudeln": "2027-06-30"}})");
    show_tab(ProviantorApp::TAB_STOCK);
    dialogs.yes_no_answers = {true};
    test_support::click(stock_row("custom_1")->delete_btn);
    EXPECT_EQ(in_file("bestBefore", "custom_1"), "absent");
    EXPECT_EQ(in_file("bestBefore", "nudeln"), "\"2027-06-30\"");

    const std::string export_path = (home.path() / "plan.json").string();
    dialogs.path_answers = {QString::fromStdString(export_path)};
    app->settings().export_data();
    EXPECT_NE(test_support::read_text(export_path).find("\"bestBefore\": {\n    \"nudeln\": \"2027-06-30\"\n  }"),
              std::string::npos);

    dialogs.yes_no_answers = {true};
    app->settings().reset_to_default();
    EXPECT_FALSE(file().contains("bestBefore"));
    show();
    EXPECT_TRUE(listed().empty());

    dialogs.path_answers = {QString::fromStdString(export_path)};
    dialogs.yes_no_answers = {true};
    app->settings().import_data();
    EXPECT_EQ(in_file("bestBefore", "nudeln"), "\"2027-06-30\"");
    ASSERT_NE(row("nudeln"), nullptr) << "the shown tab follows the import";
    EXPECT_EQ(row("nudeln")->entry->text(), "30.06.2027");
}

TEST_F(BestBeforeTest, PrintedPlanListsTheFoodsMostUrgentFirst) {
    start_with(R"({"household": {}, "stock": {"nudeln": 0}})");
    show();
    QTest::mouseClick(tab()->print_button, Qt::LeftButton);
    ASSERT_EQ(dialogs.count(Kind::Information, "Verbrauchsplan"), 1);
    EXPECT_TRUE(opened.empty());

    root->close();  // writes its own state: the next plan is written after it
    root.reset();
    test_support::write_state_file(R"({"household": {"erw_m2650": 1},
        "stock": {"nudeln": 5000.0, "reis": 1000.0, "haferflocken": 700.0, "trinkwasser": 12000.0},
        "bestBefore": {"nudeln": "2025-06-30", "reis": "2025-03-01", "haferflocken": "2026-01-31"}})");
    start();
    show();
    QTest::mouseClick(tab()->print_button, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], STATE_DIR() / "Verbrauchsplan_2025-03-07_0914.pdf");
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(opened[0].string())});
    ASSERT_TRUE(info.waitForFinished(10000));
    const QString document_info = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(document_info.contains(QRegularExpression("^Title: +Verbrauchsplan$", QRegularExpression::MultilineOption)))
        << document_info.toStdString();
    EXPECT_TRUE(document_info.contains(QRegularExpression("^Creator: +Proviantor$", QRegularExpression::MultilineOption)));
    const QString text = pdf_text(opened[0]);
    for (const char* expected : {"Verbrauchsplan", "07.03.2025", "1 Personen · 4 Artikel", "Zuerst verbrauchen",
                                 "mindestens haltbar bis 30.06.2025", "reicht für 87.5 Tage", "anfangen bis 03.04.2025",
                                 "bald anfangen", "abgelaufen", "rechtzeitig", "Ohne Mindesthaltbarkeitsdatum"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    const QStringList order = {"Reis", "Nudeln", "Haferflocken", "Trinkwasser"};
    qsizetype last = -1;
    for (const QString& name : order) {
        const qsizetype at = text.indexOf(QRegularExpression("^\\s*" + name + "\\b", QRegularExpression::MultilineOption));
        EXPECT_GT(at, last) << name.toStdString();
        last = at;
    }
}

// Stored stock and calorie values near the largest double made the forecast leave the finite
// range: the summary said "0.0 Tage" and the food line started outside its plot. Every figure stays
// finite, held at the largest value as everywhere else, and both lines stand at the top of their
// scales, which reach as high as the days do.
TEST_F(BestBeforeTest, TheLargestStoredNumbersKeepTheSummaryAndTheChartInPlace) {
    const std::string max = "1.7976931348623157e+308";
    set_today(2027y / April / 2);
    // A household count as small as stored numbers go: the days overflow as well.
    start_with(R"({"household": {"erw_m2650": 1e-300}, "stock": {"nudeln": )" + max + R"(, "reis": )" + max +
               R"(, "trinkwasser": )" + max + R"(}, "kcalOverride": {"nudeln": )" + max + R"(, "reis": )" + max +
               R"(}, "bestBefore": {"nudeln": "2027-06-30"}})");
    show();
    EXPECT_TRUE(QRegularExpression("^In den nächsten 3 Monaten laufen Vorräte für ca\\. [1-9]\\d{300,}\\.\\d Tage ab\\.$")
                    .match(tab()->expiring_lbl->text())
                    .hasMatch())
        << tab()->expiring_lbl->text().toStdString();
    for (const ForecastPoint& point : tab()->chart->points()) {
        ASSERT_TRUE(point.food_days && point.water_days);
        EXPECT_TRUE(std::isfinite(*point.food_days));
        EXPECT_TRUE(std::isfinite(*point.water_days));
    }

    QImage image(tab()->chart->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        tab()->chart->paint(painter, image.rect(), false);
    }
    // The rows in which each line's colour shows: the food panel above, the water panel below.
    const int panel = (image.height() - kit::Theme::instance().px(18)) / 2;
    auto rows_of = [&](const char* colour) {
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == QColor(colour).rgb()) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    const std::vector<int> food = rows_of("#2c5b3a");
    ASSERT_FALSE(food.empty());
    EXPECT_GT(food.front(), 0);
    EXPECT_LT(food.back(), panel / 2);
    const std::vector<int> water = rows_of("#2f6690");
    ASSERT_FALSE(water.empty());
    EXPECT_GT(water.front(), image.height() - panel);
    EXPECT_LT(water.back(), image.height() - panel / 2);
}

// The chart's zones are told apart by more than their hue: a dashed line at each of the two levels
// of both panels, in both appearances (the words of the zones stand beside them).
TEST_F(BestBeforeTest, TheChartsZonesAreMarkedBesidesTheirColour) {
    start_with(PASTA_PLAN);
    set_today(2027y / April / 2);
    show();
    app->best_before().render_best_before();
    CoverageChart* chart = tab()->chart;
    for (bool dark : {false, true}) {
        QImage image(chart->size(), QImage::Format_RGB32);
        image.fill(kit::green::FRAME_TOP.resolve(dark));
        {
            QPainter painter(&image);
            painter.setFont(chart->font());
            chart->paint(painter, image.rect(), dark);
        }
        EXPECT_EQ(dashed_rows(image), 4) << (dark ? "dark" : "light");
    }
}
