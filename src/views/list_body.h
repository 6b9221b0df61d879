#pragma once
// The part of a list tab that every rebuild throws away and makes anew: one container holding the
// headings and rows. The old container is hidden and deleted later, never at once, because a
// rebuild can start inside the mouse-press handler of one of its own buttons.

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace proviantor {

class ListBody {
public:
    explicit ListBody(QVBoxLayout* host) : host_(host) {}

    // Lets a field of the old list that has the focus commit, removes the old container and
    // returns a new, empty one (not yet shown) with a vertical layout.
    QWidget* renew();
    // Shows the container that `renew` returned, in the host layout.
    void show_new();

    QWidget* widget() const { return body_; }
    QVBoxLayout* layout() const;

private:
    QVBoxLayout* host_;
    QPointer<QWidget> body_;
};

}  // namespace proviantor
