#pragma once
// The plain widgets of the list rows: the row's frame, which paints the row colour inside its
// outer padding (so the gap between rows shows the list's colour without a wrapper widget per
// row), and the amount entry, which commits on Return and on every loss of the keyboard focus.

#include <QFrame>
#include <QLineEdit>

class QLabel;

namespace proviantor {

class RowFrame : public QFrame {
    Q_OBJECT
public:
    static constexpr int PAD_X = 4;  // outer padding of a row, pixels
    static constexpr int PAD_Y = 3;

    explicit RowFrame(QWidget* parent);
    QColor bg() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class RowEntry : public QLineEdit {
    Q_OBJECT
public:
    RowEntry(QWidget* parent, const QFont& font, int width_chars);

signals:
    // Return was pressed, or the field lost the keyboard focus, also when its text did not change.
    void committed();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A plain label of a fixed width in characters of `font` that clips longer text.
QLabel* fixed_width_label(QWidget* parent, const QString& text, const QFont& font, int width_chars);
// The width of `chars` characters of the font, as plain rows measure it.
int char_width(const QFont& font, int chars);

}  // namespace proviantor
