// What a screen reader finds in the real program: in every tab and dialog, each control has a
// name of its own without decorative symbols, choices say which one is chosen, the gauges say
// their figure and offer nothing to do, and a save is announced.

#include "lists_fixture.h"

#include "app/info_dialog.h"
#include "kit/button.h"
#include "kit/combo_box.h"
#include "kit/label.h"
#include "kit/spoken_text.h"
#include "settings/settings_dialog.h"
#include "views/household_tab.h"
#include "views/new_food_dialog.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>

#include <map>

using namespace proviantor;
using test_support::ListsTest;

namespace {

bool is_control_role(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::ProgressBar:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

struct Control {
    QAccessible::Role role;
    bool checkable, checked;
    QStringList actions;
    bool has_value;
};

// The shown controls of a window by their names; a name found twice fails the test.
std::map<QString, Control> shown_controls(QWidget* window) {
    std::map<QString, Control> controls;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node || node->state().invisible) return;
        if (is_control_role(node->role())) {
            const QString name = node->text(QAccessible::Name);
            // Symbols within a text are part of it ("Jugendliche ♀ (13–14 Jahre)"); decoration
            // stands before or after the words.
            const auto symbol = [](QChar c) { return c.isSurrogate() || c.category() == QChar::Symbol_Other || c.category() == QChar::Symbol_Math; };
            EXPECT_FALSE(name.isEmpty() || symbol(name.front()) || symbol(name.back()))
                << "decorative symbols in " << name.toStdString();
            Control c{node->role(), bool(node->state().checkable), bool(node->state().checked),
                      node->actionInterface() ? node->actionInterface()->actionNames() : QStringList(),
                      node->valueInterface() != nullptr};
            EXPECT_TRUE(controls.emplace(name, c).second) << "twice: " << name.toStdString();
        }
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return controls;
}

// The checked ones among the checkable controls whose names start with `prefix`.
QStringList checked_of(const std::map<QString, Control>& controls, const QString& prefix, int* checkable = nullptr) {
    QStringList checked;
    int count = 0;
    for (const auto& [name, c] : controls)
        if (name.startsWith(prefix) && c.checkable) {
            ++count;
            if (c.checked) checked << name;
        }
    if (checkable) *checkable = count;
    return checked;
}

}  // namespace

class AccessibilityTest : public ListsTest {};

TEST_F(AccessibilityTest, EachTabNamesItsControlsOnceAndShowsWhatIsChosen) {
    start_with(test_support::MAN_WITH_OWN_BISCUITS);
    std::map<QString, std::map<QString, Control>> tabs;
    for (const QString& tab : app->outer_tabs->tab_names()) {
        SCOPED_TRACE(tab.toStdString());
        show_tab(tab);
        // Every row of a list is there for a screen reader, also the own food's row below the view.
        tabs[tab] = shown_controls(root.get());
        EXPECT_TRUE(tabs[tab].count("Speichern"));
        EXPECT_TRUE(tabs[tab].count("Einstellungen"));
        EXPECT_TRUE(tabs[tab].count("Über den Proviantor"));
    }

    const auto& overview = tabs[ProviantorApp::TAB_OVERVIEW];
    // 5 kg of Nudeln, 350 kcal per 100 g, for 2300 kcal a day.
    ASSERT_TRUE(overview.count("Lebensmittel: 7.6 Tage"));
    const Control& gauge = overview.at("Lebensmittel: 7.6 Tage");
    EXPECT_EQ(gauge.role, QAccessible::ProgressBar);
    EXPECT_TRUE(gauge.actions.isEmpty()) << gauge.actions.join(", ").toStdString();
    EXPECT_TRUE(gauge.has_value) << "its value is read, with no action to change it";
    EXPECT_TRUE(overview.count("Trinkwasser: 0.0 Tage"));
    ASSERT_TRUE(overview.count("Getreide & Beilagen: 7.6 Tage"));
    EXPECT_EQ(overview.at("Getreide & Beilagen: 7.6 Tage").role, QAccessible::ProgressBar);

    // A heading row is one heading: the cells under its span are not there for a reader.
    show_tab(ProviantorApp::TAB_STOCK);
    QStringList headings;
    std::function<void(QAccessibleInterface*)> collect = [&](QAccessibleInterface* node) {
        if (!node || node->state().invisible) return;
        if (node->role() == QAccessible::Heading) headings << node->text(QAccessible::Name);
        for (int i = 0; i < node->childCount(); ++i) collect(node->child(i));
    };
    collect(QAccessible::queryAccessibleInterface(root.get()));
    EXPECT_TRUE(headings.contains("Getreide & Beilagen")) << headings.join(" | ").toStdString();
    EXPECT_FALSE(headings.contains(QString())) << headings.join(" | ").toStdString();

    const auto& stock = tabs[ProviantorApp::TAB_STOCK];
    for (const char* name : {"Suche in Vorräten", "Einheit von Nudeln: kg", "Kekse löschen", "Vorrat von Nudeln",
                             "Neues Lebensmittel", "Drucken (A4)"})
        EXPECT_TRUE(stock.count(name)) << name;
    int chips = 0;
    // The tab buttons are checkable too (the shown tab is checked); count the chips alone.
    auto chips_only = stock;
    for (const QString& tab : app->outer_tabs->tab_names()) chips_only.erase(tab);
    EXPECT_EQ(checked_of(chips_only, "", &chips), QStringList{"Alle"});
    EXPECT_EQ(chips, 12);

    const auto& shopping = tabs[ProviantorApp::TAB_SHOPPING];
    for (const char* name : {"Suche in der Einkaufsliste", "Einheit von Nudeln: kg", "Kekse löschen",
                             "Einkaufsmenge von Nudeln", "Alles auswählen"})
        EXPECT_TRUE(shopping.count(name)) << name;
    EXPECT_EQ(shopping.at("Nudeln").role, QAccessible::CheckBox);
    EXPECT_EQ(checked_of(shopping, "Alle").size() + checked_of(shopping, "4 Wochen").size(), 2);
    EXPECT_TRUE(checked_of(shopping, "2 Wochen").isEmpty());

    // A household row's combo box is labelled by its group; its count is said with its type.
    for (const HouseholdTab::GroupRow& row : app->household_tab->group_widgets) {
        QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(row.combo);
        bool labelled = false;
        for (const auto& [label, relation] : combo->relations(QAccessible::Label))
            labelled = labelled || label->text(QAccessible::Name) == row.group;
        EXPECT_TRUE(labelled || combo->text(QAccessible::Name) == row.group) << row.group.toStdString();
        for (int i = 0; i < int(row.members.size()); ++i)
            if (row.members[i]->id == std::string_view("erw_m2650")) {
                row.combo->setCurrentIndex(i);
                EXPECT_EQ(QAccessible::queryAccessibleInterface(row.count_lbl)->text(QAccessible::Name),
                          "Anzahl " + row.combo->currentText() + ": 1");
            }
    }
}

