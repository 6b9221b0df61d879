// What the start makes of a data file or folder it cannot trust: a broken file is told and kept
// untouched until the first change sets it aside; a file the system will not let it read, and a
// data folder that another user could have planted, are never written; a home whose path is no
// UTF-8 works like any other; a lock file that is no plain file of ours holds nothing up.

#include "app/document_opener.h"
#include "app/single_instance.h"
#include "app_fixture.h"
#include "kit/label.h"
#include "model/json_text.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>
#include <unistd.h>

using namespace proviantor;
using Kind = kit::ScriptedDialogs::Kind;
namespace fs = std::filesystem;

namespace start_safety {

// A plan of `foods` own foods, as the program writes it.
std::string plan_of(int foods) {
    PlanState plan = default_state();
    plan.set_household_count("erw_m2650", 2);
    for (int i = 0; i < foods; ++i) plan.set_stock("nudeln", Num::real(100.0 * (i + 1)));
    Json custom = Json::array();
    for (int i = 0; i < foods; ++i)
        custom.push_back({{"id", "custom_" + std::to_string(i)}, {"name", "Vorrat " + std::to_string(i)},
                          {"category", "Süßes & Brotaufstriche"}, {"unit", "g"}, {"kcal100", 450.0},
                          {"weekQty", 100.0}, {"isCustom", true}});
    Json json = plan.json();
    json["customItems"] = custom;
    return to_json_text(json);
}

class StartSafetyTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        override_document_opener([this](const fs::path& path) { opened.push_back(path); });
    }
    void TearDown() override {
        AppTest::TearDown();
        override_document_opener({});
    }
    void close() {
        root->close();
        root.reset();
    }
    std::vector<fs::path> opened;
};

// The whole plan was replaced by the defaults at the first close after a start that could not
// read it, without a word; on a full disk even the copy was gone.
TEST_F(StartSafetyTest, ABrokenFileIsToldAndStaysUntouchedUntilTheFirstChangeSetsItAside) {
    const std::string plan = plan_of(300);
    const struct {
        const char* name;
        std::string text;
        QString reason;
    } broken[] = {
        {"without its last brace", plan.substr(0, plan.size() - 1), "Kein gültiges JSON in Zeile"},
        {"empty", "", "Kein gültiges JSON in Zeile 1, Spalte 1."},
        {"half", plan.substr(0, plan.size() / 2), "Kein gültiges JSON in Zeile"},
        {"not UTF-8", "{\"weeks\": \"\xff\xfe\"}", "Kein gültiger UTF-8-Text in Zeile 1"},
        {"a list", "[]", "Die Datei enthält kein JSON-Objekt, wie es der Export schreibt."},
        {"a stray NUL", std::string("{\"weeks\": 3,\0}", 14), "Kein gültiges JSON in Zeile 1"},
    };
    for (const auto& [name, text, reason] : broken) {
        SCOPED_TRACE(name);
        fs::remove_all(STATE_DIR());
        test_support::write_state_file(text);
        dialogs.shown.clear();
        opened.clear();

        dialogs.yes_no_answers = {true};  // open the folder
        start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.count(Kind::YesNo, StateFileController::NOT_READ_TITLE) == 1; }));
        const QString told = dialogs.shown.back().text;
        EXPECT_TRUE(told.startsWith("Die Datendatei „" + QString::fromStdString(STATE_FILE().string()) +
                                    "“ ließ sich nicht lesen: " + reason))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith("beendest du ihn ohne Änderung, bleibt sie unberührt.\n\nDen Datenordner öffnen?"))
            << told.toStdString();
        EXPECT_EQ(opened, std::vector<fs::path>{STATE_DIR()});
        EXPECT_EQ(app->state().json(), default_state().json()) << "the defaults are shown";
        close();
        EXPECT_EQ(test_support::read_text(STATE_FILE()), text) << "closing without a change writes nothing";
        EXPECT_TRUE(test_support::unreadable_copies(STATE_DIR()).empty());

        dialogs.yes_no_answers = {false};
        start();
        app->lists().set_weeks(QStringLiteral("3"));
        const auto copies = test_support::unreadable_copies(STATE_DIR());
        ASSERT_EQ(copies.size(), 1u) << "the first change sets the file aside";
        EXPECT_EQ(test_support::read_text(copies[0]), text);
        EXPECT_EQ(load_state().weeks(), 3);
        EXPECT_EQ(app->save_status_lbl->text(), StateFileController::SET_ASIDE_STATUS + " als „" +
                                                    QString::fromStdString(copies[0].filename().string()) + "“");
        app->lists().set_weeks(QStringLiteral("4"));
        EXPECT_EQ(test_support::unreadable_copies(STATE_DIR()).size(), 1u) << "set aside once";
        close();
    }
}

