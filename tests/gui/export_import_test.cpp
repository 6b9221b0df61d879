// Export, import and reset through the real program, started from the settings dialog, with
// scripted file dialogs and answers.

#include "app_fixture.h"

#include "app/top_bar.h"
#include "kit/button.h"
#include "kit/check_box.h"
#include "kit/constants.h"
#include "kit/gentle_scrollable_frame.h"
#include "kit/label.h"
#include "kit/row_palette.h"
#include "kit/slider.h"
#include "kit/theme.h"
#include "list_access.h"
#include "model/json_text.h"
#include "model/number_text.h"
#include "settings/kcal_list.h"
#include "settings/settings_dialog.h"

#include <QLineEdit>

#include <map>

using namespace proviantor;
using Kind = kit::ScriptedDialogs::Kind;
namespace fs = std::filesystem;

namespace {

// A plan with members of every kind, members the program does not know among them (at the top,
// in the household, in a map and in a food of the user's own), and display settings away from
// the defaults.
const char* const RICH_STATE = R"({
  "customItems": [{"id": "custom_1", "name": "Dosenbrot", "category": "Getreide & Beilagen", "unit": "g",
                   "kcal100": 220.0, "weekQty": 100, "isCustom": true, "barcode": "4001234"}],
  "stock": {"nudeln": 2500.0, "zz_gone": 3},
  "kcalOverride": {"reis": 12.5},
  "household": {"erw_m1925": 2, "hund": 1},
  "weeks": 6,
  "fontScale": 2.25,
  "scrollSpeed": 0.5,
  "appearanceMode": "Dark",
  "roundQty": false,
  "notiz": {"text": "für später", "liste": [1, 2.0, null, "ü\u0001"]}
})";

