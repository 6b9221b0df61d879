// One program per data folder, tried with the real program file in a temporary home: a second
// start brings the first window to the front and ends; a lock left by a killed program is taken
// over at once.

#include "single_instance.h"
#include "state_file.h"
#include "temp_home.h"

#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

using namespace proviantor;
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

// The process id that the lock file names, or 0.
qint64 lock_holder() {
    QFile lock(QString::fromStdString((STATE_DIR() / SingleInstance::LOCK_FILE_NAME.toStdString()).string()));
    if (!lock.open(QIODevice::ReadOnly)) return 0;
    return lock.readLine().trimmed().toLongLong();
}

TEST(SingleInstance, ASecondStartRaisesTheFirstWindowAndEndsWithSuccess) {
    test_support::TempHome home;
    QObject owner;
    SingleInstance first(STATE_DIR());
    ASSERT_TRUE(first.acquire());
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

    QProcess* third = start_program(home.path(), &owner);
    ASSERT_TRUE(third->waitForStarted(START_MS));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lock_holder() == third->processId(); }, START_MS));
    EXPECT_EQ(third->state(), QProcess::Running);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fs::exists(cut_off); }, START_MS));
    third->kill();
    third->waitForFinished(START_MS);
}

TEST(SingleInstance, TheSocketNameFollowsTheFolderNotItsSpelling) {
    test_support::TempHome home;
    fs::create_directories(home.path() / "a");
    EXPECT_EQ(SingleInstance::server_name(home.path() / "a"), SingleInstance::server_name(home.path() / "a" / ".." / "a"));
    EXPECT_NE(SingleInstance::server_name(home.path() / "a"), SingleInstance::server_name(home.path()));
}

}  // namespace