TEST_F(AccessibilityTest, DialogsNameTheirControlsOnceAndTheChosenPresetsAreChecked) {
    start_with(test_support::MAN_WITH_OWN_BISCUITS);
    app->settings().open_settings();
    ASSERT_NE(app->settings().settings_dialog(), nullptr);
    const auto settings = shown_controls(app->settings().settings_dialog());
    EXPECT_EQ(checked_of(settings, "Schriftgröße "), QStringList{"Schriftgröße Normal (Standard)"});
    EXPECT_EQ(checked_of(settings, "Scrollgeschwindigkeit "), QStringList{"Scrollgeschwindigkeit Normal"});
    EXPECT_EQ(checked_of(settings, "System"), QStringList{"System"});
    for (const char* name : {"Kalorienwert von Nudeln", "Kalorienwert von Nudeln zurücksetzen", "Exportieren",
                             "Zurücksetzen", "Fertig"})
        EXPECT_TRUE(settings.count(name)) << name;
    // A preset chosen by keyboard is the checked one at once.
    QTest::keyClick(app->settings().settings_dialog()->font_presets().back().second, Qt::Key_Space);
    EXPECT_EQ(checked_of(shown_controls(app->settings().settings_dialog()), "Schriftgröße "), QStringList{"Schriftgröße Groß"});
    app->settings().close_settings();

    app->lists().open_add_item_dialog();
    QPointer<NewFoodDialog> food = root->findChild<NewFoodDialog*>();
    ASSERT_TRUE(food);
    const auto food_controls = shown_controls(food);
    EXPECT_TRUE(food_controls.count("Name"));
    EXPECT_TRUE(food_controls.count("Hinzufügen"));
    food->close();

    app->open_info();
    QPointer<InfoDialog> info = root->findChild<InfoDialog*>();
    ASSERT_TRUE(info);
    EXPECT_TRUE(shown_controls(info).count("Verstanden"));
    info->close();
}

TEST_F(AccessibilityTest, TheSaveStatusIsSaidInWordsUntilItIsEmptied) {
    start_with(test_support::MAN_WITH_OWN_BISCUITS);
    app->files().set_save_status_ms(200);  // not the real 3 s
    app->files().manual_save();
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(app->save_status_lbl);
    const QString time = app->save_status_lbl->text().mid(QString("Gespeichert ✓ ").size());
    EXPECT_EQ(time.size(), 8);
    EXPECT_EQ(status->text(QAccessible::Name), "Gespeichert " + time);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->save_status_lbl->text().isEmpty(); }, 4000));
    EXPECT_EQ(status->text(QAccessible::Name), "");
}
