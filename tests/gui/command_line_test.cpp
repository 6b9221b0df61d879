// The command line: how the arguments are read, and the real program file answering --help and
// --version without a display and without touching the data folder, refusing what it does not
// know with exit code 2, and still handing Qt's own options to Qt.

#include "app/command_line.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// A namespace of its own: the GUI tests are compiled in batches.
namespace proviantor::command_line_test {

using AnswerKind = CommandLineAnswer::Kind;

const QString VERSION_LINE = QStringLiteral("Proviantor " PROVIANTOR_VERSION "\n");

struct ReadCase {
    QStringList arguments;  // after the program file
    AnswerKind kind;
    QString first_line;  // of the answer's text; empty for Run
};

// Test names show the arguments.
void PrintTo(const ReadCase& given, std::ostream* out) {
    *out << (given.arguments.isEmpty() ? std::string("no_arguments") : given.arguments.join(' ').toStdString());
}

class ReadCommandLine : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadCommandLine, AnswersAsAUserExpects) {
    const ReadCase& given = GetParam();
    const CommandLineAnswer answer = read_command_line(QStringList{QStringLiteral("/usr/bin/proviantor")} + given.arguments);
    EXPECT_EQ(answer.kind, given.kind) << given.arguments.join(' ').toStdString();
    EXPECT_EQ(answer.text.section(QLatin1Char('\n'), 0, 0), given.first_line) << answer.text.toStdString();
    if (given.kind == AnswerKind::Refused) {
        EXPECT_TRUE(answer.text.contains(QStringLiteral("\nAufruf: proviantor [OPTION]\n"))) << "the usage follows the problem";
    }
}

const QString USAGE_LINE = QStringLiteral("Aufruf: proviantor [OPTION]");

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCommandLine,
    ::testing::Values(
        ReadCase{{}, AnswerKind::Run, {}},
        ReadCase{{"--help"}, AnswerKind::Help, USAGE_LINE},
        ReadCase{{"-h"}, AnswerKind::Help, USAGE_LINE},
        ReadCase{{"--version"}, AnswerKind::Version, VERSION_LINE.trimmed()},
        ReadCase{{"-v"}, AnswerKind::Version, VERSION_LINE.trimmed()},
        // Qt's own options, with their values, pass; and do not hide ours.
        ReadCase{{"-platform", "offscreen", "-style", "fusion", "-reverse"}, AnswerKind::Run, {}},
        ReadCase{{"--platform", "offscreen", "-style=fusion", "-qwindowtitle", "Vorrat"}, AnswerKind::Run, {}},
        ReadCase{{"-platform", "offscreen", "--version"}, AnswerKind::Version, VERSION_LINE.trimmed()},
        // An option's value is not an option of its own.
        ReadCase{{"-qwindowtitle", "--help"}, AnswerKind::Run, {}},
        ReadCase{{"-x"}, AnswerKind::Refused, "proviantor: Unbekannte Option „-x“."},
        ReadCase{{"--verbose=2"}, AnswerKind::Refused, "proviantor: Unbekannte Option „--verbose“."},
        ReadCase{{"-hv"}, AnswerKind::Refused, "proviantor: Unbekannte Option „-hv“."},
        ReadCase{{"--help", "--bogus"}, AnswerKind::Refused, "proviantor: Unbekannte Option „--bogus“."},
        ReadCase{{"--version=2"}, AnswerKind::Refused, "proviantor: „--version“ nimmt keinen Wert an."},
        ReadCase{{"-style"}, AnswerKind::Refused, "proviantor: Nach „-style“ fehlt ein Wert."},
        // Qt would quietly ignore a platform given after "=", and start on the default one.
        ReadCase{{"-platform=offscreen"}, AnswerKind::Refused,
                 "proviantor: Qt liest „-platform=offscreen“ nicht; der Wert gehört als eigenes Argument dahinter "
                 "(-platform offscreen)."},
        ReadCase{{"-qwindowtitle", "-platform=x"}, AnswerKind::Run, {}},
        // The program opens no files: a stray word is a mistake, not something to ignore.
        ReadCase{{"vorrat.json"}, AnswerKind::Refused, "proviantor: Unerwartetes Argument „vorrat.json“."},
        ReadCase{{"--", "-h"}, AnswerKind::Refused, "proviantor: Unerwartetes Argument „-h“."}));

