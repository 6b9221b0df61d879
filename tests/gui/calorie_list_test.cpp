// The calorie list of the settings dialog through the real program: its rows, the commit of a
// typed value and the return to the built-in value.

#include "app_fixture.h"

#include "app/top_bar.h"
#include "kit/button.h"
#include "kit/label.h"
#include "kit/list_table.h"
#include "kit/row_palette.h"
#include "list_access.h"
#include "model/calculations.h"
#include "model/number_text.h"
#include "settings/kcal_list.h"
#include "settings/settings_dialog.h"
#include "views/overview_tab.h"
#include "views/stock_tab.h"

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

// Fixture for the calorie list tests. Its helpers reach the list through the settings dialog, hand
// out row accessors that stay alive for the whole test, type into a cell without committing, and
// read the overrides back from the state file on disk.
class CalorieListTest : public test_support::AppTest {
protected:
    // Gives null when the settings dialog does not open, so every test asserts on the result
    // before using it.
    KcalList* open_list() {
        SettingsDialog* dialog = open_settings();
        return dialog ? dialog->kcal_list() : nullptr;
    }

    // A negative index from the model means the id has no row, and null is returned. The
    // unknown-category check relies on this. Each found row is owned by rows_, so its pointer
    // stays valid after later calls, and asking twice for one id builds a second accessor.
    test_support::ListRow* row_of(KcalList* list, const std::string& id) {
        if (list->rows().row_of(id) < 0) return nullptr;
        rows_.push_back(std::make_unique<test_support::ListRow>(list->table(), &list->rows(), id));
        return rows_.back().get();
    }
    QString stock_kcal_text(const std::string& id) {
        // The accessor is a temporary: only the text of the calorie label is kept.
        return test_support::ListRow(app->stock_tab->list, &app->stock_tab->rows(), id).kcal_lbl->text();
    }
    // Clicks into the field and types the text, without applying it.
    static QLineEdit* type_into(test_support::ListCell* field, const QString& text) {
        // A cell that yields no editor gives null, which callers assert on.
        QLineEdit* editor = field->open();
        if (!editor) return nullptr;
        // Select-all and Backspace clear the shown value, so the typed text replaces it rather
        // than being appended. An empty text leaves the field empty.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        return editor;
    }

    static Json stored_overrides() {
        // Reads the file, not the app's state, so a test sees only what was written. A missing or
        // unparsable file falls back to an empty object, and the lookup then gives a null value.
        return parse_json_text(test_support::read_text(STATE_FILE())).value_or(Json::object())["kcalOverride"];
    }

    // Assumes the dialog is open, since it clicks the dialog's done button directly.
    void close_dialog() { QTest::mouseClick(app->settings().settings_dialog()->done_button(), Qt::LeftButton); }

    std::vector<std::unique_ptr<test_support::ListRow>> rows_;
};

}  // namespace

