// Every checkable control of the program, worked by its accessible action as a screen reader
// works it: the action must do what a click does (switch the page, store the choice, tick the
// food), not only flip the state that the control shows. A checkable control that this test does
// not know fails it, so that a new one cannot go unchecked.

#include "lists_fixture.h"

#include "kit/button.h"
#include "kit/check_box.h"
#include "settings/settings_dialog.h"
#include "views/chip_row.h"
#include "views/new_food_dialog.h"
#include "views/shopping_tab.h"
#include "views/stock_tab.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>
#include <QRegularExpression>

#include <functional>

using namespace proviantor;
using test_support::ListsTest;

namespace {

// A control known by its accessible name and role, so it can be found again in a fresh walk after
// an action has changed the window.
struct Checkable {
    QString name;
    QAccessible::Role role;
};

// The shown checkable controls and page tabs of `window`, in the order of the tree. Rows of a list
// below the view count as well; a screen reader reaches them.
std::vector<Checkable> checkables(QWidget* window) {
    std::vector<Checkable> found;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node || node->state().invisible) return;
        // Page tabs are collected even where they are not reported as checkable.
        if (node->state().checkable || node->role() == QAccessible::PageTab)
            found.push_back({node->text(QAccessible::Name), node->role()});
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return found;
}

// Depth-first, in tree order, skipping invisible nodes. Returns the first node with this role and
// name, or nullptr when none is shown.
QAccessibleInterface* find_node(QWidget* window, const Checkable& wanted) {
    QAccessibleInterface* hit = nullptr;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node || hit || node->state().invisible) return;
        if (node->role() == wanted.role && node->text(QAccessible::Name) == wanted.name) {
            hit = node;
            return;
        }
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return hit;
}

// A control that cannot be found counts as unchecked.
bool checked(QWidget* window, const Checkable& c) {
    QAccessibleInterface* node = find_node(window, c);
    return node && node->state().checked;
}

// Performs the control's first action ("Toggle" for a check box or a choice, "Press" for a tab),
// the one that a screen reader offers for it.
void act(QWidget* window, const Checkable& c) {
    QAccessibleInterface* node = find_node(window, c);
    ASSERT_NE(node, nullptr) << c.name.toStdString();
    QAccessibleActionInterface* actions = node->actionInterface();
    ASSERT_NE(actions, nullptr) << c.name.toStdString();
    ASSERT_FALSE(actions->actionNames().isEmpty()) << c.name.toStdString();
    // Only the first action is exercised.
    const QString action = actions->actionNames().front();
    EXPECT_TRUE(action == QAccessibleActionInterface::toggleAction() ||
                action == QAccessibleActionInterface::pressAction())
        << c.name.toStdString() << ": " << action.toStdString();
    actions->doAction(action);
    // Lets queued work, such as stores and page switches, finish before the caller checks the
    // results.
    QApplication::processEvents();
}

// The checked ones among the controls of `window` whose names match `pattern`.
QStringList checked_matching(QWidget* window, const QRegularExpression& pattern) {
    // Walks the tree again for each candidate, so the states are read after the last action.
    QStringList names;
    for (const Checkable& c : checkables(window))
        if (pattern.match(c.name).hasMatch() && checked(window, c)) names << c.name;
    return names;
}

}  // namespace

class AccessibleActionsTest : public ListsTest {
protected:
    // Returns an empty id when no shopping row bears this name; the main test uses that to tell a
    // row's tick from other check boxes.
    std::string id_of(const QString& name) {
        for (const FoodItem* food : app->shopping_tab->rows().foods())
            if (QString::fromStdString(food->name) == name) return food->id;
        return {};
    }
};

