// "↺" in the calorie list returns to the built-in value, also while the food's field is open; clicks
// on the settings dialog's own space leave the keyboard focus where it is: the field that has it
// commits only when the focus really leaves it.

#include "app_fixture.h"

#include "app/top_bar.h"
#include "kit/button.h"
#include "kit/gentle_scrollable_frame.h"
#include "list_access.h"
#include "settings/kcal_list.h"
#include "settings/settings_dialog.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>

using namespace proviantor;

namespace {

// This fixture opens the settings dialog's calorie list and builds row accessors for it.
class KcalResetFocusTest : public test_support::AppTest {
protected:
    // It returns nullptr when no dialog opened, so callers can ASSERT on it.
    KcalList* open_list() {
        SettingsDialog* dialog = open_settings();
        return dialog ? dialog->kcal_list() : nullptr;
    }
    // rows_ owns every ListRow made, so each returned reference stays valid until the fixture
    // dies. Every call adds a new accessor, even for an id already asked for.
    test_support::ListRow& row_of(KcalList* list, const std::string& id) {
        rows_.push_back(std::make_unique<test_support::ListRow>(list->table(), &list->rows(), id));
        return *rows_.back();
    }
    // Opens the field and types, without applying the text.
    static QLineEdit* type_into(test_support::ListCell* field, const char* text) {
        QLineEdit* editor = field->open();
        if (!editor) return nullptr;
        // Selecting everything first makes the typed text replace the field's current value
        // instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(text));
        return editor;
    }
    static Json stored_overrides() {
        // This reads the file, not memory, and falls back to an empty object when the text does
        // not parse.
        return parse_json_text(test_support::read_text(STATE_FILE())).value_or(Json::object())["kcalOverride"];
    }
    std::vector<std::unique_ptr<test_support::ListRow>> rows_;
};

}  // namespace

// For each way of leaving, the test types 777 into nudeln without applying it, then clicks reset.
// The field must close showing the built-in 350 with no override stored, and leaving afterwards
// must not commit the abandoned 777. Clicking Done ends each round, so the next round opens the
// list afresh.
TEST_F(KcalResetFocusTest, AResetWhileTheFieldIsOpenEndsWithTheBuiltInValue) {
    const struct {
        const char* name;
        std::function<void(KcalList*)> leave;
    } ways_to_leave[] = {
        {"Tab", [](KcalList* list) { QTest::keyClick(list->table(), Qt::Key_Tab); }},
        {"a click into another field", [this](KcalList* list) { row_of(list, "mehl").entry->open(); }},
    };
    test_support::write_state_file(R"({"household": {}, "kcalOverride": {"reis": 200.0}})");
    start();
    for (const auto& way : ways_to_leave) {
        SCOPED_TRACE(way.name);
        KcalList* list = open_list();
        ASSERT_NE(list, nullptr);
        test_support::ListCell* nudeln = row_of(list, "nudeln").entry;
        ASSERT_NE(type_into(nudeln, "777"), nullptr);
        test_support::click(row_of(list, "nudeln").reset);
        EXPECT_EQ(nudeln->editor(), nullptr) << "the click closed the field";
        EXPECT_EQ(nudeln->text(), "350");
        EXPECT_FALSE(stored_overrides().contains("nudeln")) << "the built-in value counts again";

        way.leave(list);
        EXPECT_FALSE(stored_overrides().contains("nudeln")) << "moving on changes nothing";
        EXPECT_EQ(stored_overrides()["reis"], Json(200.0));
        QTest::mouseClick(app->settings().settings_dialog()->done_button(), Qt::LeftButton);
    }
}

TEST_F(KcalResetFocusTest, ClicksOnTheDialogLeaveTheTypedFieldAlone) {
    test_support::write_state_file(R"({"household": {}, "kcalOverride": {"nudeln": 12.5}})");
    start();
    KcalList* list = open_list();
    ASSERT_NE(list, nullptr);
    QLineEdit* reis = type_into(row_of(list, "reis").entry, "500");
    ASSERT_NE(reis, nullptr);

    // The dialog's own space: the scrolling content, its card and the list's panel.
    SettingsDialog* dialog = app->settings().settings_dialog();
    for (QWidget* space : {dialog->scroll_frame()->content(), static_cast<QWidget*>(dialog->scroll_frame()->area()),
                           static_cast<QWidget*>(list)}) {
        // Each click lands at (1,1) on a bare part of the dialog, away from any row's field.
        QTest::mouseClick(space, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        EXPECT_TRUE(reis->hasFocus()) << space->metaObject()->className();
    }
    // The typed 500 has not been committed while the focus stays in reis.
    EXPECT_EQ(stored_overrides(), Json::parse(R"({"nudeln": 12.5})"));

    // Tab moves the focus out, and that commit stores reis alongside the existing nudeln override.
    QTest::keyClick(reis, Qt::Key_Tab);
    EXPECT_EQ(stored_overrides(), Json::parse(R"({"nudeln": 12.5, "reis": 500.0})"));
    test_support::click(row_of(list, "nudeln").reset);
    EXPECT_EQ(row_of(list, "nudeln").entry->text(), "350");
    // Resetting nudeln removes only its own override entry.
    EXPECT_EQ(stored_overrides(), Json::parse(R"({"reis": 500.0})")) << "only the reset food changed";
}
