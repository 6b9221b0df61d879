// The files of the real program: who may read them, links planted beside them or standing in
// for them, changes that another program makes to the state file, and a slow document viewer.

#include "app/desktop_shortcut.h"
#include "app/document_opener.h"
#include "app/state_file_watch.h"
#include "app_fixture.h"
#include "default_state_text.h"
#include "kit/entry.h"
#include "kit/label.h"
#include "kit/tab_view.h"
#include "model/json_text.h"
#include "views/new_food_dialog.h"
#include "views/shopping_tab.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <sys/stat.h>

#include <functional>

using namespace proviantor;
using test_support::mode_of;
using Kind = kit::ScriptedDialogs::Kind;
namespace fs = std::filesystem;

namespace {

// Files that a write left behind beside its destination.
std::vector<std::string> leftovers(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp") != std::string::npos || name.find(".part") != std::string::npos) names.push_back(name);
    }
    return names;
}

std::string state_text_with_weeks(int weeks) {
    PlanState state = default_state();
    state.set_weeks(weeks);
    return to_json_text(state.json());
}

// The file of a new plan with 2500 g of pasta in stock and a period of `weeks`, written out here
// rather than by the program's own writer.
std::string plan_with_pasta_text(int weeks) {
    std::string text = test_support::DEFAULT_STATE_TEXT;
    const auto replace = [&text](const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
    };
    replace("\"stock\": {},", "\"stock\": {\n    \"nudeln\": 2500.0\n  },");
    replace("\"weeks\": 4,", "\"weeks\": " + std::to_string(weeks) + ",");
    return text;
}

// Lets the watch of the data file look at every change that the file system has reported so far:
// it looks once the file has been quiet for SETTLE_MS, on a timer started with the report, and a
// timer of the same length started after it fires after it.
void let_the_watch_look() {
    QCoreApplication::processEvents();  // the reports that are there
    bool looked = false;
    QTimer::singleShot(StateFileWatch::SETTLE_MS, [&looked] { looked = true; });
    ASSERT_TRUE(QTest::qWaitFor([&looked] { return looked; }, 5000));
}

using FileSafetyTest = test_support::AppTest;

TEST_F(FileSafetyTest, FilesAreTheOwnersAloneAndAPlantedLinkIsNeverFollowed) {
    start();
    app->files().manual_save();
    EXPECT_EQ(mode_of(STATE_DIR()), 0700u);
    EXPECT_EQ(mode_of(STATE_FILE()), 0600u);
    EXPECT_EQ(mode_of(STATE_DIR() / SHORTCUT_MARKER), 0600u);

    // Links under the names that a careless writer would open for its temporary file.
    const fs::path victim = home.path() / "victim.txt";
    std::ofstream(victim) << "keep me";
    const fs::path chosen = home.path() / "export.json";
    for (const char* suffix : {".tmp", ".part", ".tmp-000000"}) fs::create_symlink(victim, chosen.string() + suffix);
    dialogs.path_answers = {QString::fromStdString(chosen.string())};
    app->settings().export_data();

    EXPECT_EQ(dialogs.count(Kind::Information, "Export erfolgreich"), 1);
    EXPECT_EQ(test_support::read_text(victim), "keep me");
    EXPECT_EQ(test_support::read_text(chosen), test_support::read_text(STATE_FILE()));
    EXPECT_EQ(mode_of(chosen), 0600u);
    EXPECT_EQ(leftovers(home.path()).size(), 3u) << "only the planted links";
    EXPECT_TRUE(leftovers(STATE_DIR()).empty());
}

TEST_F(FileSafetyTest, AStateFileThatIsALinkIsWrittenThroughToItsTarget) {
    const fs::path synced = home.path() / "Sync" / "proviantor.json";
    fs::create_directories(synced.parent_path());
    std::ofstream(synced, std::ios::binary) << state_text_with_weeks(7);
    fs::permissions(synced, fs::perms(0664));  // shared with the group
    fs::create_directories(STATE_DIR());
    fs::create_symlink("../Sync/proviantor.json", STATE_FILE());

    start();
    EXPECT_EQ(app->state().weeks(), 7);
    app->lists().set_weeks(QStringLiteral("3"));

    EXPECT_TRUE(fs::is_symlink(STATE_FILE()));
    EXPECT_EQ(test_support::read_text(synced), state_text_with_weeks(3));
    EXPECT_EQ(mode_of(synced), 0664u) << "a file that was there keeps its permissions";
    EXPECT_TRUE(leftovers(synced.parent_path()).empty());
    EXPECT_TRUE(leftovers(STATE_DIR()).empty());
}