// A fixture on AppTest whose helpers press buttons of the settings dialog by their text, write
// files into the test's home folder and list the scripted dialogs that were shown.
class ExportImportTest : public test_support::AppTest {
protected:
    // Clicks the first kit::Button child whose text matches exactly, so the text must include any
    // symbol in front of it. If no button matches, it adds a failure that does not stop the test,
    // and later expectations report what the missing click left undone.
    static void press(SettingsDialog* dialog, const QString& text) {
        for (auto* b : dialog->findChildren<kit::Button*>())
            if (b->text() == text) return QTest::mouseClick(b, Qt::LeftButton);
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    // Writes in binary mode so the bytes reach the file unchanged. The stream is a temporary, so
    // it is closed and flushed before the path is returned.
    std::string file_in_home(const std::string& name, const std::string& content) const {
        const fs::path path = home.path() / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // The kinds of the dialogs shown so far, in order, so that a test can compare a whole sequence
    // in a single expectation.
    std::vector<Kind> kinds_shown() const {
        std::vector<Kind> kinds;
        for (const auto& s : dialogs.shown) kinds.push_back(s.kind);
        return kinds;
    }

    // The scaling, scroll speed and appearance in effect, and what the open dialog shows.
    void expect_applied_and_shown(SettingsDialog* dialog, double font_scale, double scroll_speed, const QString& mode,
                                  bool dark, bool round) {
        // The theme singleton and the frame's static multiplier hold what is in effect now, not
        // what is stored, so a value shows up here only once it has been applied.
        EXPECT_DOUBLE_EQ(kit::Theme::instance().scaling(), font_scale);
        EXPECT_DOUBLE_EQ(kit::GentleScrollableFrame::scroll_multiplier, scroll_speed);
        EXPECT_EQ(kit::Theme::instance().appearance_mode(), appearance_mode_of(mode.toStdString()));
        EXPECT_EQ(kit::Theme::instance().dark(), dark);
        // The font scale is shown against 1.5 as 100 %, the scroll speed against 1.0.
        const std::map<double, QString> font_shown = {{1.25, "83%"}, {1.5, "100%"}, {2.25, "150%"}};
        const std::map<double, QString> scroll_shown = {{0.5, "50%"}, {1.0, "100%"}, {2.0, "200%"}};
        // The map's at() throws for any key it lacks, so callers may pass only scales of 1.25, 1.5
        // or 2.25 and speeds of 0.5, 1.0 or 2.0. For example, 2.25 / 1.5 = 1.5 gives "150%", and
        // 1.25 / 1.5 gives about 0.833, shown as "83%".
        EXPECT_EQ(dialog->font_pct_label()->text(), font_shown.at(font_scale));
        EXPECT_NEAR(dialog->font_slider()->value_f(), font_scale, 1e-3);
        EXPECT_EQ(dialog->scroll_pct_label()->text(), scroll_shown.at(scroll_speed));
        EXPECT_EQ(dialog->round_switch()->isChecked(), round);
        // The kcal list's row colours follow the appearance in effect, so a switch of appearance
        // must also reach a list that is already open.
        EXPECT_EQ(dialog->kcal_list()->row_palette(), dark ? kit::dark_row_palette() : kit::light_row_palette());
    }
};

}  // namespace

TEST_F(ExportImportTest, ExportThenImportGivesBackTheSameFileByteForByte) {
    test_support::write_state_file(RICH_STATE);
    start();
    // The state as the program would write it, taken before the export, so that the exported file
    // can be compared with it byte for byte.
    const std::string state_text = to_json_text(app->state().json());
    SettingsDialog* dialog = open_settings();
    ASSERT_NE(dialog, nullptr);

    // The name has a space and a non-ASCII letter, so the path has to pass through unchanged from
    // the answer to the file.
    const std::string export_path = (home.path() / "Sicherung für später.json").string();
    // The scripted SaveAs dialog takes its answer from this queue and returns this path.
    dialogs.path_answers = {QString::fromStdString(export_path)};
    press(dialog, "⬆ Exportieren");
    // Only the save dialog and the success box may appear, in that order; no confirmation is asked
    // before an export.
    ASSERT_EQ(kinds_shown(), (std::vector<Kind>{Kind::SaveAs, Kind::Information}));
    const auto& save_as = dialogs.shown[0];
    EXPECT_EQ(save_as.title, "Proviantor-Daten exportieren");
    EXPECT_EQ(save_as.text, "proviantor_export.json");
    EXPECT_EQ(save_as.type.label, "JSON-Datei");
    EXPECT_EQ(save_as.type.pattern, "*.json");
    EXPECT_EQ(save_as.default_extension, ".json");
    EXPECT_EQ(dialogs.shown[1].title, "Export erfolgreich");
    EXPECT_EQ(dialogs.shown[1].text, "Daten wurden exportiert nach:\n" + QString::fromStdString(export_path));
    const std::string exported = test_support::read_text(export_path);
    EXPECT_EQ(exported, state_text);
    // Members the program does not know, inside a food of the user's own and in the household, are
    // written back out and not dropped.
    EXPECT_NE(exported.find("\"barcode\": \"4001234\""), std::string::npos);
    EXPECT_NE(exported.find("\"hund\": 1"), std::string::npos);

    // Changes after the export are undone by importing it.
    press(dialog, "Groß");
    press(dialog, "Light");
    {
        KcalList* list = dialog->kcal_list();
        test_support::ListCell first(list->table(), &list->rows(), list->rows().ids().front(), kit::CellKind::Amount);
        test_support::type_into(&first, "1");
        test_support::press_return(&first);
    }
    // This makes sure the changes reached the state file, so that the equality after the import
    // shows the import restored it.
    ASSERT_NE(test_support::read_text(STATE_FILE()), exported);

    // Cleared so that kinds_shown sees only the import's dialogs.
    dialogs.shown.clear();
    dialogs.path_answers = {QString::fromStdString(export_path)};
    // The confirmation box is answered with yes.
    dialogs.yes_no_answers = {true};
    press(dialog, "⬇ Importieren");
    ASSERT_EQ(kinds_shown(), (std::vector<Kind>{Kind::Open, Kind::YesNo, Kind::Information}));
    EXPECT_EQ(dialogs.shown[0].title, "Proviantor-Daten importieren");
    EXPECT_EQ(dialogs.shown[0].type.pattern, "*.json");
    EXPECT_EQ(dialogs.shown[1].title, "Import bestätigen");
    EXPECT_EQ(dialogs.shown[1].text, "Die aktuellen Daten werden durch die importierte Datei ersetzt. Fortfahren?");
    EXPECT_EQ(dialogs.shown[2].title, "Import erfolgreich");
    EXPECT_EQ(dialogs.shown[2].text, "Die Daten wurden importiert.");
    // The import is checked both in the file and in the state in memory.
    EXPECT_EQ(test_support::read_text(STATE_FILE()), exported);
    EXPECT_EQ(to_json_text(app->state().json()), exported);
    // Applied at once, the dialog too at the imported scale, and shown in the open dialog.
    expect_applied_and_shown(dialog, 2.25, 0.5, "Dark", true, false);
    KcalList* list = dialog->kcal_list();
    const FoodItem* first = list->rows().item(list->rows().ids().front());
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->id, "nudeln");
    // RICH_STATE overrides only "reis", so the "nudeln" row falls back to the catalogue, and the
    // value typed after the export is gone.
    EXPECT_EQ(list->rows().field_text(first->id).toStdString(), "350") << "the catalogue's value again";
}

