#pragma once
// The part of a list tab that every rebuild throws away and makes anew: one lazy list holding the
// headings and rows. The old list is hidden and deleted later, never at once, because a rebuild
// can start inside the mouse-press handler of one of its own buttons.

#include "lazy_list.h"

#include <QPointer>

class QVBoxLayout;

namespace proviantor {

class ListBody {
public:
    explicit ListBody(QVBoxLayout* host) : host_(host) {}

    // Lets a field of the old list that has the focus commit, removes the old list and returns a
    // new, empty one (not yet shown) whose lazy rows `make` and `drop` make and forget.
    kit::LazyList* renew(kit::LazyList::Make make, kit::LazyList::Drop drop);
    // Shows the list that `renew` returned, in the host layout.
    void show_new();

    kit::LazyList* widget() const { return body_; }

private:
    QVBoxLayout* host_;
    QPointer<kit::LazyList> body_;
};

}  // namespace proviantor
