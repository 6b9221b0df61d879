#pragma once
// What the kit's own accessible interfaces share: the factory that gives a widget class its
// interface, and the children made on demand that go when their parent changes or goes.

#include <QAccessible>
#include <QLatin1String>
#include <QObject>

namespace proviantor::kit {

// The interface `Accessible` for every widget of class `Widget` (not for subclasses, which name
// their own class).
template <class Widget, class Accessible>
QAccessibleInterface* accessible_for(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String(Widget::staticMetaObject.className()) && object && object->isWidgetType())
        return new Accessible(static_cast<Widget*>(object));
    return nullptr;
}

// Installs that factory once.
template <class Widget, class Accessible>
void install_accessible_factory() {
    static bool installed = false;
    if (installed) return;
    QAccessible::installFactory(&accessible_for<Widget, Accessible>);
    installed = true;
}

// Unregisters and deletes the child interfaces a parent made, and forgets them.
template <class Ids>
void forget_interfaces(Ids& ids) {
    for (QAccessible::Id id : std::as_const(ids)) QAccessible::deleteAccessibleInterface(id);
    ids.clear();
}

}  // namespace proviantor::kit