TEST_F(FileSafetyTest, AnOutsideWriteIsLoadedShownAndThenBuiltOn) {
    start();
    app->lists().set_weeks(QStringLiteral("2"));
    let_the_watch_look();  // our own write is no outside change
    EXPECT_NE(app->save_status_lbl->text(), StateFileController::CHANGED_OUTSIDE_STATUS);

    // Written in place, as an editor or a synchronising tool may.
    std::ofstream(STATE_FILE(), std::ios::binary | std::ios::trunc) << state_text_with_weeks(9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->state().weeks() == 9; }, 5000));
    EXPECT_EQ(app->save_status_lbl->text(), StateFileController::CHANGED_OUTSIDE_STATUS);
    EXPECT_EQ(app->shopping_tab->weeks_entry->text(), "9") << "the views show the loaded state";
    EXPECT_EQ(test_support::read_text(STATE_FILE()), state_text_with_weeks(9)) << "loading writes nothing";

    app->lists().set_weeks(QStringLiteral("5"));
    EXPECT_EQ(test_support::read_text(STATE_FILE()), state_text_with_weeks(5));
}

TEST_F(FileSafetyTest, AnOutsideWriteIsNeverOverwrittenUnseen) {
    start();
    app->lists().set_weeks(QStringLiteral("2"));
    // Replaced by another program, and a change here before the event loop noticed it: the change
    // gives way to the file, on saving and on closing alike.
    const fs::path other = STATE_DIR() / "other.json";
    std::ofstream(other, std::ios::binary) << state_text_with_weeks(9);
    fs::rename(other, STATE_FILE());
    app->lists().set_weeks(QStringLiteral("3"));
    EXPECT_EQ(test_support::read_text(STATE_FILE()), state_text_with_weeks(9));
    EXPECT_EQ(app->state().weeks(), 9);
    EXPECT_EQ(app->save_status_lbl->text(), StateFileController::CHANGED_OUTSIDE_STATUS);
    EXPECT_EQ(dialogs.count(kit::ScriptedDialogs::Kind::Warning, StateFileController::GAVE_WAY_TITLE), 1)
        << "the change that gave way is told, not only shown in a status that may already stand there";
    EXPECT_EQ(test_support::read_text(REPLACED_PLAN_FILE()), state_text_with_weeks(3)) << "and kept";

    // Even a state that is valid but empty replaces nothing for good.
    std::ofstream(other, std::ios::binary) << "{}";
    fs::rename(other, STATE_FILE());
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->state().weeks() == 4; }, 5000));
    EXPECT_EQ(test_support::read_text(REPLACED_PLAN_FILE()), state_text_with_weeks(9));

    std::ofstream(other, std::ios::binary) << state_text_with_weeks(11);
    fs::rename(other, STATE_FILE());
    root->close();
    root.reset();
    EXPECT_EQ(test_support::read_text(STATE_FILE()), state_text_with_weeks(11));
}

// Replaced as a synchronising tool replaces it: a new file renamed over the old one.
void replace_state_file(const std::string& text) {
    const fs::path incoming = STATE_DIR() / ".incoming";
    std::ofstream(incoming, std::ios::binary) << text;
    fs::rename(incoming, STATE_FILE());
}

// Clicks into the field and types, without committing.
void start_typing(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    field->selectAll();
    QTest::keyClicks(field, text);
}

TEST_F(FileSafetyTest, AnUnreadableOutsideChangeNeverReplacesThePlan) {
    start();
    app->lists().set_stock("nudeln", 2500);
    app->lists().set_weeks(QStringLiteral("6"));
    app->outer_tabs->set_current(ProviantorApp::TAB_SHOPPING);
    QApplication::processEvents();
    QLineEdit* period = app->shopping_tab->weeks_entry;
    // The box takes the focus from the field, which commits what it shows.
    dialogs.while_shown = [] {
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    };
    const std::string half = state_text_with_weeks(6).substr(0, 200);
    const struct {
        std::string text;
        QString problem;
    } broken[] = {
        {R"({"household": {"erw_m2650": 3}, "weeks": 7,)", "Kein gültiges JSON in Zeile 1, Spalte 44."},
        {"", "Kein gültiges JSON in Zeile 1, Spalte 1."},
        {half, "Kein gültiges JSON in Zeile 12, Spalte 8."},
    };
    int weeks = 6;
    for (const auto& [text, problem] : broken) {
        SCOPED_TRACE(text.substr(0, 30));
        ++weeks;
        start_typing(period, QString::number(weeks));  // a value being typed
        const std::size_t shown = dialogs.shown.size();
        replace_state_file(text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() > shown; }, 5000));
        const auto& box = dialogs.shown.back();
        EXPECT_EQ(box.kind, Kind::Warning);
        EXPECT_EQ(box.title, StateFileController::UNREADABLE_OUTSIDE_TITLE);
        // Named by the (fixed) time, and numbered within the same second.
        const int number = weeks - 7;
        const fs::path copy = STATE_DIR() / ("data.json.unreadable-20250307-091405" +
                                             (number ? "-" + std::to_string(number + 1) : std::string()));
        EXPECT_EQ(box.text.toStdString(),
                  ("Ein anderes Programm hat die Datendatei „" + QString::fromStdString(STATE_FILE().string()) +
                      "“ so geändert, dass sie sich nicht lesen lässt. Der Proviantor behält deine Daten, wie sie "
                      "angezeigt werden, und schreibt sie bei der nächsten Änderung (spätestens beim Beenden) zurück; "
                      "die unlesbare Fassung legt er vorher im selben Ordner als „data.json.unreadable-…“ beiseite.\n" +
                      problem)
                      .toStdString());
        // The value that was being typed went into the plan and the file once the unreadable
        // change was set aside.
        EXPECT_EQ(test_support::read_text(copy), text);
        EXPECT_EQ(app->state().weeks(), weeks);
        EXPECT_EQ(app->state().stock("nudeln"), Num::real(2500));
        EXPECT_EQ(test_support::read_text(STATE_FILE()), plan_with_pasta_text(weeks));
        EXPECT_EQ(app->save_status_lbl->text(),
                  StateFileController::SET_ASIDE_STATUS + " als „" + QString::fromStdString(copy.filename().string()) + "“");
    }
    let_the_watch_look();
    EXPECT_EQ(dialogs.shown.size(), std::size(broken)) << "each change is told once";

    // Broken once more just before the window closes: the plan is written back over it all the same.
    const std::string plan = to_json_text(app->state().json());
    replace_state_file("{");
    root->close();
    root.reset();
    EXPECT_EQ(test_support::read_text(STATE_FILE()), plan);
    EXPECT_EQ(test_support::unreadable_copies(STATE_DIR()).size(), std::size(broken) + 1);
}

