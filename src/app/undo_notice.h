#pragma once
// The line below the header after a food was deleted, the plan was reset or a
// plan imported: what was done and "Rückgängig", for a while. Ctrl+Z does the
// same while it is gone.

#include <QTimer>
#include <QWidget>

namespace proviantor {

namespace kit {
class Button;
class Label;
}  // namespace kit

class UndoNotice : public QWidget {
    Q_OBJECT
public:
    static constexpr int SHOWN_MS = 15000;

    explicit UndoNotice(QWidget* parent = nullptr);

    // Shows `what` ("„Kekse“ gelöscht") with the offer, until it is used, closed
    // or its time is up.
    void offer(const QString& what);
    kit::Label* text_label() const { return text_; }
    kit::Button* undo_button() const { return undo_; }
    kit::Button* close_button() const { return close_; }
    void set_shown_ms(int ms) { timer_.setInterval(ms); }

signals:
    void undo_requested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    kit::Label* text_;
    kit::Button* undo_;
    kit::Button* close_;
    QTimer timer_;
};

}  // namespace proviantor
