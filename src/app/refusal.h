#pragma once
// A box that refuses a typed value. While it shows, the field that lost the focus to it commits
// what it shows once more; the operations ignore such commits (`active`).

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace proviantor {

enum class Bound;  // bounds.h

namespace kit {
class Dialogs;
}  // namespace kit

class Refusal {
public:
    // `parent`: the window that the over-bound box belongs to now (the settings dialog while it is
    // open).
    Refusal(kit::Dialogs& dialogs, std::function<QWidget*()> parent);

    bool active() const { return refusing_; }
    // Tells the user that a typed value was over its bound (`unit`: the unit it was typed in); the
    // field already shows the stored value again.
    void over_bound(Bound bound, const std::string& unit = {});
    // Any other refusal, in a warning box over `parent`.
    void warn(QWidget* parent, const QString& title, const QString& text);

private:
    kit::Dialogs& dialogs_;
    std::function<QWidget*()> parent_;
    bool refusing_ = false;  // a box says that a typed value was refused
};

}  // namespace proviantor
