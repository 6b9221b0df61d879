#pragma once
// The accessible interface of a part of a widget that has no object of its own (a list's cell, a
// tab of the tab strip): it has no children and lives in its widget's window. Subclasses say
// whether the part still exists and what it reads as.

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace proviantor::kit {

template <class Owner>
class PartAccessible : public QAccessibleInterface {
public:
    explicit PartAccessible(Owner* owner) : owner_(owner) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

protected:
    QPointer<Owner> owner_;
};

}  // namespace proviantor::kit