// Worked cases: "12,5" and "12.5" both give the real 12.5, with surrounding spaces ignored. Text
// that is not a number, negative, empty or "inf" gives the whole zero. "1e6" is still accepted,
// but "1000000,5" and "1e300" are refused with nullopt. "-1e300" is negative, so it becomes zero
// instead of being refused.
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
    // The state is written before start so that the program loads it.
    test_support::write_state_file(STATE_WITH_OWN_FOODS);
    start();
    KcalList* list = open_list();
    ASSERT_NE(list, nullptr);

    // Categories in their order, in each the foods in all-foods order; the user's food of an
    // unknown category has no row.
    std::vector<std::string> expected;
    // Categories on the outside, foods inside. custom_2's category is not in CATEGORIES, so it
    // never enters the expected list.
    for (std::string_view category : CATEGORIES)
        for (const FoodItem& item : all_items(app->state()))
            if (item.category == category) expected.push_back(item.id);
    const std::vector<std::string> shown = list->rows().ids();
    EXPECT_EQ(shown, expected);
    // The +1 is custom_1, the only user food in a known category.
    EXPECT_EQ(shown.size(), DEFAULT_ITEMS().size() + 1);
    EXPECT_EQ(row_of(list, "custom_2"), nullptr);

    // Collects the rows that the model marks as panel headings; there is one per category.
    const QStringList headings = [&] {
        QStringList texts;
        for (int r = 0; r < list->rows().rowCount(); ++r) {
            const QModelIndex index = list->rows().index(r, 0);
            if (index.data(kit::RowKindRole).toInt() == int(kit::RowKind::PanelHeading)) texts << index.data().toString();
        }
        return texts;
    }();
    EXPECT_EQ(headings.size(), static_cast<int>(CATEGORIES.size()));
    EXPECT_EQ(headings.front(), "Getreide & Beilagen");

    for (const test_support::ListRow& row : test_support::rows_of(list->table(), list->rows())) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.name_lbl->text().toStdString(), row.item->name);
        EXPECT_EQ(row.entry->accessibleName().toStdString(), "Kalorienwert von " + row.item->name);
        EXPECT_EQ(row.reset->accessibleName().toStdString(), "Kalorienwert von " + row.item->name + " zurücksetzen");
        EXPECT_EQ(row.reset->text(), "↺");
    }
    // The rows take the stored font scale, not the dialog's baseline, and the light palette.
    EXPECT_EQ(list->table()->font_of(kit::CellKind::Amount).pointSize(), kit::row_font_points(3.0, 13));
    EXPECT_EQ(list->table()->font_of(kit::CellKind::ResetButton).pointSize(), kit::row_font_points(3.0, 12));
    EXPECT_EQ(list->row_palette(), kit::light_row_palette());
    QLineEdit* editor = row_of(list, "nudeln")->entry->open();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Escape closes the editor without a commit, so the values checked below are untouched.
    QTest::keyClick(editor, Qt::Key_Escape);
    // The values as the catalogue and the overrides give them.
    const struct {
        const char* id;
        const char* shown;
    } values[] = {{"nudeln", "350"}, {"haferflocken", "370"}, {"olivenoel", "880"},
                  {"trinkwasser", "0"}, {"reis", "360"}, {"custom_1", "0"}};
    // reis shows 360 from the stored override rather than its catalogue value. custom_1 shows its
    // kcal100 of 0.
    for (const auto& v : values) EXPECT_EQ(row_of(list, v.id)->entry->text(), v.shown) << v.id;
    EXPECT_EQ(row_of(list, "custom_1")->entry->text(), "0");
}

TEST_F(CalorieListTest, CommitStoresARealAboveZeroElseTheWholeZeroAndKeepsTheTypedText) {
    // One adult and 100000 of pasta make the food gauge depend on the pasta's calorie value, so
    // every stored change must move the days label.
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
    test_support::ListCell* entry = row_of(list, "nudeln")->entry;
    // Opening a second field moves the focus away, which commits the first field for the by_return
    // = false cases.
    test_support::ListCell* next = row_of(list, "reis")->entry;
    QString days_before = app->overview_tab->gauge_days_lbl->text();
    Json value_before;  // the built-in value counts
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* editor = type_into(entry, QString::fromUtf8(c.typed));
        ASSERT_NE(editor, nullptr);
        if (c.by_return)
            QTest::keyClick(editor, Qt::Key_Return);
        else
            next->open();  // leaving the field applies it as well
        const Json value = stored_overrides()["nudeln"];
        EXPECT_EQ(value, c.stored);
        // Shows which form was stored: 12.5, 350.0 and 0.75 are stored as floats, while the
        // refused-to-zero texts store the integer 0.
        EXPECT_EQ(value.is_number_float(), c.stored.is_number_float());
        EXPECT_EQ(app->state().kcal_override("nudeln"), json_number(c.stored));
        // The field keeps what was typed, e.g. "abc", not the stored 0.
        EXPECT_EQ(entry->text(), QString::fromUtf8(c.typed));
        // The food gauge and the food's stock row follow at once.
        EXPECT_EQ(stock_kcal_text("nudeln"), c.stock_label);
        const QString days = app->overview_tab->gauge_days_lbl->text();
        // Trace: null to 12.5 changes, 12.5 to 0 changes, then 0 to 0 twice is not checked, then 0
        // to 350 and 350 to 0.75 change.
        if (c.stored != value_before) {
            EXPECT_NE(days, days_before);
        }
        days_before = days;
        value_before = c.stored;
    }
    // Return applied the field and pressed no button of the dialog.
    EXPECT_NE(app->settings().settings_dialog(), nullptr);
    EXPECT_EQ(app->state().appearance_mode(), AppearanceMode::System);
}

