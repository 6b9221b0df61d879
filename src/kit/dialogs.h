#pragma once
// The one way the program shows message boxes and file dialogs, so that tests can script the
// user's answers. QtDialogs is the real one; the tests' ScriptedDialogs
// (tests/support) records the boxes and answers them from a script.

#include <QString>

#include <optional>

class QWidget;

namespace proviantor::kit {

// Which answer of a question Return gives (its default button). A question whose "Ja" deletes or
// replaces data defaults to "Nein"; Escape always answers "Nein".
enum class DefaultAnswer { Yes, No };

struct FileType {
    QString label;    // "JSON-Datei"
    QString pattern;  // "*.json"
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text, DefaultAnswer default_answer) = 0;
    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& title, const QString& text) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> save_as_path(QWidget* parent, const QString& title, const QString& suggested_name,
                                                const FileType& type, const QString& default_extension) = 0;
    virtual std::optional<QString> open_path(QWidget* parent, const QString& title, const FileType& type) = 0;
};

// Qt's message boxes and file dialogs with German button texts, in the kit's appearance and font
// (they follow the font scale); file dialogs start in the home folder.
class QtDialogs : public Dialogs {
public:
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text, DefaultAnswer default_answer) override;
    void information(QWidget* parent, const QString& title, const QString& text) override;
    void warning(QWidget* parent, const QString& title, const QString& text) override;
    void error(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> save_as_path(QWidget* parent, const QString& title, const QString& suggested_name,
                                        const FileType& type, const QString& default_extension) override;
    std::optional<QString> open_path(QWidget* parent, const QString& title, const FileType& type) override;
};

}  // namespace proviantor::kit
