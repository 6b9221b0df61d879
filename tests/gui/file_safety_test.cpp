// The files of the real program: who may read them, links planted beside them or standing in
// for them, changes that another program makes to the state file, and a slow document viewer.

#include "app_fixture.h"
#include "document_opener.h"
#include "entry.h"
#include "json_text.h"
#include "label.h"
#include "new_food_dialog.h"
#include "shopping_tab.h"

#include <QApplication>
#include <QLineEdit>

#include <sys/stat.h>

using namespace proviantor;
using Kind = kit::ScriptedDialogs::Kind;
namespace fs = std::filesystem;

namespace {

unsigned mode_of(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<unsigned>(info.st_mode & 07777) : 0u;
}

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

using FileSafetyTest = test_support::AppTest;

TEST_F(FileSafetyTest, FilesAreTheOwnersAloneAndAPlantedLinkIsNeverFollowed) {
    start();
    app->manual_save();
    EXPECT_EQ(mode_of(STATE_DIR()), 0700u);
    EXPECT_EQ(mode_of(STATE_FILE()), 0600u);

    // Links under the names that a careless writer would open for its temporary file.
    const fs::path victim = home.path() / "victim.txt";
    std::ofstream(victim) << "keep me";
    const fs::path chosen = home.path() / "export.json";
    for (const char* suffix : {".tmp", ".part", ".tmp-000000"}) fs::create_symlink(victim, chosen.string() + suffix);
    dialogs.path_answers = {QString::fromStdString(chosen.string())};
    app->export_data();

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
    fs::create_directories(STATE_DIR());
    fs::create_symlink("../Sync/proviantor.json", STATE_FILE());

    start();
    EXPECT_EQ(app->state().weeks(), 7);
    app->set_weeks(QStringLiteral("3"));

    EXPECT_TRUE(fs::is_symlink(STATE_FILE()));
    EXPECT_EQ(test_support::read_text(synced), state_text_with_weeks(3));
    EXPECT_EQ(mode_of(synced), 0600u);
    EXPECT_TRUE(leftovers(synced.parent_path()).empty());
    EXPECT_TRUE(leftovers(STATE_DIR()).empty());
}

TEST_F(FileSafetyTest, AnOutsideWriteIsLoadedShownAndThenBuiltOn) {
    start();
    app->set_weeks(QStringLiteral("2"));
    QTest::qWait(400);  // our own write is no outside change
    EXPECT_NE(app->save_status_lbl->text(), ProviantorApp::CHANGED_OUTSIDE_STATUS);

    // Written in place, as an editor or a synchronising tool may.
    std::ofstream(STATE_FILE(), std::ios::binary | std::ios::trunc) << state_text_with_weeks(9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->state().weeks() == 9; }, 5000));
    EXPECT_EQ(app->save_status_lbl->text(), ProviantorApp::CHANGED_OUTSIDE_STATUS);
    EXPECT_EQ(app->shopping_tab->weeks_entry->text(), "9") << "the views show the loaded state";
    EXPECT_EQ(test_support::read_text(STATE_FILE()), state_text_with_weeks(9)) << "loading writes nothing";

    app->set_weeks(QStringLiteral("5"));
    EXPECT_EQ(test_support::read_text(STATE_FILE()), state_text_with_weeks(5));
}

TEST_F(FileSafetyTest, AnOutsideWriteIsNeverOverwrittenUnseen) {
    start();
    app->set_weeks(QStringLiteral("2"));
    // Replaced by another program, and a change here before the event loop noticed it: the change
    // gives way to the file, on saving and on closing alike.
    const fs::path other = STATE_DIR() / "other.json";
    std::ofstream(other, std::ios::binary) << state_text_with_weeks(9);
    fs::rename(other, STATE_FILE());
    app->set_weeks(QStringLiteral("3"));
    EXPECT_EQ(test_support::read_text(STATE_FILE()), state_text_with_weeks(9));
    EXPECT_EQ(app->state().weeks(), 9);
    EXPECT_EQ(app->save_status_lbl->text(), ProviantorApp::CHANGED_OUTSIDE_STATUS);

    std::ofstream(other, std::ios::binary) << state_text_with_weeks(11);
    fs::rename(other, STATE_FILE());
    root->close();
    root.reset();
    EXPECT_EQ(test_support::read_text(STATE_FILE()), state_text_with_weeks(11));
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
    _open_file(pdf);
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
