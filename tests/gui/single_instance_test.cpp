// One program per data folder, tried with the real program file in a temporary home: a second
// start brings the first window to the front and ends; a lock left by a killed program, by one on
// another machine or cut short by a power loss is taken over at once; where that cannot be judged
// the user decides; without the lock nothing is written.

#include "app/single_instance.h"
#include "app_fixture.h"
#include "kit/entry.h"
#include "kit/label.h"
#include "model/json_text.h"
#include "views/shopping_tab.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>
#include <unistd.h>

using namespace proviantor;
using test_support::mode_of;
namespace fs = std::filesystem;

namespace {

constexpr int START_MS = 15000;

QProcess* start_program(const fs::path& home, QObject* parent) {
    auto* process = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(PROVIANTOR_PROGRAM), {});
    return process;
}

using Kind = kit::ScriptedDialogs::Kind;

fs::path lock_path() { return STATE_DIR() / SingleInstance::LOCK_FILE_NAME.toStdString(); }

// The process id that the lock file names, or 0.
qint64 lock_holder() {
    QFile lock(QString::fromStdString(lock_path().string()));
    if (!lock.open(QIODevice::ReadOnly)) return 0;
    return lock.readLine().trimmed().toLongLong();
}

// A lock of that content, written that long ago.
void plant_lock(const std::string& content, std::chrono::hours age) {
    fs::create_directories(STATE_DIR());
    std::ofstream(lock_path(), std::ios::binary) << content;
    fs::last_write_time(lock_path(), fs::file_time_type::clock::now() - age);
}

// A lock as QLockFile writes it, of a program on another machine.
std::string foreign_lock() { return "4242\nproviantor\nelsewhere\n0123456789abcdef0123456789abcdef\nboot\n"; }

TEST(SingleInstance, ASecondStartRaisesTheFirstWindowAndEndsWithSuccess) {
    test_support::TempHome home;
    QObject owner;
    // Someone listens under the name in the shared temporary folder that earlier versions used.
    QLocalServer planted;
    planted.setSocketOptions(QLocalServer::WorldAccessOption);
    ASSERT_TRUE(planted.listen(SingleInstance::former_server_name(STATE_DIR())));
    int heard = 0;
    QObject::connect(&planted, &QLocalServer::newConnection, [&] { ++heard; });
    kit::ScriptedDialogs dialogs;
    SingleInstance first(STATE_DIR(), dialogs);
    ASSERT_EQ(first.acquire(), SingleInstance::Start::Run);
    ASSERT_TRUE(first.holds_lock());
    EXPECT_EQ(mode_of(lock_path()), 0600u) << "it names this machine and its boot";
    // The channel lives in a folder of this user's own, and only this user may use it.
    const QString channel = SingleInstance::server_name(STATE_DIR());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    EXPECT_TRUE(channel.startsWith(QString::fromStdString(fs::canonical(STATE_DIR()).string()) + "/") ||
                (!runtime.isEmpty() && channel.startsWith(runtime + "/")))
        << channel.toStdString();
    EXPECT_EQ(mode_of(channel.toStdString()) & 077, 0u);
    QMainWindow window;
    QObject::connect(&first, &SingleInstance::activation_requested, &window, [&window] { bring_to_front(&window); });
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());

    QProcess* second = start_program(home.path(), &owner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->state() == QProcess::NotRunning; }, START_MS));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isMinimized() && window.isVisible(); }, 5000));
    EXPECT_FALSE(fs::exists(STATE_FILE())) << "the second start wrote nothing";
    EXPECT_EQ(heard, 0) << "the planted socket heard nothing";
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(SingleInstance, TwoRealStartsLeaveOneProgramAndAKilledOnesLockIsTakenOver) {
    test_support::TempHome home;
    QObject owner;
    QProcess* first = start_program(home.path(), &owner);
    ASSERT_TRUE(first->waitForStarted(START_MS));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lock_holder() == first->processId(); }, START_MS));

    QProcess* second = start_program(home.path(), &owner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->state() == QProcess::NotRunning; }, START_MS));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    // Killed: its lock file stays behind, naming a process that is gone, and so may the
    // temporary file of a save it was making.
    const qint64 killed = first->processId();
    first->kill();
    ASSERT_TRUE(first->waitForFinished(START_MS));
    ASSERT_EQ(lock_holder(), killed);
    const fs::path cut_off = STATE_DIR() / "data.json.tmp-Ab12Cd";
    std::ofstream(cut_off) << "{\"weeks\": ";
    const fs::path cut_off_pdf = STATE_DIR() / "Einkaufsliste_2025-03-07_0914.pdf.tmp-Xy34Zw";
    std::ofstream(cut_off_pdf) << "%PDF-1.";
    ASSERT_TRUE(QFileInfo::exists(SingleInstance::server_name(STATE_DIR()))) << "the killed one's socket stays";

    QProcess* third = start_program(home.path(), &owner);
    ASSERT_TRUE(third->waitForStarted(START_MS));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lock_holder() == third->processId(); }, START_MS));
    EXPECT_EQ(third->state(), QProcess::Running);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fs::exists(cut_off); }, START_MS));
    EXPECT_FALSE(fs::exists(cut_off_pdf));
    // The third listens in the place of the stale socket: a fourth start reaches it and ends.
    QProcess* fourth = start_program(home.path(), &owner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fourth->state() == QProcess::NotRunning; }, START_MS));
    EXPECT_EQ(fourth->exitCode(), 0);
    EXPECT_EQ(third->state(), QProcess::Running);
    third->kill();
    third->waitForFinished(START_MS);
}

