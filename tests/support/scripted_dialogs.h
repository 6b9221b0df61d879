#pragma once
// Dialogs for tests: records every box and file dialog that the program would show and answers
// with queued answers (no when no yes/no answer is queued, cancel when no path is queued).

#include "kit/dialogs.h"

#include <deque>
#include <functional>
#include <vector>

namespace proviantor::kit {

class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { YesNo, Information, Warning, Error, SaveAs, Open };
    struct Shown {
        Kind kind;
        QString title;
        QString text;  // the message; for file dialogs the suggested name
        FileType type;
        QString default_extension;
        DefaultAnswer default_answer = DefaultAnswer::Yes;  // of a question
    };

    std::vector<Shown> shown;
    std::deque<bool> yes_no_answers;
    std::deque<QString> path_answers;  // an empty text answers "cancelled"
    // Runs while each message box is "open", as a real box's event loop would run what happens
    // meanwhile (for instance the focused field losing the focus to the box).
    std::function<void()> while_shown;

    // How many boxes of that kind with that title were shown.
    int count(Kind kind, const QString& title) const;

    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text, DefaultAnswer default_answer) override;
    void information(QWidget* parent, const QString& title, const QString& text) override;
    void warning(QWidget* parent, const QString& title, const QString& text) override;
    void error(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> save_as_path(QWidget* parent, const QString& title, const QString& suggested_name,
                                        const FileType& type, const QString& default_extension) override;
    std::optional<QString> open_path(QWidget* parent, const QString& title, const FileType& type) override;

private:
    std::optional<QString> next_path();
    void show(Kind kind, const QString& title, const QString& text);
};

}  // namespace proviantor::kit