TEST_F(ExportImportTest, ImportedMembersReplaceTheWholeStateAndMissingOnesTakeTheirDefaults) {
    const struct {
        const char* content;
        double font_scale, scroll_speed;
        const char* mode;
        bool dark, round;
    } cases[] = {
        {R"({"weeks": 2})", 1.5, 1.0, "System", false, true},
        {R"({"weeks": 2, "fontScale": 1.25, "scrollSpeed": 2.0, "appearanceMode": "Dark", "roundQty": false})", 1.25,
         2.0, "Dark", true, false},
    };
    // Each case starts a new program from RICH_STATE, so each import replaces the same rich state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        test_support::write_state_file(RICH_STATE);
        start();
        SettingsDialog* dialog = open_settings();
        ASSERT_NE(dialog, nullptr);
        dialogs.path_answers = {QString::fromStdString(file_in_home("import.json", c.content))};
        dialogs.yes_no_answers = {true};
        press(dialog, "⬇ Importieren");

        EXPECT_EQ(dialogs.count(Kind::Information, "Import erfolgreich"), 1);
        // The expected state is merge_state applied to the imported text alone, so nothing of the
        // state before the import may survive.
        const std::optional<PlanState> expected = merge_state(Json::parse(c.content));
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(app->state().json(), expected->json());
        EXPECT_EQ(test_support::read_text(STATE_FILE()), to_json_text(expected->json()));
        // These values came only from RICH_STATE, so finding their defaults here shows the old
        // state was replaced rather than merged into.
        EXPECT_EQ(app->state().weeks(), 2);
        EXPECT_TRUE(app->state().custom_items().empty());
        EXPECT_EQ(app->state().stock("nudeln"), Num::whole(0));
        EXPECT_EQ(app->state().household_count("erw_m1925"), 0);
        expect_applied_and_shown(dialog, c.font_scale, c.scroll_speed, c.mode, c.dark, c.round);
        // With no custom foods left, the kcal list shows exactly the default items.
        EXPECT_EQ(dialog->kcal_list()->rows().ids().size(), DEFAULT_ITEMS().size());

        // Closing applies the stored scale, as always.
        QTest::mouseClick(dialog->done_button(), Qt::LeftButton);
        // The Done button applies the stored scale, which after the import is the imported one.
        EXPECT_DOUBLE_EQ(kit::Theme::instance().scaling(), c.font_scale);
        // Destroying the window lets the next case's start() build a new one, and clearing the
        // record of shown dialogs keeps the count above per case.
        root.reset();
        dialogs.shown.clear();
    }
}