// Locks whose program cannot be running any more locked the user out for good: every start ended
// after five seconds without a word. They are taken over at once, without a question.
TEST(SingleInstance, LocksLeftBehindAreTakenOverAtOnce) {
    const struct {
        const char* name;
        std::string content;
    } locks[] = {
        {"empty, after a power loss", ""},
        {"garbage", std::string("\0\xff\x01 not a lock", 15)},
        {"cut short", "4242\nprovi"},
        {"of a program on another machine", foreign_lock()},
    };
    for (const auto& [name, content] : locks) {
        SCOPED_TRACE(name);
        test_support::TempHome home;
        plant_lock(content, std::chrono::hours(72));
        kit::ScriptedDialogs dialogs;
        SingleInstance instance(STATE_DIR(), dialogs);
        EXPECT_EQ(instance.acquire(), SingleInstance::Start::Run);
        EXPECT_TRUE(instance.holds_lock());
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_EQ(lock_holder(), QCoreApplication::applicationPid());
        EXPECT_EQ(mode_of(lock_path()), 0600u);
    }

    // The real program, too: it starts and holds the lock.
    test_support::TempHome home;
    QObject owner;
    plant_lock("", std::chrono::hours(72));
    QProcess* program = start_program(home.path(), &owner);
    ASSERT_TRUE(program->waitForStarted(START_MS));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lock_holder() == program->processId(); }, START_MS));
    program->kill();
    program->waitForFinished(START_MS);
}

// A program on another machine that shares the home may still be running: the user decides, told why.
TEST(SingleInstance, ARecentLockOfAnotherMachineIsTheUsersChoice) {
    test_support::TempHome home;
    plant_lock(foreign_lock(), std::chrono::hours(0));
    kit::ScriptedDialogs dialogs;
    SingleInstance declined(STATE_DIR(), dialogs);
    dialogs.yes_no_answers = {false};
    EXPECT_EQ(declined.acquire(), SingleInstance::Start::Quit);
    ASSERT_EQ(dialogs.count(Kind::YesNo, SingleInstance::LOCKED_TITLE), 1);
    const QString question = dialogs.shown.back().text;
    EXPECT_TRUE(question.startsWith("Der Proviantor startet nicht: Ein Proviantor auf dem Rechner „elsewhere“ hält "
                                    "den Datenordner „" +
                                    QString::fromStdString(STATE_DIR().string()) + "“ seit "))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith(" gesperrt. Läuft er dort nicht mehr (etwa nach einem Absturz), kannst du trotzdem "
                                  "starten.\nTrotzdem starten?"))
        << question.toStdString();
    EXPECT_EQ(test_support::read_text(lock_path()), foreign_lock()) << "declined: the lock stays";

    SingleInstance accepted(STATE_DIR(), dialogs);
    dialogs.yes_no_answers = {true};
    EXPECT_EQ(accepted.acquire(), SingleInstance::Start::Run);
    EXPECT_TRUE(accepted.holds_lock());
    EXPECT_EQ(lock_holder(), QCoreApplication::applicationPid());
}

// Without the lock two copies could both write. A program that cannot take it writes nothing,
// says so, and writes again once it has the lock. Here the lock's place is taken by a folder that
// cannot be removed (as a full disk or a data folder without write access keep the lock from
// being written), and the data file is a link to a folder that can be written.
using ReadOnlyTest = test_support::AppTest;

