// The calorie list of the settings dialog through the real program: its rows, the commit of a
// typed value and the return to the built-in value.

#include "app_fixture.h"

#include "button.h"
#include "calculations.h"
#include "kcal_list.h"
#include "label.h"
#include "number_text.h"
#include "overview_tab.h"
#include "stock_tab.h"
#include "list_rows.h"
#include "pseudo_controls.h"
#include "row_palette.h"
#include "settings_dialog.h"
#include "top_bar.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace proviantor;
namespace fs = std::filesystem;

namespace {

// Two foods of the user: one in a known category with a calorie value, one in a category that
// the list does not have.
const char* const STATE_WITH_OWN_FOODS = R"({
  "customItems": [
    {"id": "custom_1", "name": "Dosenbrot", "category": "Getreide & Beilagen", "unit": "g", "kcal100": 0,
     "weekQty": 100, "isCustom": true},
    {"id": "custom_2", "name": "Irgendwas", "category": "Unbekannt", "unit": "g", "kcal100": 50,
     "weekQty": 100, "isCustom": true}
  ],
  "kcalOverride": {"reis": 360.0},
  "household": {},
  "fontScale": 3.0
})";

class CalorieListTest : public test_support::AppTest {
protected:
    KcalList* open_list() {
        QTest::mouseClick(app->top_bar->settings_button(), Qt::LeftButton);
        if (!app->settings_dialog) return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowActive(app->settings_dialog));
        return app->settings_dialog->kcal_list();
    }

    static const KcalList::Row* row_of(KcalList* list, const std::string& id) {
        for (const KcalList::Row& row : list->rows())
            if (row.item.id == id) return &row;
        return nullptr;
    }

    static Json stored_overrides() {
        return parse_json_text(test_support::read_text(STATE_FILE())).value_or(Json::object())["kcalOverride"];
    }

    void close_dialog() { QTest::mouseClick(app->settings_dialog->done_button(), Qt::LeftButton); }
};

}  // namespace