// The real program file in a temporary home, with neither an X server, Wayland nor a Qt
// platform in its environment.
class ProgramWithoutDisplay : public ::testing::Test {
protected:
    QTemporaryDir home;

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), home.path());
        return environment;
    }

    bool data_folder_exists() const { return QDir(home.path()).exists(QStringLiteral(".proviantor")); }
};

struct RunCase {
    QStringList arguments;
    int exit_code;
    QString out_begins;  // standard output begins so
    QString err_begins;  // standard error begins so
};

void PrintTo(const RunCase& given, std::ostream* out) { *out << given.arguments.join(' ').toStdString(); }

class RunProgram : public ProgramWithoutDisplay, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunProgram, AnswersAndEndsWithoutADisplayOrTheDataFolder) {
    const RunCase& given = GetParam();
    ASSERT_TRUE(home.isValid());
    QProcess program;
    program.setProcessEnvironment(environment());
    program.start(QStringLiteral(PROVIANTOR_PROGRAM), given.arguments);
    ASSERT_TRUE(program.waitForFinished(15000)) << "it opened its window instead of answering";
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(program.exitCode(), given.exit_code) << err.toStdString();
    EXPECT_TRUE(given.out_begins.isEmpty() ? out.isEmpty() : out.startsWith(given.out_begins)) << out.toStdString();
    EXPECT_TRUE(given.err_begins.isEmpty() ? err.isEmpty() : err.startsWith(given.err_begins)) << err.toStdString();
    EXPECT_FALSE(data_folder_exists());
}

const QString USAGE = QStringLiteral(
    "Aufruf: proviantor [OPTION]\n"
    "\n"
    "Plant den Notvorrat eines Haushalts an Lebensmitteln und Trinkwasser.\n");

INSTANTIATE_TEST_SUITE_P(
    Cases, RunProgram,
    ::testing::Values(RunCase{{"--help"}, 0, USAGE, {}}, RunCase{{"-h"}, 0, USAGE, {}},
                      RunCase{{"--version"}, 0, VERSION_LINE, {}}, RunCase{{"-v"}, 0, VERSION_LINE, {}},
                      RunCase{{"--bogus"}, 2, {}, "proviantor: Unbekannte Option „--bogus“.\n" + USAGE},
                      RunCase{{"-platform", "offscreen", "extra"}, 2, {}, "proviantor: Unerwartetes Argument „extra“.\n" + USAGE}));

TEST_F(ProgramWithoutDisplay, AVersionThatCannotBeWrittenIsNoSuccess) {
    QProcess program;
    program.setProcessEnvironment(environment());
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(QStringLiteral(PROVIANTOR_PROGRAM), {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitCode(), 1);
}

// -platform reaches Qt: without it the program could not start here at all, having no display.
TEST_F(ProgramWithoutDisplay, QtsOwnOptionsStillReachQt) {
    QProcess program;
    program.setProcessEnvironment(environment());
    program.start(QStringLiteral(PROVIANTOR_PROGRAM),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"), QStringLiteral("fusion")});
    ASSERT_TRUE(program.waitForStarted(15000));
    // Its start leaves the marker of the desktop shortcut offer in the data folder.
    const bool started = QTest::qWaitFor(
        [&] {
            return program.state() != QProcess::Running ||
                   QFile::exists(QDir(home.path()).filePath(QStringLiteral(".proviantor/.shortcut_asked")));
        },
        15000);
    const bool still_running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(5000);
    EXPECT_TRUE(started && still_running) << program.readAllStandardError().toStdString();
}

}  // namespace proviantor::command_line_test