TEST_F(ExportImportTest, RefusedOrUnreadableImportsChangeNothing) {
    const struct {
        const char* name;
        std::string content;  // empty: no file at all
        bool answer;
        std::vector<Kind> shown;
        const char* error_lead;    // first line of the error box, if one is shown
        const char* error_reason;  // its second line, where it is ours and not the system's
    } cases[] = {
        {"a list", "[1, 2, 3]", true, {Kind::Open, Kind::YesNo, Kind::Error},
         "Die Datei enthält kein JSON-Objekt, wie es der Export schreibt.", "Es wurde nichts geändert."},
        {"a number", "42", true, {Kind::Open, Kind::YesNo, Kind::Error},
         "Die Datei enthält kein JSON-Objekt, wie es der Export schreibt.", "Es wurde nichts geändert."},
        {"a household list", R"({"household": [1, 2]})", true, {Kind::Open, Kind::YesNo, Kind::Error},
         "Der Eintrag „household“ ist kein JSON-Objekt.", "Es wurde nichts geändert."},
        {"answered no", R"({"weeks": 2})", false, {Kind::Open, Kind::YesNo}, nullptr, nullptr},
        {"no JSON", "{\"weeks\": 2,", true, {Kind::Open, Kind::Error}, "Datei konnte nicht gelesen werden:",
         "Kein gültiges JSON in Zeile 1, Spalte 13."},
        {"broken on line 3", "{\n  \"weeks\": 2,\n  \"roundQty\": ja\n}", true, {Kind::Open, Kind::Error},
         "Datei konnte nicht gelesen werden:", "Kein gültiges JSON in Zeile 3, Spalte 15."},
        {"not UTF-8", "{\"notiz\": \"\xff\xfe\"}", true, {Kind::Open, Kind::Error}, "Datei konnte nicht gelesen werden:",
         "Kein gültiger UTF-8-Text in Zeile 1, Spalte 12."},
        {"missing", "", true, {Kind::Open, Kind::Error}, "Datei konnte nicht gelesen werden:", nullptr},
    };
    // All cases share one program, so each case must leave the file and the state exactly as they
    // were for the next one.
    test_support::write_state_file(RICH_STATE);
    start();
    SettingsDialog* dialog = open_settings();
    ASSERT_NE(dialog, nullptr);
    const std::string file_before = test_support::read_text(STATE_FILE());
    const Json state_before = app->state().json();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        const fs::path path = home.path() / "import.json";
        // Removes the previous case's file so that the "missing" case really finds nothing; remove
        // does not fail when the path is already absent.
        fs::remove(path);
        if (!c.content.empty()) file_in_home("import.json", c.content);
        dialogs.path_answers = {QString::fromStdString(path.string())};
        dialogs.yes_no_answers = {c.answer};
        press(dialog, "⬇ Importieren");

        // Text that does not parse fails before the confirmation, so no YesNo box is shown. A
        // well-formed value of the wrong shape, such as "a list", is refused only after the yes.
        EXPECT_EQ(kinds_shown(), c.shown);
        if (c.error_lead) {
            EXPECT_EQ(dialogs.shown.back().title, "Import fehlgeschlagen");
            const QStringList lines = dialogs.shown.back().text.split('\n');
            ASSERT_GE(lines.size(), 2);
            EXPECT_EQ(lines[0], c.error_lead);
            // Where the second line is the system's own text it is not compared, only required to
            // be there.
            EXPECT_FALSE(lines[1].isEmpty());
            if (c.error_reason) {
                EXPECT_EQ(lines[1], c.error_reason);
            }
        }
        EXPECT_EQ(test_support::read_text(STATE_FILE()), file_before);
        EXPECT_EQ(app->state().json(), state_before);
        // RICH_STATE's scale of 2.25 is shown as 150%, measured against 1.5.
        EXPECT_DOUBLE_EQ(kit::Theme::instance().scaling(), 2.25);  // the stored scale, the dialog's too
        EXPECT_EQ(dialog->font_pct_label()->text(), "150%");
    }
}

TEST_F(ExportImportTest, CancellingEitherFileDialogShowsNothingElse) {
    start();
    SettingsDialog* dialog = open_settings();
    ASSERT_NE(dialog, nullptr);
    for (const char* button : {"⬆ Exportieren", "⬇ Importieren"}) {
        SCOPED_TRACE(button);
        dialogs.shown.clear();
        // An empty path is how the scripted file dialog reports a cancel.
        dialogs.path_answers = {QString()};  // cancelled
        dialogs.yes_no_answers = {true};
        press(dialog, button);
        // Only the file dialog is shown: no confirmation and no message box follow it.
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_TRUE(dialogs.shown[0].kind == Kind::SaveAs || dialogs.shown[0].kind == Kind::Open);
    }
    // The program started with no file and nothing was changed, so no state file is written.
    EXPECT_FALSE(fs::exists(STATE_FILE()));
    // No export file and no temporary file remain beside the data folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), fs::directory_iterator()), 1) << "only the data folder";
}

