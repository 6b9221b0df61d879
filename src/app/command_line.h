// The program's own command line: --help and --version are answered before any window (and
// without a display), anything else the program does not know is refused. Qt's own options
// (-platform, -style, ...) are accepted here and left in argv for QApplication, which takes them.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace proviantor {

struct CommandLineAnswer {
    enum class Kind {
        Run,      // open the window
        Help,     // print the usage text on standard output, end with 0
        Version,  // print "Proviantor <version>" on standard output, end with 0
        Refused,  // print what is wrong and the usage on standard error, end with 2
    };
    Kind kind = Kind::Run;
    QString text;  // what to print; empty for Run
};

// Exit code of a refused command line, as usual for a wrong call.
inline constexpr int COMMAND_LINE_REFUSED = 2;

// Reads the arguments; the first one is the program file as started.
CommandLineAnswer read_command_line(const QStringList& arguments);

// Reads argv (before a QApplication exists) and prints the answer. Returns the exit code when
// the program ends here, nothing when it goes on to open its window. argv stays as it was.
std::optional<int> answer_command_line(int argc, char* argv[]);

}  // namespace proviantor
