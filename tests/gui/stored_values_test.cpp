// Values from the state file or an import are used exactly as stored, at start and after an
// import: counts, scales, speeds, calorie values, periods and amounts far beyond what the entry
// fields accept. Figures that leave the finite range show no "inf", "nan" or other garbage.

#include "lists_fixture.h"

#include "app/top_bar.h"
#include "kit/button.h"
#include "kit/label.h"
#include "kit/list_table.h"
#include "model/number_text.h"
#include "settings/settings_dialog.h"
#include "views/household_tab.h"
#include "views/overview_tab.h"
#include "widget_probes.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

using namespace proviantor;
using test_support::ListsTest;

namespace {

class StoredValuesTest : public ListsTest {
protected:
    // Scroll units that one turn of the wheel towards the end moves the stock list.
    int wheel_step_of_stock_list() {
        show_tab(ProviantorApp::TAB_STOCK);
        QScrollBar* bar = app->stock_tab->list->verticalScrollBar();
        bar->setValue(0);
        QWidget* target = app->stock_tab->list->viewport();
        const QPointF pos(2, 2);
        QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        return bar->value() / kit::ScrollableFrame::unit_px();
    }

    // Imports `text` through the settings dialog, confirmed.
    void import_text(const std::string& text) {
        const std::filesystem::path path = home.path() / "import.json";
        std::ofstream(path, std::ios::binary) << text;
        QTest::mouseClick(app->top_bar->settings_button(), Qt::LeftButton);
        ASSERT_NE(app->settings().settings_dialog(), nullptr);
        dialogs.path_answers = {QString::fromStdString(path.string())};
        dialogs.yes_no_answers = {true};
        app->settings().import_data();
        ASSERT_EQ(dialogs.count(kit::ScriptedDialogs::Kind::Information, "Import erfolgreich"), 1);
    }
};

struct StoredCase {
    const char* members;
    std::function<void()> check;
};

// Every text the window shows: labels, fields and buttons of all four tabs.
// The texts of the widgets and of every cell of the lists, those below the view included.
QStringList shown_texts(QWidget* root) {
    QStringList texts = test_support::widget_texts(root);
    for (kit::ListTable* list : root->findChildren<kit::ListTable*>()) {
        const QAbstractItemModel* model = list->model();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                texts << model->index(r, c).data().toString();
                texts << model->index(r, c).data(kit::DetailRole).toStringList();
            }
    }
    return texts;
}

}  // namespace