// A pipe in the place of the data file held the start for ever; a link to /dev/zero read until
// memory ran out. Neither is read, at start or as an import; the user is told, and the next
// change writes a regular file in its place.
TEST_F(FileSafetyTest, APipeOrADeviceIsNeverReadAndTheUserIsTold) {
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> specials = {
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    const QString not_regular = "Das ist keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein Ordner.";
    for (const auto& [name, make] : specials) {
        SCOPED_TRACE(name);
        fs::remove_all(STATE_DIR());
        fs::create_directories(STATE_DIR());
        make(STATE_FILE());
        dialogs.shown.clear();
        start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.count(Kind::Error, StateFileController::NOT_READ_TITLE) == 1; }));
        EXPECT_EQ(dialogs.shown.back().text,
                  "Die Datendatei „" + QString::fromStdString(STATE_FILE().string()) +
                      "“ wurde nicht gelesen. Der Proviantor beginnt mit dem Ausgangszustand; die nächste Änderung "
                      "schreibt eine neue Datendatei an ihre Stelle.\n" + not_regular);
        EXPECT_EQ(app->state().json(), default_state().json());

        const fs::path other = home.path() / (std::string(name) == "pipe" ? "import.pipe" : "import.json");
        make(other);
        dialogs.path_answers = {QString::fromStdString(other.string())};
        app->settings().import_data();
        EXPECT_EQ(dialogs.shown.back().title, "Import fehlgeschlagen");
        EXPECT_EQ(dialogs.shown.back().text, "Datei konnte nicht gelesen werden:\n" + not_regular);

        app->lists().set_weeks(QStringLiteral("3"));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(STATE_FILE())));
        EXPECT_EQ(test_support::read_text(STATE_FILE()), state_text_with_weeks(3));
        root->close();
        root.reset();
    }
}

TEST_F(FileSafetyTest, ASlowDocumentViewerDoesNotHoldUpTheWindow) {
    // A viewer that waits for a sign which the test gives only once the opener has returned.
    const fs::path bin = home.path() / "bin";
    fs::create_directories(bin);
    const fs::path go = home.path() / "go";
    const fs::path opened = home.path() / "opened";
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\n"
               << "i=0\n"
               << "while [ ! -e '" << go.string() << "' ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done\n"
               << "if [ -e '" << go.string() << "' ]; then echo \"$1\" > '" << opened.string() << "'; "
               << "else echo waited > '" << opened.string() << "'; fi\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const QByteArray old_path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(bin.string()) + ":" + old_path);
    const fs::path pdf = home.path() / "Liste.pdf";
    std::ofstream(pdf) << "%PDF";

    override_document_opener({});  // the system's opener: our script, found on the PATH
    open_file(pdf);
    std::ofstream(go) << "";
    qputenv("PATH", old_path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(opened) && !test_support::read_text(opened).empty(); }, 15000));
    EXPECT_EQ(test_support::read_text(opened), pdf.string() + "\n");
}

TEST_F(FileSafetyTest, ANewFoodsNameTakesAtMostTwoHundredCharacters) {
    start();
    NewFoodDialog dialog(root.get(), dialogs);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(dialog.name_entry->placeholderText().contains("200"));
    dialog.name_entry->setFocus();
    QTest::keyClicks(dialog.name_entry, QString(250, QLatin1Char('x')));
    EXPECT_EQ(dialog.name_entry->text().size(), 200);
}

}  // namespace
