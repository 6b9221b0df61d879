/*
 * Shows warning boxes for refused values and raises the active flag only while such a box is open;
 * over_bound asks parent_ for the box's owner on each call.
 */
#include "app/refusal.h"

#include "kit/dialogs.h"
#include "model/bounds.h"

#include <utility>

namespace proviantor {

Refusal::Refusal(kit::Dialogs& dialogs, std::function<QWidget*()> parent)
    : dialogs_(dialogs), parent_(std::move(parent)) {}

void Refusal::over_bound(Bound bound, const std::string& unit) {
    warn(parent_(), QString::fromUtf8(OVER_BOUND_TITLE), QString::fromStdString(over_bound_text(bound, unit)));
}

void Refusal::warn(QWidget* parent, const QString& title, const QString& text) {
    refusing_ = true;
    dialogs_.warning(parent, title, text);
    refusing_ = false;
}

}  // namespace proviantor
