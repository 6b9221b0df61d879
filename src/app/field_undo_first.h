#pragma once
// Ctrl+Z in a text field undoes the field's own typing first; where the field has nothing (more) to
// undo or redo, the keys reach the program's history instead of doing nothing. Installed on the
// application, it looks at the shortcut requests of line edits only.

#include <QObject>

namespace proviantor {

class FieldUndoFirst : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace proviantor
