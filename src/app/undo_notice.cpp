/*
 * Hides the line, then emits undo_requested, when the notice's action is pressed.
 */
#include "app/undo_notice.h"

namespace proviantor {

UndoNotice::UndoNotice(QWidget* parent) : NoticeLine(QStringLiteral("Rückgängig"), SHOWN_FOR, parent) {
    connect(this, &NoticeLine::action_requested, this, [this] {
        hide();
        emit undo_requested();
    });
}

}  // namespace proviantor