TEST_F(CalorieListTest, ClickingInAndOutChangesNothing) {
    start();
    KcalList* list = open_list();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(row_of(list, "nudeln")->entry->open(), nullptr);
    // Opening the second field leaves the first without any typing, and closing applies the
    // focused field; none of this may store anything.
    ASSERT_NE(row_of(list, "reis")->entry->open(), nullptr);
    close_dialog();
    EXPECT_TRUE(stored_overrides().is_null()) << "moving through the fields stores no value";
    EXPECT_FALSE(app->state().kcal_override("nudeln").has_value());
}

TEST_F(CalorieListTest, AValueOverTheBoundIsRefusedAndTheFieldShowsTheStoredValue) {
    // A stored 12.5 gives the field something to fall back to after a refusal.
    test_support::write_state_file(R"({"household": {}, "kcalOverride": {"nudeln": 12.5}})");
    start();
    // A refused value must leave the file byte for byte as it was.
    const std::string file_before = test_support::read_text(STATE_FILE());
    KcalList* list = open_list();
    ASSERT_NE(list, nullptr);
    // The same bound is tested in plain and in exponent form.
    for (const char* typed : {"1000001", "2e6"}) {
        SCOPED_TRACE(typed);
        test_support::ListCell* entry = row_of(list, "nudeln")->entry;
        QTest::keyClick(type_into(entry, QString::fromUtf8(typed)), Qt::Key_Return);
        // After the refusal the field shows the stored value in number form.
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
    QTest::keyClick(type_into(row_of(list, "nudeln")->entry, "12,5"), Qt::Key_Return);
    // Two overrides, so that resetting one can be seen to leave the other in place.
    QTest::keyClick(type_into(row_of(list, "reis")->entry, "100"), Qt::Key_Return);
    // "12,5" is stored as 12.5 and "100" as the float 100.0.
    ASSERT_EQ(stored_overrides(), Json::parse(R"({"nudeln": 12.5, "reis": 100.0})"));

    // Reopened, the list shows the stored values in the number form.
    close_dialog();
    list = open_list();
    ASSERT_NE(list, nullptr);
    // The reopened list shows "12.5", not the typed "12,5".
    EXPECT_EQ(row_of(list, "nudeln")->entry->text(), "12.5");

    test_support::ListCell* reset = row_of(list, "nudeln")->reset;
    const QString days_before = app->overview_tab->gauge_days_lbl->text();
    test_support::click(reset);
    EXPECT_EQ(row_of(list, "nudeln")->entry->text(), "350");
    // The built-in value shows as "350", while a stored override of 350 showed "350.0" in the
    // commit test.
    EXPECT_EQ(stock_kcal_text("nudeln"), "350 kcal/100g");
    // The gauge moves because the value goes from 12.5 back to 350.
    EXPECT_NE(app->overview_tab->gauge_days_lbl->text(), days_before);
    EXPECT_EQ(stored_overrides(), Json::parse(R"({"reis": 100.0})"));
    EXPECT_FALSE(app->state().kcal_override("nudeln").has_value());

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
        // Resetting first clears the 99.5 of the previous round, so each press has to store it
        // anew.
        test_support::click(row_of(list, "nudeln")->reset);
        // With the file gone, the check below sees only what this press wrote. Had nothing been
        // written, the lookup would give null.
        fs::remove(STATE_FILE());
        ASSERT_NE(type_into(row_of(list, "nudeln")->entry, "99,5"), nullptr);
        // Answers the path request of the export button with export_path.
        dialogs.path_answers = {QString::fromStdString(export_path)};
        // Buttons are found by their shown text.
        for (auto* b : app->settings().settings_dialog()->findChildren<QPushButton*>())
            if (b->text() == pressed) QTest::mouseClick(b, Qt::LeftButton);

        EXPECT_EQ(stored_overrides()["nudeln"], 99.5);
        EXPECT_EQ(app->state().kcal_override("nudeln"), Num::real(99.5));
        // Some of these buttons close the dialog themselves, so it is closed here only if still
        // open.
        if (app->settings().settings_dialog()) close_dialog();
    }
    // The export written during the loop holds 99.5, so the export saw the applied field.
    EXPECT_NE(test_support::read_text(export_path).find("\"nudeln\": 99.5"), std::string::npos);
}
