/*
 * Turns the reasons a plan file or the data folder cannot be used into the sentences the user
 * reads. read_problem_text picks one sentence per StateProblem kind, taking the line and column or
 * the system's own error text from the problem where that kind carries them. folder_problem_text
 * names the folder, gives the command that mends it, and adds a closing note: the program shows
 * the starting state until it is restarted.
 */
#include "app/read_problem_text.h"

#include "app/path_qstring.h"

namespace proviantor {

QString read_problem_text(const StateProblem& problem) {
    using Kind = StateProblem::Kind;
    switch (problem.kind) {
    case Kind::Missing:
        return QStringLiteral("Die Datei gibt es nicht.");
    case Kind::NotRegular:
        return QStringLiteral("Das ist keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein Ordner.");
    case Kind::TooLarge:
        // Shifting by 20 divides by 2^20 and rounds down, so the bound is shown in whole
        // mebibytes: 5,242,880 bytes would read as 5.
        return QStringLiteral("Die Datei ist größer als %1 MB; so groß ist kein Plan.").arg(MAX_READ_BYTES >> 20);
    case Kind::SystemError:
        // Kind::SystemError carries no fixed sentence; the stored text is shown as it is, read as
        // UTF-8.
        return QString::fromUtf8(problem.system_error.c_str());
    case Kind::Syntax: {
        const JsonSyntaxError& where = problem.syntax;
        // A too-deep file is reported without a position, and this check comes before bad_utf8 is
        // looked at.
        if (where.too_deep) return QStringLiteral("Die Datei ist zu tief verschachtelt.");
        const QString what =
            where.bad_utf8 ? QStringLiteral("Kein gültiger UTF-8-Text") : QStringLiteral("Kein gültiges JSON");
        return what + QStringLiteral(" in Zeile %1, Spalte %2.").arg(where.line).arg(where.column);
    }
    case Kind::NotAnObject:
        return QStringLiteral("Die Datei enthält kein JSON-Objekt, wie es der Export schreibt.");
    case Kind::HouseholdNotObject:
        return QStringLiteral("Der Eintrag „household“ ist kein JSON-Objekt.");
    case Kind::None:
        break;
    }
    // Kind::None, and any kind the switch does not list, give an empty string.
    return {};
}

QString folder_problem_text(FolderProblem problem, const std::filesystem::path& folder) {
    const QString path = path_qstring(folder);
    QString what;
    switch (problem) {
    case FolderProblem::OtherOwner:
        // The path goes in twice: quoted in the sentence (%1), and bare inside the command (%2) so
        // it can be copied into a shell.
        what = QStringLiteral("Der Datenordner %1 gehört einem anderen Benutzer. Ist er wirklich deiner, gib ihn dir "
                              "mit „sudo chown -R $USER %2“ zurück; sonst entferne ihn.")
                   .arg(quoted(path), path);
        break;
    case FolderProblem::WritableByOthers:
        what = QStringLiteral("In den Datenordner %1 dürfen auch andere Benutzer schreiben. Nimm ihnen das Recht mit "
                              "„chmod go-w %2“.")
                   .arg(quoted(path), path);
        break;
    case FolderProblem::None:
        // No problem gives an empty string, without the closing sentence below.
        return {};
    }
    // Both folder problems end with this sentence.
    return what + QStringLiteral(" Bis dahin liest und schreibt der Proviantor darin nichts, damit ihm niemand fremde "
                                 "Dateien unterschieben kann; er zeigt den Ausgangszustand. Starte ihn danach neu.");
}

}  // namespace proviantor
