#pragma once
// Shows where the keyboard focus is: a ring around the focused control, drawn above the content
// of its window. The ring shows from the first key press until the next mouse press, so a window
// shows none at start and a mouse user sees none. When the focus moves by keyboard into a
// scrolled area, the area scrolls the control into view.

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace proviantor::kit {

class FocusRing : public QWidget {
    Q_OBJECT
public:
    // Watches the application's input and focus; call once after the QApplication exists.
    static void install();
    // Whether rings show now (the keyboard was used since the last mouse press).
    static bool keyboard_mode();
    // Sets the mode as a key press (true) or a mouse press (false) would.
    static void set_keyboard_mode(bool on);
    // The ring of `window`, or nullptr when it has none yet.
    static FocusRing* of(const QWidget* window);
    // The ring's colour in the effective appearance; at least 3:1 against every background of
    // the program in that appearance.
    static QColor color();

    static constexpr int WIDTH = 2;  // pixels
    static constexpr int GAP = 1;    // between the control and the ring

    // Puts the ring of each window where the focus is now, or hides it.
    static void update_all();

    QWidget* target() const { return target_; }
    // The control's area (the current tab of a tab bar, the current cell of a list) in the control's
    // own coordinates.
    static QRect target_rect(const QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusRing(QWidget* window);
    void follow(QWidget* control);
    void place();
    void release();

    QPointer<QWidget> target_;
    QList<QPointer<QWidget>> watched_;
    QList<QMetaObject::Connection> changes_;  // of a tab bar or list that moves the ring
    QRect clip_;  // the visible part of the ring, in its own coordinates
};

}  // namespace proviantor::kit
