#include "app/plan_changes.h"

#include "app/state_file_controller.h"
#include "model/plan_state.h"

#include <QTimer>
#include <QUndoCommand>

#include <unordered_set>
#include <utility>

namespace proviantor {

// One change of the plan: its two sides, and where it was made.
class PlanChanges::Step : public QUndoCommand {
public:
    Step(PlanChanges& changes, const QString& what, PlanSnapshot before, PlanSnapshot after, int place)
        : QUndoCommand(what), changes_(changes), before_(std::move(before)), after_(std::move(after)), place_(place) {}

    void undo() override { changes_.apply(after_, before_); }
    void redo() override {
        // Pushed after the change was made and saved: the first redo has nothing to do.
        if (std::exchange(pushed_, false)) return;
        changes_.apply(before_, after_);
    }
    int place() const { return place_; }
    const PlanSnapshot& before() const { return before_; }
    const PlanSnapshot& after() const { return after_; }

private:
    PlanChanges& changes_;
    PlanSnapshot before_;
    PlanSnapshot after_;
    int place_;
    bool pushed_ = true;
};

PlanChanges::PlanChanges(PlanState& state, StateFileController& files, QObject* parent)
    : QObject(parent), state_(state), files_(files), committed_(state) {
    history_.setUndoLimit(HISTORY_STEPS);
    connect(&files_, &StateFileController::reloaded, this, [this] { start_over(); });
}

bool PlanChanges::commit(const QString& what) {
    using Saved = StateFileController::Saved;
    const Saved saved = files_.save_with_outcome(false);
    if (saved == Saved::GaveWay) return false;  // the history started over with the file read anew
    last_written_ = saved == Saved::Written;
    PlanSnapshot now(state_, &committed_);
    if (saved == Saved::NotWritten && files_.read_only()) {
        // The file is another program's or may not be written: undo would have nothing to go back
        // to.
        history_.clear();
    } else if (!(now == committed_)) {
        history_.push(new Step(*this, what, committed_, now, place_()));
    }
    committed_ = std::move(now);
    return true;
}

bool PlanChanges::commit_quietly() {
    const StateFileController::Saved saved = files_.save_with_outcome(false);
    if (saved == StateFileController::Saved::GaveWay) return false;
    last_written_ = saved == StateFileController::Saved::Written;
    committed_ = PlanSnapshot(state_, &committed_);
    return true;
}

void PlanChanges::apply(const PlanSnapshot& from, const PlanSnapshot& to) {
    // The view settings and the reminders already given stay as they are now unless the step itself
    // changed them (a reset, an import).
    static const std::vector<std::string> kept_as_now = {"fontScale", "scrollSpeed", "appearanceMode",
                                                         "bestBeforeReminded", "bestBeforeCalendar"};
    PlanSnapshot::restore(state_, from, to, kept_as_now);
    // Given way: the file was read anew, and `start_over` ends the history once the step is done.
    if (files_.save_with_outcome(false) != StateFileController::Saved::GaveWay) committed_ = PlanSnapshot(state_, &to);
}

void PlanChanges::undo() { step_back_or_forth(false); }

void PlanChanges::redo() { step_back_or_forth(true); }

void PlanChanges::step_back_or_forth(bool forth) {
    if (forth ? !history_.canRedo() : !history_.canUndo()) {
        emit told(files_.read_only() ? NO_HISTORY_READ_ONLY : forth ? NOTHING_TO_REDO : NOTHING_TO_UNDO);
        return;
    }
    const auto* step = static_cast<const Step*>(history_.command(forth ? history_.index() : history_.index() - 1));
    const QString what = step->text();
    const int place = step->place();
    ended_outside_ = false;
    stepping_ = true;
    if (forth)
        history_.redo();
    else
        history_.undo();
    stepping_ = false;
    if (ended_outside_) {
        end_history();
        return;
    }
    emit restored(place);
    emit told((forth ? REDONE : UNDONE) + what);
}

void PlanChanges::start_over() {
    committed_ = PlanSnapshot(state_);
    // The stack is not cleared from inside one of its own steps.
    if (stepping_)
        ended_outside_ = true;
    else
        end_history();
}

void PlanChanges::end_history() {
    const bool had_steps = history_.count() > 0;
    history_.clear();
    // After the status of the reload, which it says more of.
    if (had_steps) QTimer::singleShot(0, this, [this] { emit told(HISTORY_ENDED_OUTSIDE); });
}

std::size_t PlanChanges::history_bytes() const {
    std::unordered_set<const std::string*> counted;
    for (const std::string* text : committed_.texts()) counted.insert(text);
    std::size_t bytes = 0;
    const auto count = [&](const PlanSnapshot& snapshot) {
        for (const std::string* text : snapshot.texts())
            if (counted.insert(text).second) bytes += text->size();
    };
    for (int i = 0; i < history_.count(); ++i) {
        const auto* step = static_cast<const Step*>(history_.command(i));
        count(step->before());
        count(step->after());
    }
    return bytes;
}

}  // namespace proviantor
