#include "app/field_undo_first.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace proviantor {

bool FieldUndoFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    const auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || field->isReadOnly()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A line edit claims these keys whether or not it has anything to undo; left unclaimed, they go
    // to the window's shortcuts.
    if (key->matches(QKeySequence::Undo)) return !field->isUndoAvailable();
    if (key->matches(QKeySequence::Redo)) return !field->isRedoAvailable();
    return false;
}

}  // namespace proviantor