TEST(KcalEntryValue, ARealAboveZeroElseTheWholeZeroAndNothingOverTheBound) {
    const struct {
        const char* text;
        std::optional<Num> value;
    } cases[] = {{"12,5", Num::real(12.5)}, {"12.5", Num::real(12.5)}, {" 350 ", Num::real(350)},
                 {"abc", Num::whole(0)},    {"-5", Num::whole(0)},      {"", Num::whole(0)},
                 {"0", Num::whole(0)},      {"1e6", Num::real(1e6)},    {"1000000,5", std::nullopt},
                 {"1e300", std::nullopt},   {"-1e300", Num::whole(0)},  {"inf", Num::whole(0)}};
    for (const auto& c : cases) EXPECT_EQ(kcal_entry_value(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST_F(CalorieListTest, EveryFoodOfAKnownCategoryHasARowInListOrderWithItsValue) {
    test_support::write_state_file(STATE_WITH_OWN_FOODS);
    start();
    KcalList* list = open_list();
    ASSERT_NE(list, nullptr);

    // Categories in their order, in each the foods in all-foods order; the user's food of an
    // unknown category has no row.
    std::vector<std::string> expected;
    for (std::string_view category : CATEGORIES)
        for (const FoodItem& item : all_items(app->state()))
            if (item.category == category) expected.push_back(item.id);
    std::vector<std::string> shown;
    for (const KcalList::Row& row : list->rows()) shown.push_back(row.item.id);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.size(), DEFAULT_ITEMS().size() + 1);
    EXPECT_EQ(row_of(list, "custom_2"), nullptr);

    const QStringList headings = [&] {
        QStringList texts;
        for (QLabel* label : list->findChildren<QLabel*>())
            if (label->font().bold()) texts << label->text();
        return texts;
    }();
    EXPECT_EQ(headings.size(), static_cast<int>(CATEGORIES.size()));
    EXPECT_EQ(headings.front(), "Getreide & Beilagen");

    const kit::RowPalette palette = kit::light_row_palette();
    for (const KcalList::Row& row : list->rows()) {
        SCOPED_TRACE(row.item.id);
        EXPECT_EQ(row.name->text().toStdString(), row.item.name);
        EXPECT_EQ(row.entry->text().toStdString(), fmt_num(item_kcal(app->state(), row.item).value));
        EXPECT_EQ(row.entry->accessibleName().toStdString(), "Kalorienwert von " + row.item.name);
        EXPECT_EQ(row.reset->accessibleName().toStdString(), "Kalorienwert von " + row.item.name + " zurücksetzen");
        EXPECT_EQ(row.entry->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_EQ(row.reset->text(), "↺");
        // The plain rows take the stored font scale, not the dialog's baseline.
        EXPECT_EQ(row.entry->font().pointSize(), kit::row_font_points(3.0, 13));
        EXPECT_EQ(row.reset->font().pointSize(), kit::row_font_points(3.0, 12));
        EXPECT_EQ(row.reset->row_palette(), palette);
    }
    EXPECT_EQ(row_of(list, "reis")->entry->text(), "360");
    EXPECT_EQ(row_of(list, "custom_1")->entry->text(), "0");
}

TEST_F(CalorieListTest, CommitStoresARealAboveZeroElseTheWholeZeroAndKeepsTheTypedText) {
    test_support::write_state_file(R"({"household": {"erw_m1925": 1}, "stock": {"nudeln": 100000}})");
    start();
    KcalList* list = open_list();
    ASSERT_NE(list, nullptr);
    const struct {
        const char* typed;
        bool by_return;
        Json stored;
        const char* stock_label;  // the calorie text of the food's row in the stock tab
    } cases[] = {{"12,5", true, 12.5, "12.5 kcal/100g"},  {"abc", true, 0, "keine Kalorienangabe"},
                 {"-5", false, 0, "keine Kalorienangabe"}, {"", true, 0, "keine Kalorienangabe"},
                 {"350", false, 350.0, "350.0 kcal/100g"}, {"0,75", false, 0.75, "0.75 kcal/100g"}};
    QLineEdit* entry = row_of(list, "nudeln")->entry;
    QLineEdit* next = row_of(list, "reis")->entry;
    QString days_before = app->overview_tab->gauge_days_lbl->text();
    Json value_before;  // the built-in value counts
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        entry->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return entry->hasFocus(); }));
        entry->selectAll();
        QTest::keyClick(entry, Qt::Key_Backspace);
        QTest::keyClicks(entry, QString::fromUtf8(c.typed));
        if (c.by_return)
            QTest::keyClick(entry, Qt::Key_Return);
        else
            next->setFocus();  // leaving the field applies it as well
        const Json value = stored_overrides()["nudeln"];
        EXPECT_EQ(value, c.stored);
        EXPECT_EQ(value.is_number_float(), c.stored.is_number_float());
        EXPECT_EQ(app->state().kcal_override("nudeln"), json_number(c.stored));
        EXPECT_EQ(entry->text(), QString::fromUtf8(c.typed));
        // The food gauge and the food's stock row follow at once.
        EXPECT_EQ(app->stock_tab->rows().find("nudeln")->kcal_lbl->text(), c.stock_label);
        const QString days = app->overview_tab->gauge_days_lbl->text();
        if (c.stored != value_before) {
            EXPECT_NE(days, days_before);
        }
        days_before = days;
        value_before = c.stored;
    }
    // Return applied the field and pressed no button of the dialog.
    EXPECT_NE(app->settings_dialog, nullptr);
    EXPECT_EQ(app->state().appearance_mode(), "System");
}

TEST_F(CalorieListTest, ClickingInAndOutStoresTheShownValueAsAReal) {
    start();
    KcalList* list = open_list();
    ASSERT_NE(list, nullptr);
    QLineEdit* entry = row_of(list, "nudeln")->entry;
    entry->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry->hasFocus(); }));
    row_of(list, "reis")->entry->setFocus();
    EXPECT_EQ(stored_overrides(), Json::parse(R"({"nudeln": 350.0})"));
    EXPECT_TRUE(stored_overrides()["nudeln"].is_number_float());
}

