// "↺" in the calorie list and clicks on the settings dialog's own space leave the keyboard focus
// where it is: the field that has it commits only when the focus really leaves it.

#include "app_fixture.h"

#include "button.h"
#include "gentle_scrollable_frame.h"
#include "kcal_list.h"
#include "pseudo_controls.h"
#include "settings_dialog.h"
#include "top_bar.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>

using namespace proviantor;

namespace {

class KcalResetFocusTest : public test_support::AppTest {
protected:
    KcalList* open_list() {
        QTest::mouseClick(app->top_bar->settings_button(), Qt::LeftButton);
        if (!app->settings_dialog) return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowActive(app->settings_dialog));
        return app->settings_dialog->kcal_list();
    }
    static const KcalList::Row& row_of(KcalList* list, const std::string& id) {
        for (const KcalList::Row& row : list->rows())
            if (row.item.id == id) return row;
        throw std::runtime_error("no row " + id);
    }
    static void type_into(QLineEdit* entry, const char* text) {
        QTest::mouseClick(entry, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return entry->hasFocus(); }));
        entry->selectAll();
        QTest::keyClicks(entry, QString::fromUtf8(text));
    }
    static Json stored_overrides() {
        return parse_json_text(test_support::read_text(STATE_FILE())).value_or(Json::object())["kcalOverride"];
    }
};

}  // namespace

TEST_F(KcalResetFocusTest, AResetKeepsTheFocusAndTheFieldStoresTheBuiltInValueWhenTheFocusLeaves) {
    const struct {
        const char* name;
        std::function<void(KcalList*)> leave;
    } ways_to_leave[] = {
        {"Tab", [](KcalList* list) { QTest::keyClick(row_of(list, "nudeln").entry, Qt::Key_Tab); }},
        {"a click into another field",
         [](KcalList* list) { QTest::mouseClick(row_of(list, "mehl").entry, Qt::LeftButton); }},
    };
    test_support::write_state_file(R"({"household": {}, "kcalOverride": {"reis": 200.0}})");
    start();
    for (const auto& way : ways_to_leave) {
        SCOPED_TRACE(way.name);
        KcalList* list = open_list();
        ASSERT_NE(list, nullptr);
        QLineEdit* nudeln = row_of(list, "nudeln").entry;
        type_into(nudeln, "777");
        QTest::mouseClick(row_of(list, "nudeln").reset, Qt::LeftButton);
        EXPECT_TRUE(nudeln->hasFocus());
        EXPECT_EQ(nudeln->text(), "350");
        EXPECT_FALSE(stored_overrides().contains("nudeln")) << "777 was never committed";

        way.leave(list);
        EXPECT_FALSE(nudeln->hasFocus());
        EXPECT_EQ(stored_overrides()["nudeln"], Json(350.0));
        EXPECT_TRUE(stored_overrides()["nudeln"].is_number_float());
        QTest::mouseClick(app->settings_dialog->done_button(), Qt::LeftButton);
    }
}

TEST_F(KcalResetFocusTest, AResetOfAnotherFoodAndClicksOnTheDialogLeaveTheTypedFieldAlone) {
    test_support::write_state_file(R"({"household": {}, "kcalOverride": {"nudeln": 12.5}})");
    start();
    KcalList* list = open_list();
    ASSERT_NE(list, nullptr);
    QLineEdit* reis = row_of(list, "reis").entry;
    type_into(reis, "500");

    QTest::mouseClick(row_of(list, "nudeln").reset, Qt::LeftButton);
    EXPECT_TRUE(reis->hasFocus());
    EXPECT_EQ(row_of(list, "nudeln").entry->text(), "350");
    EXPECT_EQ(stored_overrides(), Json::object()) << "only the reset food changed";

    // The dialog's own space: the scrolling content, its card and the list's panel.
    SettingsDialog* dialog = app->settings_dialog;
    for (QWidget* space : {dialog->scroll_frame()->content(), static_cast<QWidget*>(dialog->scroll_frame()->area()),
                           static_cast<QWidget*>(list)}) {
        QTest::mouseClick(space, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        EXPECT_TRUE(reis->hasFocus()) << space->metaObject()->className();
    }
    EXPECT_EQ(stored_overrides(), Json::object());

    QTest::keyClick(reis, Qt::Key_Tab);
    EXPECT_EQ(stored_overrides(), Json::parse(R"({"reis": 500.0})"));
}
