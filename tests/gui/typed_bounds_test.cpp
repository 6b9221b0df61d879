// A typed value over its bound gets the same answer in every entry field: one warning that names
// the limit, the field showing the stored value again, and the state and its file untouched, also
// when the field loses the focus to the warning as it does to a real message box.

#include "lists_fixture.h"

#include "app/top_bar.h"
#include "kit/button.h"
#include "kit/entry.h"
#include "settings/kcal_list.h"
#include "settings/settings_dialog.h"

#include <functional>

using namespace proviantor;
using test_support::ListsTest;
using Kind = kit::ScriptedDialogs::Kind;

namespace {

// Whole numbers where the fields show them as reals: a field that committed what it shows again
// would turn them into reals in the file.
const char* const STORED = R"({"household": {"erw_m2650": 1}, "weeks": 6, "stock": {"nudeln": 2500},
  "kcalOverride": {"nudeln": 350}, "selected": {"trinkwasser": true}, "shopQty": {"trinkwasser": 3000},
  "shopQtyManual": {"trinkwasser": true}})";

struct RefusalCase {
    const char* name;
    std::function<test_support::ListCell*()> list_field;  // a field of a list
    std::function<QLineEdit*()> field;                    // or a plain entry
    const char* typed;
    const char* shown_again;
    const char* warning;
};

class TypedBoundsTest : public ListsTest {
protected:
    test_support::ListCell* kcal_field(const std::string& id) {
        if (!app->settings().settings_dialog()) QTest::mouseClick(app->top_bar->settings_button(), Qt::LeftButton);
        KcalList* list = app->settings().settings_dialog()->kcal_list();
        return row_in(list->table(), list->rows(), id)->entry;
    }
};

}  // namespace

TEST_F(TypedBoundsTest, EveryEntryRefusesAValueOverItsBoundWithOneWarningThatNamesTheLimit) {
    const RefusalCase cases[] = {
        {"stock in kg",
         [this] {
             show_tab(ProviantorApp::TAB_STOCK);
             return stock_row("nudeln")->entry;
         },
         {}, "1000000000,5", "2.5", "Die Menge darf höchstens 1.000.000.000 kg betragen."},
        {"shopping amount in l",
         [this] {
             show_tab(ProviantorApp::TAB_SHOPPING);
             return shop_row("trinkwasser")->entry;
         },
         {}, "2e9", "3", "Die Menge darf höchstens 1.000.000.000 l betragen."},
        {"period",
         {},
         [this] {
             show_tab(ProviantorApp::TAB_SHOPPING);
             return static_cast<QLineEdit*>(app->shopping_tab->weeks_entry);
         },
         "5201", "6", "Der Zeitraum darf höchstens 5.200 Wochen betragen."},
        {"calorie value",
         [this] { return kcal_field("nudeln"); }, {}, "1000000,5", "350",
         "Der Kalorienwert darf höchstens 1.000.000 kcal je 100 g/ml betragen."},
    };
    start_with(STORED);
    const Json state_before = app->state().json();
    const std::string file_before = test_support::read_text(STATE_FILE());
    // As with a real box, the field that has the focus loses it while the warning shows.
    dialogs.while_shown = [] {
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    };
    test_support::WriteCounter writes;
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        std::function<QString()> shown;
        if (c.list_field) {
            test_support::ListCell* field = c.list_field();
            ASSERT_NE(field, nullptr);
            type_into(field, QString::fromUtf8(c.typed));
            press_return(field);
            shown = [field] { return field->text(); };
        } else {
            QLineEdit* field = c.field();
            ASSERT_NE(field, nullptr);
            type_into(field, QString::fromUtf8(c.typed));
            press_return(field);
            shown = [field] { return field->text(); };
        }
        ASSERT_EQ(dialogs.shown.size(), 1u) << "one answer, no second box from the focus loss";
        EXPECT_EQ(dialogs.shown[0].kind, Kind::Warning);
        EXPECT_EQ(dialogs.shown[0].title, "Wert zu groß");
        EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.warning));
        EXPECT_EQ(shown(), c.shown_again);
        EXPECT_EQ(app->state().json(), state_before);
    }
    EXPECT_EQ(test_support::read_text(STATE_FILE()), file_before);
    if (writes.available()) {
        EXPECT_EQ(writes.writes(), 0);
    }
}