TEST_F(AccessibleActionsTest, EveryCheckableControlOfTheWindowDoesWhatAClickDoes) {
    start_with(test_support::MAN_WITH_OWN_BISCUITS);
    const QStringList chip_names = ChipRow::chip_texts();
    const QRegularExpression weeks_name(QStringLiteral("^(\\d+) Wochen$"));
    int tabs = 0, weeks = 0, chips = 0, ticks = 0, select_all = 0;
    for (const QString& tab : app->outer_tabs->tab_names()) {
        SCOPED_TRACE(tab.toStdString());
        show_tab(tab);
        // The list is taken once per tab. show_tab runs again before each control because a page
        // tab's action switches the page away.
        for (const Checkable& c : checkables(root.get())) {
            SCOPED_TRACE(c.name.toStdString());
            show_tab(tab);
            if (c.role == QAccessible::PageTab) {
                act(root.get(), c);
                EXPECT_EQ(app->outer_tabs->current(), c.name) << "the page is shown";
                // A page tab may report itself as selected rather than checked.
                EXPECT_TRUE(checked(root.get(), c) || find_node(root.get(), c)->state().selected);
                ++tabs;
            } else if (const auto match = weeks_name.match(c.name); match.hasMatch()) {
                act(root.get(), c);
                // The captured digits are the number of weeks, for example "4 Wochen" gives 4.
                EXPECT_EQ(file()["weeks"], match.captured(1).toInt()) << "the period is stored";
                EXPECT_EQ(checked_matching(root.get(), weeks_name), QStringList{c.name}) << "one period is chosen";
                ++weeks;
            } else if (chip_names.contains(c.name)) {
                act(root.get(), c);
                ChipRow* row = tab == ProviantorApp::TAB_STOCK ? app->stock_tab->chip_row : app->shopping_tab->chip_row;
                QStringList chosen;
                for (const auto& [text, button] : row->chips())
                    if (button->isChecked()) chosen << text;
                EXPECT_EQ(chosen, QStringList{c.name}) << "one chip is chosen";
                const auto& foods = tab == ProviantorApp::TAB_STOCK ? app->stock_tab->rows().foods()
                                                                    : app->shopping_tab->rows().foods();
                EXPECT_FALSE(foods.empty());
                for (const FoodItem* food : foods) {
                    // The first chip filters nothing. Any other chip must leave only foods whose
                    // category is the chip's text.
                    if (c.name != chip_names.front()) {
                        EXPECT_EQ(QString::fromStdString(food->category), c.name);
                    }
                }
                // Restores the full list, so that later row ticks find every shopping row.
                row->chips().front().second->click();  // "Alle" again, for the rows that follow
                ++chips;
            } else if (c.name == "Alles auswählen") {
                // The first action must tick every row and the second must untick them, so the
                // rows start unticked.
                for (bool on : {true, false}) {
                    act(root.get(), c);
                    for (const FoodItem* food : app->shopping_tab->rows().foods())
                        EXPECT_EQ(in_file("selected", food->id) == "true", on) << food->id;
                    EXPECT_EQ(app->shopping_tab->select_all_cb->isChecked(), on);
                }
                ++select_all;
            } else if (c.role == QAccessible::CheckBox && !id_of(c.name).empty()) {
                // The tick of a row on the shopping list.
                const std::string id = id_of(c.name);
                const bool before = in_file("selected", id) == "true";
                act(root.get(), c);
                EXPECT_EQ(in_file("selected", id) == "true", !before) << "the tick is stored";
                EXPECT_EQ(checked(root.get(), c), !before);
                ++ticks;
            } else {
                ADD_FAILURE() << "a checkable control that this test does not know: " << c.name.toStdString();
            }
        }
    }
    // Five page tabs are found while each of the five tabs is shown.
    EXPECT_EQ(tabs, 5 * 5);
    EXPECT_EQ(weeks, 4);
    // Each of the two tabs with a chip row has 12 chips.
    EXPECT_EQ(chips, 2 * 12);
    EXPECT_EQ(select_all, 1);
    // One tick for each shopping row.
    EXPECT_EQ(ticks, int(app->shopping_tab->rows().foods().size()));
}

