/*
 * A test double for the program's dialogs that records each message box and file dialog in `shown`
 * and answers from queues the test fills beforehand. Message boxes run the optional `while_shown`
 * hook after being recorded. Questions take the front of `yes_no_answers`, and file dialogs take
 * the front of `path_answers`, so answers are used in the order the dialogs appear.
 */
#include "support/scripted_dialogs.h"

#include <algorithm>

namespace proviantor::kit {

// Pops one queued path. An empty queue and an empty queued text both give nullopt, which a caller
// reads as a cancelled dialog.
std::optional<QString> ScriptedDialogs::next_path() {
    if (path_answers.empty()) return std::nullopt;
    const QString answer = path_answers.front();
    path_answers.pop_front();
    if (answer.isEmpty()) return std::nullopt;
    return answer;
}

int ScriptedDialogs::count(Kind kind, const QString& title) const {
    return static_cast<int>(
        std::count_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.kind == kind && s.title == title; }));
}

void ScriptedDialogs::show(Kind kind, const QString& title, const QString& text) {
    shown.push_back({kind, title, text, {}, {}});
    // Runs after the box is recorded, so the hook can already see this box in `shown`.
    if (while_shown) while_shown();
}

bool ScriptedDialogs::ask_yes_no(QWidget*, const QString& title, const QString& text, DefaultAnswer default_answer) {
    shown.push_back({Kind::YesNo, title, text, {}, {}, default_answer});
    if (while_shown) while_shown();
    // With no queued answer every question is answered no, and the answer queue is left empty.
    if (yes_no_answers.empty()) return false;
    const bool answer = yes_no_answers.front();
    yes_no_answers.pop_front();
    return answer;
}

void ScriptedDialogs::information(QWidget*, const QString& title, const QString& text) {
    show(Kind::Information, title, text);
}

void ScriptedDialogs::warning(QWidget*, const QString& title, const QString& text) {
    show(Kind::Warning, title, text);
}

void ScriptedDialogs::error(QWidget*, const QString& title, const QString& text) {
    show(Kind::Error, title, text);
}

std::optional<QString> ScriptedDialogs::save_as_path(QWidget*, const QString& title, const QString& suggested_name,
                                                     const FileType& type, const QString& default_extension) {
    shown.push_back({Kind::SaveAs, title, suggested_name, type, default_extension});
    return next_path();
}

std::optional<QString> ScriptedDialogs::open_path(QWidget*, const QString& title, const FileType& type) {
    shown.push_back({Kind::Open, title, {}, type, {}});
    return next_path();
}

}  // namespace proviantor::kit
