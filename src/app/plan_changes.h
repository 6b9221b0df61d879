#pragma once
// The one way a change of the plan goes: the controllers change the state, then commit it here. A
// commit saves the file and, for a change the user made, adds a step to the undo history, named as
// the status line says it ("Vorrat Nudeln 5 kg → 3 kg"). Undo and redo bring the plan back to the
// step's other side and save that, too. Whatever another program did to the file ends the history:
// undoing then would write over its data.

#include "model/plan_snapshot.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>

namespace proviantor {

class PlanState;
class StateFileController;

class PlanChanges : public QObject {
    Q_OBJECT
public:
    // Steps beyond these go, the oldest first.
    static constexpr int HISTORY_STEPS = 100;

    PlanChanges(PlanState& state, StateFileController& files, QObject* parent);

    // Where the user was when a step was made (a page's number), given back with `restored`.
    void set_place_source(std::function<int()> place) { place_ = std::move(place); }

    // Saves what the caller changed in the state as one step named `what`. False when the change
    // gave way to another program's change of the file, which the views show now: the caller then
    // updates nothing for it. A change that cannot be written stays in the window as before.
    bool commit(const QString& what);
    // Saves a change that is no step of its own: what the program notes by itself, and the view
    // settings (appearance, font size, scroll speed). Undo leaves it as it is.
    bool commit_quietly();
    // Whether the last commit reached the file.
    bool last_written() const { return last_written_; }

    void undo();
    void redo();
    const QUndoStack& history() const { return history_; }
    // The bytes the history holds beyond the plan of now.
    std::size_t history_bytes() const;

    static inline const QString UNDONE = QStringLiteral("Rückgängig: ");
    static inline const QString REDONE = QStringLiteral("Wiederhergestellt: ");
    static inline const QString NOTHING_TO_UNDO = QStringLiteral("Nichts rückgängig zu machen");
    static inline const QString NOTHING_TO_REDO = QStringLiteral("Nichts wiederherzustellen");
    static inline const QString HISTORY_ENDED_OUTSIDE =
        QStringLiteral("Von außen geändert – neu geladen, Rückgängig nicht mehr möglich");
    static inline const QString NO_HISTORY_READ_ONLY = QStringLiteral("Nur lesen – nichts rückgängig zu machen");

signals:
    // Undo or redo replaced the plan: everything shown follows; `place` is where the step was made.
    void restored(int place);
    // What the status line says of an undo, a redo or the end of the history.
    void told(const QString& text);

private:
    class Step;
    // Brings the plan from `from` to `to` and saves it.
    void apply(const PlanSnapshot& from, const PlanSnapshot& to);
    void step_back_or_forth(bool forth);
    // The file was read anew: what the history knew is gone, and the status line says so.
    void start_over();
    void end_history();

    PlanState& state_;
    StateFileController& files_;
    QUndoStack history_;
    PlanSnapshot committed_;  // the plan as last saved or read
    std::function<int()> place_ = [] { return 0; };
    bool last_written_ = true;
    bool stepping_ = false;       // while a step is undone or redone
    bool ended_outside_ = false;  // the file was read anew during that step
};

}  // namespace proviantor
