// The user's own foods through the real program: the dialog, the stored record, the rows in both
// lists, and deleting.

#include "lists_fixture.h"

#include "kit/button.h"
#include "kit/combo_box.h"
#include "kit/label.h"
#include "views/new_food_dialog.h"

#include <QLabel>
#include <QPointer>

using namespace proviantor;
using test_support::ListsTest;
using Kind = kit::ScriptedDialogs::Kind;

namespace {

// Form values as typed into the dialog; kcal and week stay raw text so cases can feed commas,
// blanks, negatives or words, while category and unit default to the dialog's own initial choices.
struct FoodForm {
    QString name;
    QString category = "Getreide & Beilagen";
    QString unit = "g";
    QString kcal;
    QString week;
};

}  // namespace

class CustomFoodsTest : public ListsTest {
protected:
    // Clicks the stock tab's add button and returns the first NewFoodDialog found under root, or
    // null if none opened.
    NewFoodDialog* open_dialog() {
        QTest::mouseClick(app->stock_tab->add_button, Qt::LeftButton);
        auto* dialog = root->findChild<NewFoodDialog*>();
        return dialog;
    }
    // Fills the dialog and presses "Hinzufügen"; returns whether the dialog closed.
    bool add(const FoodForm& form) {
        // A QPointer turns null once the dialog object is destroyed, which is how the waits below
        // detect that it closed.
        QPointer<NewFoodDialog> dialog = open_dialog();
        if (!dialog) return false;
        dialog->name_entry->setText(form.name);
        dialog->category_box->setCurrentText(form.category);
        dialog->unit_box->setCurrentText(form.unit);
        dialog->kcal_entry->setText(form.kcal);
        dialog->week_entry->setText(form.week);
        QTest::mouseClick(dialog->add_button, Qt::LeftButton);
        // A refused entry leaves the dialog open, so after 500 ms this is false and the caller
        // learns the form was not accepted.
        const bool closed = QTest::qWaitFor([&] { return dialog.isNull(); }, 500);
        // A dialog left open would be returned again by the next open_dialog's findChild, so it is
        // closed here; the following expectation requires closing to destroy it.
        if (!closed) dialog->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 500));
        return closed;
    }
    // New foods are taken to be appended, so the last element of customItems is the one just
    // added; an empty list gives a null Json.
    Json last_custom() {
        const Json items = file()["customItems"];
        return items.empty() ? Json() : items.back();
    }
};