TEST_F(ReadOnlyTest, WithoutTheLockNothingIsWrittenUntilItCanBeTaken) {
    const fs::path synced = home.path() / "Sync" / "plan.json";
    PlanState plan = default_state();
    plan.set_weeks(7);
    test_support::write_file(synced, to_json_text(plan.json()));
    fs::create_directories(STATE_DIR());
    fs::create_symlink(synced, STATE_FILE());
    fs::create_directories(lock_path());
    fs::last_write_time(lock_path(), fs::file_time_type::clock::now() - std::chrono::hours(72));

    SingleInstance instance(STATE_DIR(), dialogs);
    ASSERT_EQ(instance.acquire(), SingleInstance::Start::Run);
    EXPECT_FALSE(instance.holds_lock());
    start(&instance);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.count(Kind::Warning, StateFileController::READ_ONLY_TITLE) == 1; }));
    EXPECT_EQ(dialogs.shown.back().text,
              "Der Proviantor hat den Datenordner nicht für sich allein und speichert darum nichts, bis er ihn sperren "
              "kann – so überschreiben nicht zwei Programme gegenseitig ihre Daten. Was du änderst, bleibt bis dahin "
              "nur in diesem Fenster.\nDie Sperrdatei „" +
                  QString::fromStdString(lock_path().string()) +
                  "“ ist keine gewöhnliche Datei, sondern ein Ordner, ein Verweis, eine Pipe oder ein Gerät. Entferne "
                  "sie und starte den Proviantor neu.");
    EXPECT_EQ(app->save_status_lbl->text(), StateFileController::READ_ONLY_STATUS);
    EXPECT_EQ(app->state().weeks(), 7) << "reading works";

    app->lists().set_weeks(QStringLiteral("3"));
    EXPECT_EQ(app->state().weeks(), 3);
    EXPECT_EQ(test_support::read_text(synced), to_json_text(plan.json())) << "nothing written";
    EXPECT_EQ(dialogs.count(Kind::Warning, StateFileController::READ_ONLY_TITLE), 1) << "said once";
    app->files().manual_save();
    EXPECT_EQ(dialogs.count(Kind::Warning, StateFileController::READ_ONLY_TITLE), 2) << "and again when asked to save";

    // A reset works in the window all the same; only nothing is written.
    dialogs.yes_no_answers = {true};
    app->settings().reset_to_default();
    EXPECT_EQ(app->shopping_tab->weeks_entry->text(), "4") << "the window shows the state it holds";
    EXPECT_EQ(dialogs.count(Kind::Information, "Zurückgesetzt"), 0);
    EXPECT_EQ(test_support::read_text(synced), to_json_text(plan.json()));

    // Closing would lose the changes: the user is asked first.
    dialogs.yes_no_answers = {false};
    root->close();
    EXPECT_EQ(dialogs.count(Kind::YesNo, "Trotzdem beenden?"), 1);
    EXPECT_TRUE(root->isVisible());

    fs::remove(lock_path());
    app->lists().set_weeks(QStringLiteral("5"));
    EXPECT_TRUE(instance.holds_lock());
    plan.set_weeks(5);
    EXPECT_EQ(test_support::read_text(synced), to_json_text(plan.json()));
    EXPECT_EQ(app->save_status_lbl->text(), "");
    EXPECT_FALSE(app->files().read_only());
    root->close();  // while the lock lives
    root.reset();
}

// The channel's folder: $XDG_RUNTIME_DIR when it is this user's alone, else the data folder when
// nobody else may write there, else none.
TEST(SingleInstance, TheSocketLivesInAFolderOfTheUsersOwn) {
    test_support::TempHome home;
    fs::create_directories(STATE_DIR());
    fs::permissions(STATE_DIR(), fs::perms::owner_all);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const QString in_data_folder = QString::fromStdString(fs::canonical(STATE_DIR()).string()) + "/proviantor.socket";
    const fs::path runtime = home.path() / "run";
    fs::create_directories(runtime);
    const struct {
        const char* name;
        fs::perms runtime_mode;
        fs::perms data_mode;
        bool use_runtime;
        QString expected;  // when not in the runtime folder
    } cases[] = {
        {"a private runtime folder", fs::perms::owner_all, fs::perms::owner_all, true, {}},
        {"a runtime folder others may enter", fs::perms::owner_all | fs::perms::others_exec, fs::perms::owner_all,
         false, in_data_folder},
        {"a runtime folder everyone may write to", fs::perms::all, fs::perms::owner_all, false, in_data_folder},
        {"and a data folder others may write to", fs::perms::all, fs::perms::owner_all | fs::perms::group_all, false,
         QString()},
    };
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::permissions(runtime, c.runtime_mode);
        fs::permissions(STATE_DIR(), c.data_mode);
        const QString name = SingleInstance::server_name(STATE_DIR());
        if (c.use_runtime)
            EXPECT_TRUE(name.startsWith(QString::fromStdString(runtime.string()) + "/proviantor-")) << name.toStdString();
        else
            EXPECT_EQ(name, c.expected);
    }
    qunsetenv("XDG_RUNTIME_DIR");
    fs::permissions(STATE_DIR(), fs::perms::owner_all);
    EXPECT_EQ(SingleInstance::server_name(STATE_DIR()), in_data_folder);
    if (::geteuid() == 0) {  // only root can give a folder away
        ASSERT_EQ(::chown(STATE_DIR().c_str(), 65534, 65534), 0);
        EXPECT_EQ(SingleInstance::server_name(STATE_DIR()), QString()) << "another user's folder";
    }
    if (saved.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(SingleInstance, TheSocketNameFollowsTheFolderNotItsSpelling) {
    test_support::TempHome home;
    fs::create_directories(home.path() / "a");
    EXPECT_EQ(SingleInstance::server_name(home.path() / "a"), SingleInstance::server_name(home.path() / "a" / ".." / "a"));
    EXPECT_NE(SingleInstance::server_name(home.path() / "a"), SingleInstance::server_name(home.path()));
}

}  // namespace