// A file that the system does not let this user read (mode 000, another owner after a restore;
// here for root, whom permissions do not stop, a loop of links) was replaced by one click.
TEST_F(StartSafetyTest, AFileTheSystemWillNotLetUsReadIsNeverReplaced) {
    const std::string plan = plan_of(3);
    fs::create_directories(STATE_DIR());
    if (::geteuid() == 0) {
        fs::create_symlink("data.json", STATE_FILE());
    } else {
        test_support::write_state_file(plan);
        fs::permissions(STATE_FILE(), fs::perms::none);
    }
    dialogs.yes_no_answers = {false};
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.count(Kind::YesNo, StateFileController::NOT_READ_TITLE) == 1; }));
    const QString told = dialogs.shown.back().text;
    EXPECT_TRUE(told.contains("überschreibt die Datei aber nicht und speichert nichts. Gib dir die Rechte an ihr "
                              "zurück, etwa mit „chmod u+rw"))
        << told.toStdString();
    EXPECT_EQ(app->save_status_lbl->text(), StateFileController::READ_ONLY_STATUS);
    EXPECT_TRUE(app->files().read_only());

    app->lists().set_weeks(QStringLiteral("3"));
    app->lists().set_stock("reis", 2000);
    EXPECT_EQ(app->state().weeks(), 3) << "the window keeps working";
    EXPECT_EQ(dialogs.count(Kind::Warning, StateFileController::READ_ONLY_TITLE), 0) << "told at start already";
    EXPECT_EQ(dialogs.count(Kind::Warning, StateFileController::UNREADABLE_OUTSIDE_TITLE), 0)
        << "no false word of an outside change";
    dialogs.yes_no_answers = {true};
    close();
    EXPECT_EQ(dialogs.count(Kind::YesNo, "Trotzdem beenden?"), 1);
    if (::geteuid() == 0) {
        EXPECT_TRUE(fs::is_symlink(STATE_FILE()));
        EXPECT_EQ(fs::read_symlink(STATE_FILE()), "data.json");
    } else {
        fs::permissions(STATE_FILE(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(test_support::read_text(STATE_FILE()), plan);
    }
    EXPECT_TRUE(test_support::unreadable_copies(STATE_DIR()).empty());
}

// A folder in the place of the data file: the start promised a new file, and every save failed.
TEST_F(StartSafetyTest, AFolderInThePlaceOfTheDataFileIsToldHonestly) {
    fs::create_directories(STATE_FILE());
    dialogs.yes_no_answers = {false};
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.count(Kind::YesNo, StateFileController::NOT_READ_TITLE) == 1; }));
    EXPECT_TRUE(dialogs.shown.back().text.startsWith("An der Stelle der Datendatei „" +
                                                     QString::fromStdString(STATE_FILE().string()) +
                                                     "“ steht ein Ordner. Der Proviantor zeigt den Ausgangszustand "
                                                     "und speichert nichts, bis du den Ordner umbenennst"))
        << dialogs.shown.back().text.toStdString();
    app->lists().set_weeks(QStringLiteral("3"));
    EXPECT_EQ(dialogs.count(Kind::Error, "Speichern fehlgeschlagen"), 0);
    EXPECT_EQ(app->save_status_lbl->text(), StateFileController::READ_ONLY_STATUS);
    EXPECT_TRUE(fs::is_directory(STATE_FILE()));
    dialogs.yes_no_answers = {true};
    close();
}

