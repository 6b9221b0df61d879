#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace proviantor {

namespace {

// The options that QGuiApplication, QApplication and the X11 platform plugin take out of argv
// themselves, with a value and without one. They are known here only so that they are not
// refused; their work stays with Qt.
const QStringList& qt_options_taking_a_value() {
    static const QStringList names = {
        QStringLiteral("platform"),    QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),      QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("style"),             QStringLiteral("stylesheet"),
        QStringLiteral("session"),     QStringLiteral("qmljsdebugger"),      QStringLiteral("display"),
        QStringLiteral("geometry"),    QStringLiteral("title"),              QStringLiteral("icon"),
        QStringLiteral("name"),        QStringLiteral("visual"),
    };
    return names;
}

const QStringList& qt_options_alone() {
    static const QStringList names = {
        QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("testability"),
        QStringLiteral("sync"),    QStringLiteral("nograb"),      QStringLiteral("dograb"),
    };
    return names;
}

QString program_name_of(const QStringList& arguments) {
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    return name.isEmpty() ? QStringLiteral("proviantor") : name;
}

QString usage_text(const QString& program) {
    return QStringLiteral(
               "Aufruf: %1 [OPTION]\n"
               "\n"
               "Plant den Notvorrat eines Haushalts an Lebensmitteln und Trinkwasser.\n"
               "Ohne Option öffnet Proviantor sein Fenster.\n"
               "\n"
               "Optionen:\n"
               "  -h, --help     zeigt diese Hilfe und endet\n"
               "  -v, --version  zeigt die Version und endet\n"
               "\n"
               "Dazu versteht Proviantor die Optionen von Qt, etwa -platform und -style.\n")
        .arg(program);
}

// The option an argument names, without its dashes and without a value given with "=".
QString option_name_in(const QString& argument) {
    const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    return argument.mid(dashes).section(QLatin1Char('='), 0, 0);
}

// The argument as typed that names the option, up to a value given with "=".
QString typed_option(const QStringList& arguments, const QString& name) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--")) break;
        if (argument.size() > 1 && argument.startsWith(QLatin1Char('-')) && option_name_in(argument) == name)
            return argument.section(QLatin1Char('='), 0, 0);
    }
    return name;
}

// What is wrong with arguments that the parser refused, in the user's words.
QString problem_in(const QCommandLineParser& parser, const QStringList& arguments, const QStringList& taking_value) {
    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("Unbekannte Option „%1“.").arg(typed_option(arguments, parser.unknownOptionNames().first()));
    // The parser takes the next argument as an option's value, whatever it is, so only the last
    // one can lack its value.
    const QString& last = arguments.last();
    if (!last.contains(QLatin1Char('=')) && taking_value.contains(option_name_in(last)))
        return QStringLiteral("Nach „%1“ fehlt ein Wert.").arg(last);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1Char('=')) &&
            !taking_value.contains(option_name_in(argument)))
            return QStringLiteral("„%1“ nimmt keinen Wert an.").arg(argument.section(QLatin1Char('='), 0, 0));
    }
    return parser.errorText();
}

// Qt reads "-style=fusion" but not "-platform=offscreen": of its options only these take a value
// after "=", the others only as the next argument. Returns the first one given the other way,
// which Qt would quietly ignore.
QString qt_option_with_equals_sign(const QStringList& arguments) {
    static const QStringList equals_read = {QStringLiteral("style"), QStringLiteral("stylesheet"),
                                            QStringLiteral("qmljsdebugger")};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--")) break;
        if (!argument.startsWith(QLatin1Char('-'))) continue;
        const QString name = option_name_in(argument);
        if (!qt_options_taking_a_value().contains(name)) continue;
        if (!argument.contains(QLatin1Char('=')))
            ++i;  // the next argument is its value, whatever it looks like
        else if (!equals_read.contains(name))
            return argument;
    }
    return {};
}

CommandLineAnswer refusal_of(const QString& problem, const QString& program) {
    return {CommandLineAnswer::Kind::Refused, program + QStringLiteral(": ") + problem + QLatin1Char('\n') + usage_text(program)};
}

}  // namespace

CommandLineAnswer read_command_line(const QStringList& arguments) {
    const QString program = program_name_of(arguments);
    if (arguments.size() <= 1) return {};

    QCommandLineParser parser;
    // Qt's options are single words after one dash (-platform, -style), like ours written long.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("zeigt diese Hilfe und endet"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("zeigt die Version und endet"));
    parser.addOption(help);
    parser.addOption(version);
    for (const QString& name : qt_options_taking_a_value()) {
        QCommandLineOption option(name, QString(), QStringLiteral("wert"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const QString& name : qt_options_alone()) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    QStringList to_read = arguments;
#ifdef Q_OS_MACOS
    // Older macOS versions hand a program started from the Finder its process serial number.
    to_read.erase(std::remove_if(to_read.begin() + 1, to_read.end(),
                                 [](const QString& argument) { return argument.startsWith(QLatin1String("-psn_")); }),
                  to_read.end());
    if (to_read.size() <= 1) return {};
#endif
    if (!parser.parse(to_read)) return refusal_of(problem_in(parser, to_read, qt_options_taking_a_value()), program);
    if (const QString misread = qt_option_with_equals_sign(to_read); !misread.isEmpty())
        return refusal_of(QStringLiteral("Qt liest „%1“ nicht; der Wert gehört als eigenes Argument dahinter (%2 %3).")
                              .arg(misread, misread.section(QLatin1Char('='), 0, 0), misread.section(QLatin1Char('='), 1)),
                          program);
    if (parser.isSet(help)) return {CommandLineAnswer::Kind::Help, usage_text(program)};
    if (parser.isSet(version)) return {CommandLineAnswer::Kind::Version, QStringLiteral("Proviantor " PROVIANTOR_VERSION "\n")};
    // The program opens no files: a word without a dash is a mistake, not something to ignore.
    if (!parser.positionalArguments().isEmpty())
        return refusal_of(QStringLiteral("Unerwartetes Argument „%1“.").arg(parser.positionalArguments().first()), program);
    return {};
}

std::optional<int> answer_command_line(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLineAnswer answer = read_command_line(arguments);
    if (answer.kind == CommandLineAnswer::Kind::Run) return std::nullopt;

    const bool refused = answer.kind == CommandLineAnswer::Kind::Refused;
    std::FILE* stream = refused ? stderr : stdout;
    const QByteArray text = answer.text.toLocal8Bit();
    // A version or help that could not be written (a full disk, a closed pipe) is no success.
    const bool written = std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream) ==
                             static_cast<std::size_t>(text.size()) &&
                         std::fflush(stream) == 0;
    if (refused) return COMMAND_LINE_REFUSED;
    return written ? 0 : 1;
}

}  // namespace proviantor
