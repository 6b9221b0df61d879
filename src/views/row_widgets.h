#pragma once
// The plain widgets of the list rows: the row's frame, which paints the row colour inside its
// outer padding (so the gap between rows shows the list's colour without a wrapper widget per
// row), and the amount entry, which commits on Return and on every loss of the keyboard focus.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <optional>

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
    // Widens the field where need be, so that `text` shows whole in it (its placeholder, say,
    // whose letters can be wider than the digits the width was made for).
    void fit_text(const QString& text);

signals:
    // Return was pressed, or the field lost the keyboard focus, also when its text did not change.
    void committed();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A plain label of a fixed width that clips longer text. A QLabel lays its text out three times
// to find its size hints; the height of one line of text that the font draws with its own glyphs
// is the same for every such text, so this label measures that line once per font and lays out
// only other texts (line breaks, other scripts, characters from a fallback font).
class RowLabel : public QLabel {
    Q_OBJECT
public:
    RowLabel(const QString& text, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    // The size hints of one line of plain text; nothing when QLabel has to lay the text out.
    std::optional<QSize> single_line_hint() const;

    mutable std::optional<QString> checked_text_;
    mutable QFont checked_font_;
    mutable bool own_glyphs_only_ = false;
};

// A row label `width_chars` characters of `font` wide.
RowLabel* fixed_width_label(QWidget* parent, const QString& text, const QFont& font, int width_chars);
// The width of `chars` characters of the font, as plain rows measure it.
int char_width(const QFont& font, int chars);

}  // namespace proviantor