// Where others may write to the home, a `.proviantor` of theirs (or one they may write to) was
// taken as ours, and a data.json there linked to the user's own file was overwritten with the plan.
TEST_F(StartSafetyTest, ADataFolderOthersCouldHavePlantedIsNeitherReadNorWritten) {
    const fs::path precious = home.path() / "precious.txt";
    const struct {
        const char* name;
        std::function<void()> plant;
        QString told;
    } planted[] = {
        {"writable by all", [] { fs::permissions(STATE_DIR(), fs::perms(0777)); },
         "In den Datenordner „" + QString::fromStdString(STATE_DIR().string()) +
             "“ dürfen auch andere Benutzer schreiben."},
        {"another user's",
         [] {
             if (::geteuid() == 0) {
                 ASSERT_EQ(::chown(STATE_DIR().c_str(), 12345, 12345), 0);
             }
         },
         "Der Datenordner „" + QString::fromStdString(STATE_DIR().string()) + "“ gehört einem anderen Benutzer."},
    };
    for (const auto& [name, plant, told] : planted) {
        SCOPED_TRACE(name);
        if (std::string(name) == "another user's" && ::geteuid() != 0) continue;  // needs root to hand it over
        fs::remove_all(STATE_DIR());
        fs::create_directories(STATE_DIR());
        std::ofstream(precious) << "keep me";
        fs::create_symlink(precious, STATE_FILE());
        plant();
        dialogs.shown.clear();
        start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.count(Kind::Error, StateFileController::NOT_READ_TITLE) == 1; }));
        EXPECT_TRUE(dialogs.shown.back().text.startsWith(told)) << dialogs.shown.back().text.toStdString();
        app->lists().set_weeks(QStringLiteral("3"));
        app->files().manual_save();
        EXPECT_EQ(test_support::read_text(precious), "keep me");
        EXPECT_TRUE(app->files().read_only());
        dialogs.yes_no_answers = {true};
        close();
        EXPECT_EQ(test_support::read_text(precious), "keep me");
        EXPECT_TRUE(fs::is_symlink(STATE_FILE()));

        // Nor does the lock go there.
        kit::ScriptedDialogs lock_dialogs;
        SingleInstance instance(STATE_DIR(), lock_dialogs);
        EXPECT_EQ(instance.acquire(), SingleInstance::Start::Run);
        EXPECT_FALSE(instance.holds_lock());
        EXPECT_TRUE(instance.lock_problem().startsWith(told)) << instance.lock_problem().toStdString();
        EXPECT_FALSE(fs::exists(fs::symlink_status(STATE_DIR() / "proviantor.lock")));
    }
}

// A save through a link to a file shared with a group and owned by someone else left it owned by
// the saver with mode 0600: its owner was locked out. (Root may give the new file both.)
TEST_F(StartSafetyTest, ASavedFileKeepsItsOwnerGroupAndPermissions) {
    if (::geteuid() != 0) GTEST_SKIP() << "handing a file to another user needs root";
    const fs::path shared = home.path() / "shared" / "plan.json";
    test_support::write_file(shared, plan_of(1));
    ASSERT_EQ(::chown(shared.c_str(), 12345, 23456), 0);
    fs::permissions(shared, fs::perms(0664));
    fs::create_directories(STATE_DIR());
    fs::create_symlink(shared, STATE_FILE());
    start();
    app->lists().set_weeks(QStringLiteral("3"));
    struct stat info {};
    ASSERT_EQ(::stat(shared.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    EXPECT_EQ(load_state().weeks(), 3);
    EXPECT_EQ(dialogs.count(Kind::YesNo, "Datei eines anderen"), 0) << "nothing is lost: nothing to ask";

    // A new file is the user's alone.
    close();
    fs::remove(STATE_FILE());
    start();
    app->lists().set_weeks(QStringLiteral("5"));
    EXPECT_EQ(test_support::mode_of(STATE_FILE()), 0600u);
}

// A home whose path holds bytes that are no UTF-8 ended every start with an uncaught exception.
TEST_F(StartSafetyTest, AHomeWhosePathIsNoUtf8WorksLikeAnyOther) {
    const fs::path odd_home = home.path() / std::string("Sync-\xe4\xf6-\xff");
    fs::create_directories(odd_home);
    override_home_dir(odd_home);
    const fs::path odd_target = odd_home / std::string("Plan-\xfe.json");
    test_support::write_file(odd_target, plan_of(2));
    fs::create_directories(STATE_DIR());
    fs::create_symlink(odd_target, STATE_FILE());

    kit::ScriptedDialogs lock_dialogs;
    SingleInstance instance(STATE_DIR(), lock_dialogs);
    EXPECT_EQ(instance.acquire(), SingleInstance::Start::Run);
    start(&instance);
    EXPECT_EQ(app->state().household_count("erw_m2650"), 2);
    app->lists().set_weeks(QStringLiteral("3"));
    EXPECT_EQ(load_state().weeks(), 3);
    EXPECT_TRUE(fs::is_symlink(STATE_FILE()));
    close();
    override_home_dir(home.path());
}

// The real program file in a home whose path is no UTF-8: it starts, shows its window and runs.
TEST(StartSafety, TheProgramStartsInAHomeWhosePathIsNoUtf8) {
    test_support::TempHome home;
    const fs::path odd_home = home.path() / std::string("bad\xff\xfe-home");
    fs::create_directories(odd_home);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    // Qt passes texts as UTF-8: the shell's printf makes the path's own bytes.
    program.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("HOME=\"$(printf '%s/bad\\377\\376-home' \"$1\")\" exec \"$2\""),
                   QStringLiteral("sh"), QString::fromStdString(home.path().string()), QStringLiteral(PROVIANTOR_PROGRAM)});
    ASSERT_TRUE(program.waitForStarted());
    EXPECT_FALSE(program.waitForFinished(3000)) << "ended: " << program.readAllStandardError().toStdString();
    program.kill();
    program.waitForFinished();
    EXPECT_TRUE(fs::is_directory(odd_home / ".proviantor")) << "its data folder is there";
}