TEST_F(ExportImportTest, AFailedExportShowsTheSystemsErrorTextAndTheChosenFile) {
    start();
    SettingsDialog* dialog = open_settings();
    ASSERT_NE(dialog, nullptr);
    // Failures that even root meets: a file where the target folder belongs, and a name that
    // leaves no room for a temporary name beside it.
    file_in_home("blocker", "in the way");
    // The first path lies under a regular file, so its folder cannot be created. The second name
    // is 250 + 5 = 255 characters, the usual limit for a name, so a longer temporary name beside
    // it cannot be made.
    const fs::path chosen[] = {home.path() / "blocker" / "export.json", home.path() / (std::string(250, 'x') + ".json")};
    for (const fs::path& path : chosen) {
        SCOPED_TRACE(path.filename().string());
        dialogs.shown.clear();
        dialogs.path_answers = {QString::fromStdString(path.string())};
        press(dialog, "⬆ Exportieren");
        ASSERT_EQ(kinds_shown(), (std::vector<Kind>{Kind::SaveAs, Kind::Error}));
        EXPECT_EQ(dialogs.shown[1].title, "Export fehlgeschlagen");
        const QString text = dialogs.shown[1].text;
        // The chosen file, or the folder chosen for it where that is what failed.
        EXPECT_TRUE(text.endsWith(": " + QString::fromStdString(path.string())) ||
                    text.endsWith(": " + QString::fromStdString(path.parent_path().string())))
            << text.toStdString();
        // Something longer than ": " plus the path must come before it, namely the system's error
        // text.
        EXPECT_GT(text.size(), path.string().size() + 2) << "the system's error text comes first";
        // The name of a temporary file is never shown to the user.
        EXPECT_FALSE(text.contains(".tmp")) << text.toStdString();
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_FALSE(fs::exists(STATE_FILE()));
}

TEST_F(ExportImportTest, ResetAsksThenGivesTheDefaultStateAndKeepsTheOtherFiles) {
    test_support::write_state_file(RICH_STATE);
    const std::vector<std::pair<std::string, std::string>> others = {
        {"Einkaufsliste_2025-03-07_0914.pdf", "%PDF-1.3 shopping"},
        {"Vorraete_2025-03-07_0915.pdf", "%PDF-1.3 stock"},
    };
    // Files that share the data folder, written before the start, which the reset must leave
    // alone.
    for (const auto& [name, content] : others) std::ofstream(STATE_DIR() / name, std::ios::binary) << content;
    start();
    SettingsDialog* dialog = open_settings();
    ASSERT_NE(dialog, nullptr);
    const std::string file_before = test_support::read_text(STATE_FILE());

    // A no comes first: the file stays as it was and the Dark appearance of RICH_STATE stays in
    // effect.
    dialogs.yes_no_answers = {false};
    press(dialog, "⟲ Zurücksetzen");
    ASSERT_EQ(kinds_shown(), std::vector<Kind>{Kind::YesNo});
    EXPECT_EQ(dialogs.shown[0].title, "Zurücksetzen");
    EXPECT_EQ(dialogs.shown[0].text,
              "Wirklich ALLE Daten löschen und die App auf den Ausgangszustand zurücksetzen?\n"
              "Bis zum Beenden lässt es sich mit Strg+Z rückgängig machen.");
    EXPECT_EQ(test_support::read_text(STATE_FILE()), file_before);
    EXPECT_TRUE(kit::Theme::instance().dark());

    dialogs.shown.clear();
    dialogs.yes_no_answers = {true};
    press(dialog, "⟲ Zurücksetzen");
    ASSERT_EQ(kinds_shown(), (std::vector<Kind>{Kind::YesNo, Kind::Information}));
    EXPECT_EQ(dialogs.shown[1].title, "Zurückgesetzt");
    EXPECT_EQ(dialogs.shown[1].text, "Die App wurde auf den Ausgangszustand zurückgesetzt.");
    EXPECT_EQ(test_support::read_text(STATE_FILE()), to_json_text(default_state().json()));
    EXPECT_EQ(app->state().json(), default_state().json());
    // The defaults: scale 1.5, scroll speed 1.0, System appearance, light rows and rounding
    // switched on.
    expect_applied_and_shown(dialog, 1.5, 1.0, "System", false, true);
    for (const auto& [name, content] : others) EXPECT_EQ(test_support::read_text(STATE_DIR() / name), content);
    // The marker that the shortcut question was already asked survives the reset, so the question
    // is not asked again.
    EXPECT_TRUE(fs::exists(STATE_DIR() / ".shortcut_asked"));
}