TEST_F(StoredValuesTest, StoredValuesAreUsedAsStoredAtStartAndAfterAnImport) {
    const StoredCase cases[] = {
        {R"("household": {"erw_m2650": 2000000})",
         [this] {
             EXPECT_TRUE(app->household_tab->household_summary_lbl->text().startsWith("2000000 Personen   ·   "));
             EXPECT_TRUE(app->overview_tab->gauge_note_lbl->text().startsWith("Bei 2000000 Personen ("));
         }},
        {R"("fontScale": 4.0)",
         [this] {
             EXPECT_DOUBLE_EQ(kit::Theme::instance().scaling(), 4.0);
             EXPECT_EQ(app->stock_tab->list->font_of(kit::CellKind::Name).pointSize(), 52);  // 13 × 4.0
         }},
        {R"("fontScale": 0.5)",
         [this] {
             EXPECT_DOUBLE_EQ(kit::Theme::instance().scaling(), 0.5);
             EXPECT_EQ(app->stock_tab->list->font_of(kit::CellKind::Name).pointSize(), 9);  // the row font's least size
         }},
        {R"("scrollSpeed": 10)", [this] { EXPECT_EQ(wheel_step_of_stock_list(), 40); }},
        {R"("scrollSpeed": 0.1)", [this] { EXPECT_EQ(wheel_step_of_stock_list(), 1); }},
        {R"("scrollSpeed": 0)", [this] { EXPECT_EQ(wheel_step_of_stock_list(), 1); }},
        {R"("scrollSpeed": -2)", [this] { EXPECT_EQ(wheel_step_of_stock_list(), 1); }},
        {R"("kcalOverride": {"erbsen_getr": 1.5e16})",
         [this] { EXPECT_EQ(stock_row("erbsen_getr")->kcal_lbl->text(), "1.5e+16 kcal/100g"); }},
        {R"("household": {"erw_m2650": 1}, "customItems": [{"id": "custom_1", "name": "Kraftriegel", "category": "Getreide & Beilagen",
                             "unit": "g", "kcal100": 2500000.0, "weekQty": 1e13, "isCustom": true}])",
         [this] {
             EXPECT_EQ(stock_row("custom_1")->kcal_lbl->text(), "2500000.0 kcal/100g");
             EXPECT_EQ(shop_row("custom_1")->hint_lbl->text(), "Vorrat: 0kg · Bedarf: 40000000000kg");
         }},
        {R"("weeks": 5201)",
         [this] {
             EXPECT_EQ(app->shopping_tab->weeks_entry->text(), "5201");
             EXPECT_TRUE(app->shopping_tab->household_line_label->text().contains("   5201 Wochen   "));
         }},
        {R"("household": {"erw_m2650": 1}, "stock": {"trinkwasser": 2e12})",
         [this] { EXPECT_EQ(app->overview_tab->water_days_lbl->text(), "1000000000.0 Tage"); }},
    };
    for (const StoredCase& c : cases) {
        const std::string text = std::string("{") + c.members + "}";
        {
            SCOPED_TRACE(std::string("at start: ") + c.members);
            start_with(text);
            c.check();
            root->close();
            root.reset();
        }
        {
            SCOPED_TRACE(std::string("imported: ") + c.members);
            start_with(R"({"household": {"erw_w2650": 3}, "fontScale": 2.0})");
            dialogs.shown.clear();
            import_text(text);
            c.check();
            root->close();
            root.reset();
        }
    }
}

TEST_F(StoredValuesTest, FiguresBeyondTheFiniteRangeShowTheLargestFiniteValue) {
    // Every number at the largest double: sums and products leave the finite range everywhere.
    Json doc = Json::parse(R"({"household": {}, "stock": {}, "kcalOverride": {}, "shopQty": {}, "selected": {}})");
    constexpr double MAX = std::numeric_limits<double>::max();
    for (const PersonType& type : PERSON_TYPES) doc["household"][std::string(type.id)] = MAX;
    for (const FoodItem& item : DEFAULT_ITEMS()) {
        doc["stock"][item.id] = MAX;
        doc["kcalOverride"][item.id] = MAX;
        doc["shopQty"][item.id] = MAX;  // replaced by the suggestion when the row is drawn
        doc["selected"][item.id] = true;
    }
    doc["weeks"] = MAX;
    start_with(to_json_text(doc));
    for (const QString& tab : app->outer_tabs->tab_names()) show_tab(tab);

    static const QRegularExpression garbage(QStringLiteral("\\b(inf|nan|infinity)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QString& text : shown_texts(root.get())) EXPECT_FALSE(garbage.match(text).hasMatch()) << text.toStdString();
    // The largest double, 1.797…e308, written out in full by each figure's own rule.
    const QString max_digits = QString::fromStdString(fmt_num(MAX));
    ASSERT_EQ(max_digits.size(), 309);
    EXPECT_TRUE(app->household_tab->household_summary_lbl->text().startsWith(max_digits + " Personen   ·   179.769.313."));
    EXPECT_EQ(app->overview_tab->gauge_days_lbl->text(), "1.0 Tage") << "the largest stock for the largest need";
    static const QRegularExpression huge_need(QStringLiteral("^Vorrat: \\d{306}kg · Bedarf: \\d{306}kg$"));
    EXPECT_TRUE(huge_need.match(shop_row("nudeln")->hint_lbl->text()).hasMatch())
        << shop_row("nudeln")->hint_lbl->text().toStdString();

    // The suggested amounts that reach the file are finite numbers too.
    app->files().manual_save();
    const std::string written = test_support::read_text(STATE_FILE());
    EXPECT_EQ(written.find("null"), std::string::npos);
    ASSERT_TRUE(parse_json_text(written));
}
