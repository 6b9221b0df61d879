/*
 * Themes a QLabel from stored settings: each setter stores its value and calls restyle, which
 * derives palette, font and size limits in pixels from the theme; the preferred width only feeds
 * sizeHint. set_clickable turns the label into a focusable link whose keys and accessibility Press
 * action emit clicked, served by an accessibility factory registered once per process.
 */
#include "kit/label.h"

#include "kit/follow_theme.h"
#include "kit/palette_green.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace proviantor::kit {

namespace {

class ClickableLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickableLabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const Label*>(widget());
        // Without an accessible name of its own, the link is announced by the label's text.
        if (t == QAccessible::Name && label->accessibleName().isEmpty()) return label->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
    void doAction(const QString& name) override {
        if (name == pressAction())
            emit static_cast<Label*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* clickable_accessible(const QString& class_name, QObject* object) {
    // The factory is asked about every object; it answers only for the exact Label class name and
    // only for clickable labels, leaving everything else to Qt (nullptr).
    if (class_name != QLatin1String(Label::staticMetaObject.className())) return nullptr;
    auto* label = static_cast<Label*>(object);
    return label->clickable() ? new ClickableLabelAccessible(label) : nullptr;
}

}  // namespace

Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Plain text, so the text is never read as rich-text markup.
    setTextFormat(Qt::PlainText);
    follow_theme(this);
}

Label& Label::set_text_color(std::optional<Color> color) {
    text_color_ = std::move(color);
    restyle();
    return *this;
}

Label& Label::set_bg_color(const Color& color) {
    bg_ = color;
    restyle();
    return *this;
}

Label& Label::set_font_size(double units) {
    font_size_ = units;
    restyle();
    return *this;
}

Label& Label::set_bold(bool bold) {
    bold_ = bold;
    restyle();
    return *this;
}

Label& Label::set_anchor(Qt::Alignment alignment) {
    // Alignment is not themed, so no restyle is needed.
    setAlignment(alignment);
    return *this;
}

Label& Label::set_wrap_width(double units) {
    wrap_width_ = units;
    restyle();
    return *this;
}

Label& Label::set_word_wrap(bool wrap) {
    word_wrap_ = wrap;
    restyle();
    return *this;
}

Label& Label::set_width(double units) {
    width_ = units;
    restyle();
    return *this;
}

Label& Label::set_preferred_width(double units) {
    preferred_width_ = units;
    // Only the size hint depends on it, so the geometry is recomputed without restyling.
    updateGeometry();
    return *this;
}

QSize Label::sizeHint() const {
    QSize hint = QLabel::sizeHint();
    // The hint is only raised: a wider text keeps its wider hint, and the minimum size is
    // untouched, so the label can still narrow.
    if (preferred_width_ > 0) hint.setWidth(std::max(hint.width(), px(preferred_width_)));
    return hint;
}

Label& Label::set_height(double units) {
    height_ = units;
    restyle();
    return *this;
}

void Label::restyle() {
    // Colours through the palette: a style sheet per label costs a style object, a parse and a
    // polish for every label, and lists make many of them on each rebuild.
    const QColor fg = text_color_ ? text_color_->current() : green::TEXT.current();
    const QColor bg = bg_.current();
    QPalette colors = palette();
    // The palette is set only when a colour differs or none was set explicitly yet, so an
    // unchanged theme costs nothing.
    if (colors.color(QPalette::WindowText) != fg || colors.color(QPalette::Window) != bg ||
        !testAttribute(Qt::WA_SetPalette)) {
        colors.setColor(QPalette::WindowText, fg);
        colors.setColor(QPalette::Window, bg);
        setPalette(colors);
    }
    // The background is filled only for a visible colour; the transparent default lets the parent
    // show through.
    setAutoFillBackground(bg.alpha() > 0);
    setFont(Theme::instance().font(font_size_, bold_));
    setWordWrap(wrap_width_ > 0 || word_wrap_);
    // A wrap width that scales below 1 px still leaves a 1 px maximum instead of zero.
    setMaximumWidth(wrap_width_ > 0 ? std::max(1, px(wrap_width_)) : QWIDGETSIZE_MAX);
    setMinimumWidth(width_ > 0 ? px(width_) : 0);
    setMinimumHeight(height_ > 0 ? px(height_) : 0);
}

Label& Label::set_clickable() {
    // Runs on the first set_clickable of any label and never again, through the static's one-time
    // initialisation.
    static const bool registered = [] {
        QAccessible::installFactory(clickable_accessible);
        return true;
    }();
    (void)registered;
    clickable_ = true;
    // Tab focus only: clicking the label does not focus it.
    setFocusPolicy(Qt::TabFocus);
    // A screen reader that was already running may have been given the plain label's interface
    // (a label's text is announced as it is set): it makes way for the link's.
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(this); known && known->role() != QAccessible::Link)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    return *this;
}

void Label::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Auto-repeat is ignored, so holding the key emits clicked once.
    if (clickable_ && !event->isAutoRepeat() &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void Label::mousePressEvent(QMouseEvent* event) {
    // Emitted on any left press, clickable or not; the base handler still runs afterwards.
    if (event->button() == Qt::LeftButton) emit clicked();
    QLabel::mousePressEvent(event);
}

}  // namespace proviantor::kit