TEST_F(CalorieListTest, AValueOverTheBoundIsRefusedAndTheFieldShowsTheStoredValue) {
    test_support::write_state_file(R"({"household": {}, "kcalOverride": {"nudeln": 12.5}})");
    start();
    const std::string file_before = test_support::read_text(STATE_FILE());
    KcalList* list = open_list();
    ASSERT_NE(list, nullptr);
    for (const char* typed : {"1000001", "2e6"}) {
        SCOPED_TRACE(typed);
        QLineEdit* entry = row_of(list, "nudeln")->entry;
        entry->setText(QString::fromUtf8(typed));
        entry->setFocus();
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_EQ(entry->text(), "12.5");
        EXPECT_EQ(app->state().kcal_override("nudeln"), Num::real(12.5));
        EXPECT_EQ(test_support::read_text(STATE_FILE()), file_before);
    }
}

TEST_F(CalorieListTest, ResetRemovesTheOverrideAndShowsTheBuiltInValueAlsoAfterReopening) {
    test_support::write_state_file(R"({"household": {"erw_m1925": 1}, "stock": {"nudeln": 100000}})");
    start();
    KcalList* list = open_list();
    ASSERT_NE(list, nullptr);
    QLineEdit* entry = row_of(list, "nudeln")->entry;
    entry->setText("12,5");
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_Return);
    row_of(list, "reis")->entry->setText("100");
    QTest::keyClick(row_of(list, "reis")->entry, Qt::Key_Return);
    ASSERT_EQ(stored_overrides(), Json::parse(R"({"nudeln": 12.5, "reis": 100.0})"));

    // Reopened, the list shows the stored values in the number form.
    close_dialog();
    list = open_list();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(row_of(list, "nudeln")->entry->text(), "12.5");

    kit::PseudoButton* reset = row_of(list, "nudeln")->reset;
    const QString days_before = app->overview_tab->gauge_days_lbl->text();
    QTest::mousePress(reset, Qt::LeftButton);  // acts on the press
    EXPECT_EQ(row_of(list, "nudeln")->entry->text(), "350");
    EXPECT_EQ(app->stock_tab->rows().find("nudeln")->kcal_lbl->text(), "350 kcal/100g");
    EXPECT_NE(app->overview_tab->gauge_days_lbl->text(), days_before);
    EXPECT_EQ(stored_overrides(), Json::parse(R"({"reis": 100.0})"));
    EXPECT_FALSE(app->state().kcal_override("nudeln").has_value());
    QTest::mouseRelease(reset, Qt::LeftButton);

    close_dialog();
    list = open_list();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(row_of(list, "nudeln")->entry->text(), "350");
    EXPECT_EQ(row_of(list, "reis")->entry->text(), "100");
}

TEST_F(CalorieListTest, AFieldWithTheFocusIsAppliedBeforeAButtonOfTheDialogActs) {
    // The dialog's buttons take no focus from the field, so without this the typed value would
    // be lost with a rebuilt list, missing from an export, or left behind by a closed dialog.
    const char* const buttons[] = {"Dark", "Groß", "⬆ Exportieren", "Fertig"};
    start();
    const std::string export_path = (home.path() / "export.json").string();
    for (const char* pressed : buttons) {
        SCOPED_TRACE(pressed);
        KcalList* list = open_list();
        ASSERT_NE(list, nullptr);
        QTest::mousePress(row_of(list, "nudeln")->reset, Qt::LeftButton);
        fs::remove(STATE_FILE());
        QLineEdit* entry = row_of(list, "nudeln")->entry;
        entry->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return entry->hasFocus(); }));
        entry->selectAll();
        QTest::keyClicks(entry, "99,5");
        dialogs.path_answers = {QString::fromStdString(export_path)};
        for (auto* b : app->settings_dialog->findChildren<QPushButton*>())
            if (b->text() == pressed) QTest::mouseClick(b, Qt::LeftButton);

        EXPECT_EQ(stored_overrides()["nudeln"], 99.5);
        EXPECT_EQ(app->state().kcal_override("nudeln"), Num::real(99.5));
        if (app->settings_dialog) close_dialog();
    }
    EXPECT_NE(test_support::read_text(export_path).find("\"nudeln\": 99.5"), std::string::npos);
}
