#pragma once
// The line below the header after a food was deleted, the plan was reset or a plan imported:
// what was done and "Rückgängig", for a while. Ctrl+Z does the same while it is gone.

#include "app/notice_line.h"

#include <chrono>

namespace proviantor {

class UndoNotice : public NoticeLine {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds SHOWN_FOR{15};

    explicit UndoNotice(QWidget* parent = nullptr);

    // Shows `what` ("„Kekse“ gelöscht") with the offer.
    void offer(const QString& what) { show_text(what); }
    kit::Button* undo_button() const { return action_button(); }

signals:
    void undo_requested();
};

}  // namespace proviantor
