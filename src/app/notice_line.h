#pragma once
// A line below the header that tells what was just done and offers one action: a text, the
// action's button and one that closes the line. Hidden until it is shown; it closes by its button,
// by Escape while the focus is in it, and by itself after a while (not while the mouse or the focus
// is on it).

#include <QWidget>

#include <chrono>

class QTimer;

namespace proviantor {

namespace kit {
class Button;
class Label;
}  // namespace kit

class NoticeLine : public QWidget {
    Q_OBJECT
public:
    NoticeLine(const QString& action, std::chrono::milliseconds shown_for, QWidget* parent = nullptr);

    kit::Label* text_label() const { return text_; }
    kit::Button* action_button() const { return action_; }
    kit::Button* close_button() const { return close_; }
    QTimer* hide_timer() const { return hide_timer_; }

signals:
    void action_requested();

protected:
    // Shows the line with `text`, or with the new text where it is shown already.
    void show_text(const QString& text);

private:
    void close_notice();
    void hide_when_unused();

    kit::Label* text_;
    kit::Button* action_;
    kit::Button* close_;
    QTimer* hide_timer_;
};

}  // namespace proviantor
