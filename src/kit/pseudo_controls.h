#pragma once
// The hand-made button and check box of the plain rows. They keep the row palette's colours on
// every system (a native button ignores a background colour on some), act on the press of the
// left mouse button and of Space, take the focus by Tab, and are a push button and a check box to
// screen readers, with the Press and Toggle actions.

#include "row_palette.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace proviantor::kit {

class PseudoButton : public QAbstractButton {
    Q_OBJECT
public:
    PseudoButton(QWidget* parent, const QString& text, const RowPalette& palette, double font_scale,
                 int width_chars = 4, std::optional<QColor> text_color = std::nullopt, bool enabled = true);

    const RowPalette& row_palette() const { return palette_; }
    std::optional<QColor> own_text_color() const { return own_color_; }
    // The colours that the button shows now.
    QColor background() const { return hovered_ && isEnabled() ? palette_.muted : palette_.entry_bg; }
    QColor text_color() const;
    void recolor(const RowPalette& palette);

    // The name a screen reader says is `prefix` and the text ("Einheit von Nudeln: " and "kg"),
    // kept in step with the text.
    void set_spoken_prefix(const QString& prefix);
    // Hides QAbstractButton::setText, so that the spoken name follows every new text.
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The left mouse button went down on the button (or a screen reader pressed it).
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    RowPalette palette_;
    std::optional<QColor> own_color_;
    int width_chars_;
    bool hovered_ = false;
    QString spoken_prefix_;
};

class PseudoCheckBox : public QAbstractButton {
    Q_OBJECT
public:
    PseudoCheckBox(QWidget* parent, const RowPalette& palette, double font_scale);

    const RowPalette& row_palette() const { return palette_; }
    bool ticked() const { return isChecked(); }
    // Draws the box ticked or not with the palette, and remembers the palette.
    void draw(const RowPalette& palette, bool ticked);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The left mouse button went down on the box (or a screen reader toggled it). The box does
    // not change by itself: the handler redraws it with _set_checkbox_state.
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    RowPalette palette_;
    bool drawing_ = false;
};

// A hand-made button that runs `action` when pressed; not yet placed in a layout.
PseudoButton* _pseudo_button(QWidget* parent, const QString& text, std::function<void()> action,
                             const RowPalette& palette, double font_scale, int width = 4,
                             std::optional<QColor> text_color = std::nullopt, bool enabled = true);
void _recolor_pseudo_button(PseudoButton* button, const RowPalette& palette);
void _set_checkbox_state(PseudoCheckBox* box, const RowPalette& palette, bool ticked);

}  // namespace proviantor::kit
