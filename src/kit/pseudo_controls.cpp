/*
 * Paints buttons and check boxes by hand in a RowPalette's colours, sizes them from the width of
 * the font's zero digit, and gives them button behaviour for the keyboard and screen readers. Both
 * emit activated when pressed. The check box shows the state last given to draw: any other change
 * to its checked state is reverted and reported as activated. The free functions build a button
 * wired to an action and pass recolouring and redrawing on, ignoring null pointers.
 */
#include "pseudo_controls.h"

#include "constants.h"

#include <QPainter>

namespace proviantor::kit {

namespace {

// Fixed pixels, not scaled with the font.
constexpr int PAD_X = 4;  // inner space of a hand-made button, pixels
constexpr int PAD_Y = 3;

// A plain label `chars` characters of `font` wide, as wide as that many zeros.
QSize char_box(const QFont& font, int chars, int pad_x, int pad_y) {
    const QFontMetrics metrics(font);
    // For example, 6 chars with a 7-pixel zero, a 16-pixel line height and padding 4 and 3 give
    // 6*7+8 = 50 by 16+6 = 22.
    return {chars * metrics.horizontalAdvance(QLatin1Char('0')) + 2 * pad_x, metrics.height() + 2 * pad_y};
}

}  // namespace

PseudoButton::PseudoButton(QWidget* parent, const QString& text, const RowPalette& palette, double font_scale,
                           int width_chars, std::optional<QColor> text_color, bool enabled)
    : QAbstractButton(parent), palette_(palette), own_color_(text_color), width_chars_(std::max(1, width_chars)) {
    setText(text);
    setFont(_tk_font(font_scale, 12));
    setFocusPolicy(Qt::TabFocus);
    setEnabled(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Fires on press, before release.
    connect(this, &QAbstractButton::pressed, this, &PseudoButton::activated);
}

QColor PseudoButton::text_color() const {
    // A disabled button is always muted, even when it has its own colour.
    if (!isEnabled()) return palette_.muted;
    return own_color_ ? *own_color_ : palette_.fg;
}

void PseudoButton::recolor(const RowPalette& palette) {
    // The palette's warning colour as an own colour follows the palette, to stay legible.
    if (own_color_ && *own_color_ == palette_.bad) own_color_ = palette.bad;
    palette_ = palette;
    hovered_ = false;  // the new entry_bg shows until the mouse leaves and enters again
    update();
}

void PseudoButton::set_spoken_prefix(const QString& prefix) {
    spoken_prefix_ = prefix;
    // The prefix is stored so that setText can rebuild the name when the text changes.
    setAccessibleName(prefix + text());
}

void PseudoButton::setText(const QString& text) {
    QAbstractButton::setText(text);
    // With no prefix, the accessible name is left untouched.
    if (!spoken_prefix_.isEmpty()) setAccessibleName(spoken_prefix_ + text);
}

QSize PseudoButton::sizeHint() const { return char_box(font(), width_chars_, PAD_X, PAD_Y); }

void PseudoButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background());
    p.setPen(text_color());
    p.setFont(font());
    // The text is centred within the horizontal padding.
    p.drawText(rect().adjusted(PAD_X, 0, -PAD_X, 0), Qt::AlignCenter, text());
}

void PseudoButton::enterEvent(QEnterEvent* event) {
    // Hover is only recorded while the button is enabled.
    if (isEnabled()) {
        hovered_ = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void PseudoButton::leaveEvent(QEvent* event) {
    if (isEnabled()) {
        hovered_ = false;
        update();
    }
    QAbstractButton::leaveEvent(event);
}

PseudoCheckBox::PseudoCheckBox(QWidget* parent, const RowPalette& palette, double font_scale)
    : QAbstractButton(parent), palette_(palette) {
    setCheckable(true);  // a check box with a checked state to screen readers
    setFont(_tk_font(font_scale, 13, true));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::pressed, this, &PseudoCheckBox::activated);
    // Anything else that flips the box (a screen reader's toggle) counts as a click on it.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // The guard ignores changes made by draw and stops the revert below from running this
        // handler again.
        if (drawing_) return;
        drawing_ = true;
        // Puts back the state draw last set; the owner decides the real state and redraws.
        setChecked(!on);
        drawing_ = false;
        emit activated();
    });
}

void PseudoCheckBox::draw(const RowPalette& palette, bool ticked) {
    palette_ = palette;
    // Marks this change as intended, so the toggled handler leaves it alone.
    drawing_ = true;
    setChecked(ticked);
    drawing_ = false;
    update();
}

// Two zero widths, plus one pixel on each side.
QSize PseudoCheckBox::sizeHint() const { return char_box(font(), 2, 1, 1); }

void PseudoCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool on = isChecked();
    // A ticked box is filled with ACCENT, an unticked one with the palette's entry background.
    p.fillRect(rect(), on ? QColor(ACCENT) : palette_.entry_bg);
    p.setPen(palette_.muted);
    p.drawRect(rect().adjusted(0, 0, -1, -1));  // the solid 1-pixel border
    if (on) {
        p.setPen(QColor(Qt::white));
        p.setFont(font());
        // The tick is drawn as a white glyph in the box's bold font.
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("✓"));
    }
}

PseudoButton* _pseudo_button(QWidget* parent, const QString& text, std::function<void()> action,
                             const RowPalette& palette, double font_scale, int width,
                             std::optional<QColor> text_color, bool enabled) {
    auto* button = new PseudoButton(parent, text, palette, font_scale, width, text_color, enabled);
    // The button is the connection's context, so the action is dropped with the button. An empty
    // action leaves it unconnected.
    if (action) QObject::connect(button, &PseudoButton::activated, button, std::move(action));
    return button;
}

void _recolor_pseudo_button(PseudoButton* button, const RowPalette& palette) {
    // A null button is skipped.
    if (button) button->recolor(palette);
}

void _set_checkbox_state(PseudoCheckBox* box, const RowPalette& palette, bool ticked) {
    if (box) box->draw(palette, ticked);
}

}  // namespace proviantor::kit