// A pipe as the lock file held every start in `open` for ever; a link to /dev/zero read without end.
TEST(StartSafety, ALockFileThatIsNoPlainFileOfOursHoldsNothingUp) {
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> locks = {
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const auto& [name, make] : locks) {
        SCOPED_TRACE(name);
        test_support::TempHome home;
        fs::create_directories(STATE_DIR());
        const fs::path lock = STATE_DIR() / "proviantor.lock";
        make(lock);
        kit::ScriptedDialogs dialogs;
        SingleInstance instance(STATE_DIR(), dialogs);
        EXPECT_EQ(instance.acquire(), SingleInstance::Start::Run);
        EXPECT_FALSE(instance.holds_lock());
        EXPECT_EQ(instance.lock_problem(), "Die Sperrdatei „" + QString::fromStdString(lock.string()) +
                                               "“ ist keine gewöhnliche Datei, sondern ein Ordner, ein Verweis, eine "
                                               "Pipe oder ein Gerät. Entferne sie und starte den Proviantor neu.");
    }
}

// A lock whose file was removed by hand and taken by a second program: the first found itself
// still locked (both wrote), and on closing deleted the second one's lock.
TEST(StartSafety, ALockThatIsNoLongerOursIsNeitherUsedNorDeleted) {
    test_support::TempHome home;
    kit::ScriptedDialogs dialogs;
    auto first = std::make_unique<SingleInstance>(STATE_DIR(), dialogs);
    ASSERT_EQ(first->acquire(), SingleInstance::Start::Run);
    ASSERT_TRUE(first->holds_lock());
    const fs::path lock = STATE_DIR() / "proviantor.lock";
    fs::remove(lock);

    SingleInstance second(STATE_DIR(), dialogs);
    ASSERT_EQ(second.acquire(), SingleInstance::Start::Run);
    ASSERT_TRUE(second.holds_lock());
    const std::string seconds_lock = test_support::read_text(lock);

    EXPECT_FALSE(first->ensure_lock()) << "the first may write no more";
    first.reset();
    EXPECT_EQ(test_support::read_text(lock), seconds_lock) << "and leaves the second one's lock alone";
    EXPECT_TRUE(second.ensure_lock());
}

// A lock of another machine whose time lies ahead (a clock set wrong over there) is as young as
// can be: the user is asked, not passed over.
TEST(StartSafety, AForeignLockFromTheFutureIsTheUsersChoice) {
    test_support::TempHome home;
    fs::create_directories(STATE_DIR());
    const fs::path lock = STATE_DIR() / "proviantor.lock";
    std::ofstream(lock, std::ios::binary) << "4242\nproviantor\nelsewhere\n0123456789abcdef0123456789abcdef\nboot\n";
    fs::last_write_time(lock, fs::file_time_type::clock::now() + std::chrono::hours(3));
    kit::ScriptedDialogs dialogs;
    dialogs.yes_no_answers = {false};
    SingleInstance instance(STATE_DIR(), dialogs);
    EXPECT_EQ(instance.acquire(), SingleInstance::Start::Quit);
    EXPECT_EQ(dialogs.count(Kind::YesNo, SingleInstance::LOCKED_TITLE), 1);
}

}  // namespace start_safety