TEST_F(CustomFoodsTest, DialogHasItsFieldsAndABlankNameIsRefused) {
    start_with(R"({"household": {}})");
    NewFoodDialog* dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Neues Lebensmittel");
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->category_box->count(), 11);
    EXPECT_EQ(dialog->category_box->currentText(), "Getreide & Beilagen");
    EXPECT_EQ(dialog->unit_box->currentText(), "g");

    // The stored file's text is snapshotted so every refusal and cancel below can be checked as a
    // byte-for-byte no-op.
    const std::string before = test_support::read_text(STATE_FILE());
    dialog->name_entry->setText("   ");
    dialog->kcal_entry->setText("250");
    QTest::mouseClick(dialog->add_button, Qt::LeftButton);
    // A name of only spaces counts as blank, so the warning titled "Fehlt" appears while the
    // dialog and its other fields stay as they were.
    ASSERT_EQ(dialogs.count(Kind::Warning, "Fehlt"), 1);
    EXPECT_EQ(dialogs.shown.back().text, "Bitte einen Namen eingeben.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->kcal_entry->text(), "250") << "everything entered stays";
    EXPECT_EQ(test_support::read_text(STATE_FILE()), before);

    // Return in a field confirms as "Hinzufügen" does: the blank name is refused again.
    QTest::keyClick(dialog->name_entry, Qt::Key_Return);
    EXPECT_EQ(dialogs.count(Kind::Warning, "Fehlt"), 2);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(test_support::read_text(STATE_FILE()), before);

    // Escape cancels: nothing is stored, whatever was typed.
    dialog->name_entry->setText("Dinkel");
    // Escape destroys the dialog, so the guard is watched instead of the raw pointer, which would
    // dangle.
    QPointer<NewFoodDialog> guard(dialog);
    QTest::keyClick(dialog->name_entry, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
    EXPECT_EQ(test_support::read_text(STATE_FILE()), before);

    // Return with a name adds the food and closes the dialog; so does the button "Abbrechen" close it.
    dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    dialog->name_entry->setText("Dinkel");
    guard = dialog;
    QTest::keyClick(dialog->name_entry, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
    EXPECT_EQ(last_custom()["name"], "Dinkel");

    // Cancel must leave the file exactly as it was after Dinkel was stored.
    const std::string with_dinkel = test_support::read_text(STATE_FILE());
    dialog = open_dialog();
    ASSERT_NE(dialog, nullptr);
    guard = dialog;
    QTest::mouseClick(dialog->cancel_button, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
    EXPECT_EQ(test_support::read_text(STATE_FILE()), with_dinkel);
}

// Each case traces input to stored record: "  Dinkel  " is trimmed, "1,5" with a comma becomes
// 1.5, and empty, blank, negative or non-numeric values are all stored as 0 and shown as "keine
// Kalorienangabe".
TEST_F(CustomFoodsTest, ValuesAreStoredByKindAndShownInBothLists) {
    start_with(R"({"household": {"erw_m2650": 1}})");
    const struct {
        FoodForm form;
        const char* kcal100;
        const char* week_qty;
        const char* kcal_text;
    } cases[] = {
        {{"  Dinkel  ", "Getreide & Beilagen", "g", "250", "1,5"}, "250.0", "1.5", "250.0 kcal/100g"},
        {{"Brühe", "Getreide & Beilagen", "ml", "", " "}, "0", "0", "keine Kalorienangabe"},
        {{"Kekse", "Getreide & Beilagen", "g", "-5", "abc"}, "0", "0", "keine Kalorienangabe"},
        {{"Kerzen", "Notvorrat & Sonstiges", "Stk", "50", "2"}, "50.0", "2.0", "50.0 kcal/100Stk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.name.toStdString());
        ASSERT_TRUE(add(c.form));
        const Json item = last_custom();
        EXPECT_EQ(item["name"], c.form.name.trimmed().toStdString());
        EXPECT_EQ(item["category"], c.form.category.toStdString());
        EXPECT_EQ(item["unit"], c.form.unit.toStdString());
        // Comparing the JSON text rather than the number distinguishes 250.0 from 250, so the test
        // pins which values are written as floats and which as plain 0.
        EXPECT_EQ(to_json_text(item["kcal100"]), c.kcal100);
        EXPECT_EQ(to_json_text(item["weekQty"]), c.week_qty);
        EXPECT_EQ(item["isCustom"], true);
        QStringList keys;
        for (const auto& [key, value] : item.items()) keys << QString::fromStdString(key);
        // The keys must appear in exactly this order, so the record's layout in the file is fixed
        // as well as its content.
        EXPECT_EQ(keys, QStringList({"id", "name", "category", "unit", "kcal100", "weekQty", "isCustom"}));

        const std::string id = item["id"];
        test_support::ListRow* row = stock_row(id);
        ASSERT_NE(row, nullptr);
        // Both lists show the trimmed name with two spaces and "(eigen)" appended, and a custom
        // row's delete button is enabled.
        EXPECT_EQ(row->name_lbl->text(), c.form.name.trimmed() + "  (eigen)");
        EXPECT_EQ(row->kcal_lbl->text(), c.kcal_text);
        EXPECT_TRUE(row->delete_btn->isEnabled());
        EXPECT_EQ(row->delete_btn->text(), "✕");
        ASSERT_NE(shop_row(id), nullptr);
        EXPECT_EQ(shop_row(id)->name_lbl->text(), row->name_lbl->text());
        // Foods counted in "Stk" have nothing to switch to, so their unit cell is disabled, drawn
        // in the muted colour and keeps the arrow cursor; every other unit leaves the cell
        // enabled.
        const bool pieces = c.form.unit == "Stk";
        for (const QString& tab : {ProviantorApp::TAB_STOCK, ProviantorApp::TAB_SHOPPING}) {
            // Each tab is made current before its row's unit cell is inspected.
            show_tab(tab);
            test_support::ListCell* unit = tab == ProviantorApp::TAB_STOCK ? row->unit_btn : shop_row(id)->unit_btn;
            EXPECT_EQ(unit->isEnabled(), !pieces);
            if (pieces) {
                EXPECT_EQ(unit->text(), "Stk");
                EXPECT_EQ(unit->drawn_text_color(), kit::light_row_palette().muted);
                EXPECT_EQ(unit->cursor_shape(), Qt::ArrowCursor);
            }
        }
    }
}

// Each case exceeds one limit by a step, for example 1000001 kcal against the 1,000,000 cap and
// 1e13 ml against 1,000,000,000,000, so add reports the dialog stayed open and the warning is
// "Wert zu groß".
TEST_F(CustomFoodsTest, ValuesOverTheirBoundsAreRefusedWithAWarning) {
    start_with(R"({"household": {}})");
    const std::string before = test_support::read_text(STATE_FILE());
    const struct {
        FoodForm form;
        const char* warning;  // the same words as in every other entry field
    } cases[] = {
        {{"Zu viel", "Getreide & Beilagen", "g", "1000001", ""},
         "Der Kalorienwert darf höchstens 1.000.000 kcal je 100 g/ml betragen."},
        {{"Zu viel", "Getreide & Beilagen", "ml", "", "1e13"}, "Die Menge darf höchstens 1.000.000.000.000 ml betragen."},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(add(c.form));
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().kind, Kind::Warning);
        EXPECT_EQ(dialogs.shown.back().title, "Wert zu groß");
        EXPECT_EQ(dialogs.shown.back().text, c.warning);
    }
    EXPECT_EQ(test_support::read_text(STATE_FILE()), before);
    // Values exactly at both limits are accepted, so the bounds are inclusive.
    EXPECT_TRUE(add({"Genau richtig", "Getreide & Beilagen", "g", "1000000", "1000000000000"}));
}

// A nut category food is placed directly after the dried apricots, the last entry of the category,
// instead of getting a subheading of its own.
TEST_F(CustomFoodsTest, ANutIsListedUnderTheLastSubcategoryWithoutAHeading) {
    start_with(R"({"household": {}})");
    // The search filter is set before adding to show that adding does not reset it.
    app->stock_tab->search_entry->setText("e");  // a filter that stays as it was after adding
    ASSERT_TRUE(add({"Cranberries", "Nüsse & Trockenfrüchte", "g", "", ""}));
    EXPECT_EQ(app->stock_tab->search_entry->text(), "e");
    const std::string id = last_custom()["id"];

    // The filter is cleared so the full list is ordered and the neighbour of the apricots can be
    // checked.
    app->stock_tab->search_entry->setText("");
    const std::vector<std::string> ids = app->stock_tab->rows().ids();
    auto at = std::find(ids.begin(), ids.end(), "aprikosen_getr");
    ASSERT_NE(at, ids.end());
    ASSERT_NE(at + 1, ids.end());
    EXPECT_EQ(*(at + 1), id);

    // Directly under the apricots in the list, below the heading TROCKENFRÜCHTE.
    const FoodListModel& model = app->stock_tab->rows();
    const int apricots = model.row_of("aprikosen_getr");
    EXPECT_EQ(model.row_of(id), apricots + 1);
    // The view must also draw the new row below the apricots, not only the model order.
    EXPECT_LT(app->stock_tab->list->rowViewportPosition(apricots), app->stock_tab->list->rowViewportPosition(apricots + 1));
    QString heading;
    // Walks upward from the apricots to the nearest Subgroup row; that heading is the one the new
    // food sits under.
    for (int r = apricots; r >= 0 && heading.isEmpty(); --r)
        if (model.index(r, 0).data(kit::RowKindRole).toInt() == int(kit::RowKind::Subgroup)) heading = model.index(r, 0).data().toString();
    EXPECT_EQ(heading, "TROCKENFRÜCHTE");
}

TEST_F(CustomFoodsTest, TwoFoodsAddedInTheSameMillisecondGetTheirOwnIds) {
    // With time frozen, both adds happen in the same millisecond, so the second id must still come
    // out different.
    start_with(R"({"household": {}})");  // the clock stands still in the test home
    ASSERT_TRUE(add({"Zwilling", "Getreide & Beilagen", "g", "", ""}));
    ASSERT_TRUE(add({"Zwilling", "Getreide & Beilagen", "g", "", ""}));
    const Json items = file()["customItems"];
    ASSERT_EQ(items.size(), 2u);
    const std::string first = items[0]["id"], second = items[1]["id"];
    EXPECT_NE(first, second);
    using namespace std::chrono;
    // The first id is "custom_" plus the frozen time in milliseconds, a 13 digit number, giving 7
    // + 13 = 20 characters.
    const auto ms = duration_cast<milliseconds>(now().time_since_epoch()).count();
    EXPECT_EQ(first, "custom_" + std::to_string(ms));
    EXPECT_EQ(first.size(), 7u + 13u);
}

// The food to delete has entries in stock, selected, shopQty, shopQtyManual, kcalOverride and
// itemUnitPref, plus a second "Kekse" with a neighbouring id that must survive.
TEST_F(CustomFoodsTest, DeletingAsksAndRemovesEveryTraceOfTheFood) {
    const std::string id = "custom_1741338845123";
    start_with(R"({"household": {"erw_m2650": 1},
        "customItems": [{"id": "custom_1741338845123", "name": "Kekse", "category": "Süßes & Brotaufstriche",
                         "unit": "g", "kcal100": 450.0, "weekQty": 100.0, "isCustom": true},
                        {"id": "custom_1741338845124", "name": "Kekse", "category": "Süßes & Brotaufstriche",
                         "unit": "g", "kcal100": 0, "weekQty": 0, "isCustom": true}],
        "stock": {"custom_1741338845123": 1000.0, "nudeln": 5},
        "selected": {"custom_1741338845123": true}, "shopQty": {"custom_1741338845123": 700.0},
        "shopQtyManual": {"custom_1741338845123": true}, "kcalOverride": {"custom_1741338845123": 400.0},
        "itemUnitPref": {"custom_1741338845123": "g"}})");
    show_tab(ProviantorApp::TAB_SHOPPING);
    ASSERT_NE(shop_row(id), nullptr);
    // Saving first puts the state into the file's saved form, so after "No" the text can be
    // compared unchanged.
    app->files().save();
    const std::string text_before = test_support::read_text(STATE_FILE());

    // "No" changes nothing.
    dialogs.yes_no_answers = {false};
    test_support::click(shop_row(id)->delete_btn);
    ASSERT_EQ(dialogs.count(Kind::YesNo, "Löschen"), 1);
    // The question names the food, and Return answers "Nein".
    EXPECT_EQ(dialogs.shown.back().text, "Das selbst hinzugefügte Lebensmittel „Kekse“ wirklich löschen?");
    EXPECT_EQ(dialogs.shown.back().default_answer, kit::DefaultAnswer::No);
    EXPECT_EQ(test_support::read_text(STATE_FILE()), text_before);
    ASSERT_NE(stock_row(id), nullptr);

    dialogs.yes_no_answers = {true};
    test_support::click(stock_row(id)->delete_btn);
    // The id string may not appear anywhere in the saved text, which covers every map that held
    // it.
    EXPECT_EQ(test_support::read_text(STATE_FILE()).find(id), std::string::npos) << "no trace in any map";
    const Json items = file()["customItems"];
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["id"], "custom_1741338845124");
    // Other foods' entries in the same maps are left untouched.
    EXPECT_EQ(in_file("stock", "nudeln"), "5");
    EXPECT_EQ(stock_row(id), nullptr);
    EXPECT_EQ(shop_row(id), nullptr);
    EXPECT_NE(stock_row("custom_1741338845124"), nullptr);
}