TEST_F(AccessibleActionsTest, EveryCheckableControlOfTheDialogsDoesWhatAClickDoes) {
    start_with(test_support::MAN_WITH_OWN_BISCUITS);
    app->settings().open_settings();
    SettingsDialog* settings = app->settings().settings_dialog();
    ASSERT_NE(settings, nullptr);
    // Each radio choice with the member of the state file it sets and the value expected there.
    const struct {
        QString name;
        const char* member;
        Json stored;
    } choices[] = {
        {"Dark", "appearanceMode", "Dark"},
        {"Light", "appearanceMode", "Light"},
        {"System", "appearanceMode", "System"},
        {"Schriftgröße Groß", "fontScale", 3.0},
        {"Schriftgröße Klein", "fontScale", 1.25},
        {"Schriftgröße Normal (Standard)", "fontScale", 1.5},
        {"Scrollgeschwindigkeit Sehr schnell", "scrollSpeed", 3.0},
        {"Scrollgeschwindigkeit Langsam", "scrollSpeed", 0.5},
        {"Scrollgeschwindigkeit Schnell", "scrollSpeed", 2.0},
        {"Scrollgeschwindigkeit Normal", "scrollSpeed", 1.0},
    };
    int known = 0;
    for (const Checkable& c : checkables(settings)) {
        SCOPED_TRACE(c.name.toStdString());
        bool found = false;
        for (const auto& choice : choices) found = found || choice.name == c.name;
        // The rounding switch is the only check box in the settings. An absent roundQty counts as
        // true.
        if (c.role == QAccessible::CheckBox) {
            // The rounding switch: each action stores the other value.
            const bool before = file().value("roundQty", true);
            act(settings, c);
            EXPECT_EQ(file()["roundQty"], !before);
            act(settings, c);
            // The second action restores the value, so the choices tested next start from the
            // original state.
            EXPECT_EQ(file()["roundQty"], before);
            ++known;
        } else if (!found) {
            ADD_FAILURE() << "a checkable control that this test does not know: " << c.name.toStdString();
        }
    }
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.name.toStdString());
        const Checkable c{choice.name, QAccessible::RadioButton};
        act(settings, c);
        EXPECT_EQ(file()[choice.member], choice.stored) << "the choice is stored";
        EXPECT_TRUE(checked(settings, c));
        // Only this one of its group is checked.
        const QString group = choice.name.contains(' ') ? choice.name.section(' ', 0, 0) + ' ' : QString();
        int checked_in_group = 0;
        for (const Checkable& other : checkables(settings))
            if (other.role == QAccessible::RadioButton && checked(settings, other) &&
                (group.isEmpty() ? !other.name.contains(' ') : other.name.startsWith(group)))
                ++checked_in_group;
        EXPECT_EQ(checked_in_group, 1);
        ++known;
    }
    // The rounding switch plus the ten choices make 11.
    EXPECT_EQ(known, 1 + int(std::size(choices)));
    app->settings().close_settings();

    app->lists().open_add_item_dialog();
    QPointer<NewFoodDialog> food = root->findChild<NewFoodDialog*>();
    ASSERT_TRUE(food);
    const std::vector<Checkable> in_food = checkables(food);
    // The new food dialog has exactly one checkable control.
    ASSERT_EQ(in_food.size(), 1u);
    EXPECT_EQ(in_food[0].name, "Muss gekocht werden");
    for (bool on : {true, false}) {
        act(food, in_food[0]);
        EXPECT_EQ(food->cooking_box->isChecked(), on);
    }
    food->name_entry->setText("Dinkel");
    // Ticks the box again after the on/off loop left it unticked, so the new food is stored as
    // needing cooking.
    act(food, in_food[0]);
    QTest::mouseClick(food->add_button, Qt::LeftButton);
    // The dialog is gone after the add, which the QPointer shows by becoming null.
    ASSERT_TRUE(QTest::qWaitFor([&] { return food.isNull(); }));
    EXPECT_EQ(file()["customItems"].back()["needsCooking"], true) << "the ticked box is what is stored";
}
