/*
 * A themed read-only QComboBox with its own accessibility, sizing and arrow. ComboAccessible
 * reports the box to screen readers through a factory that is installed once per process; restyle
 * rebuilds the style sheet, font and height from the theme and is called by each size setter. The
 * two size hints swap roles by shrinkable_, and initStyleOption draws the prefix with the chosen
 * option, cut with "…" where it does not fit. The style sheet hides Qt's arrow, and paintEvent
 * draws a chevron in its place.
 */
#include "kit/combo_box.h"

#include "kit/follow_theme.h"
#include "kit/palette_green.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionComboBox>

namespace proviantor::kit {

namespace {

// To screen readers the combo box is named by its accessible name (else by its label), and its
// value is the chosen option: Qt 6.4 names it after its value on Linux. Its actions open and close
// the list of options, whose items choose as a click does.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(ComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        // The value is the chosen option alone, without the shown prefix.
        if (t == QAccessible::Value) return combo()->currentText();
        return QAccessibleWidget::text(t);  // the name: the accessible name, else the label's text
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // Read at each query, so it follows the popup however it was opened or closed.
        s.expanded = combo()->view()->isVisible();
        return s;
    }
    // The one child is the popup's list view; the options are reached through it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == combo()->view() ? 0 : -1;
    }
    // The open and press actions come first, then whatever the base class offers.
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // Either action toggles: an open list closes, a closed one opens.
        if (action == showMenuAction() || action == pressAction()) {
            if (combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    ComboBox* combo() const { return static_cast<ComboBox*>(widget()); }
};

QAccessibleInterface* combo_accessible(const QString& class_name, QObject* object) {
    // The class name must match exactly, so a subclass of ComboBox gets nothing from this factory
    // and falls back to Qt's own interfaces.
    if (class_name != QLatin1String(ComboBox::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
    return new ComboAccessible(static_cast<ComboBox*>(object));
}

}  // namespace

ComboBox::ComboBox(const QStringList& values, QWidget* parent) : QComboBox(parent) {
    // A function-local static runs its initialiser once, so the factory is installed once however
    // many boxes are made.
    static const bool registered = [] {
        QAccessible::installFactory(combo_accessible);
        return true;
    }();
    (void)registered;
    setEditable(false);
    addItems(values);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    follow_theme(this);
    // Only a shrinkable box takes its width from the chosen option; a fixed one is sized by its
    // longest option and needs no new geometry.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (shrinkable_) updateGeometry();  // its width follows the chosen option
    });
}

ComboBox& ComboBox::set_width(double units) {
    width_ = units;
    restyle();
    return *this;
}

ComboBox& ComboBox::set_height(double units) {
    height_ = units;
    restyle();
    return *this;
}

ComboBox& ComboBox::set_corner_radius(double units) {
    radius_ = units;
    restyle();
    return *this;
}

ComboBox& ComboBox::set_font_size(double units) {
    font_size_ = units;
    restyle();
    return *this;
}

// %6 is used twice, as the right padding and as the drop-down's width, so the arrow's room is kept
// twice; frame_room counts it so.
void ComboBox::restyle() {
    // At least one pixel, so a small scale never rounds the border away.
    const int border = std::max(1, px(2));
    const int arrow_width = px(24);
    setStyleSheet(
        QStringLiteral("QComboBox{background:%1;color:%2;border:%3px solid %4;border-radius:%5px;"
                       "padding:0px %6px 0px %7px;}"
                       "QComboBox:hover{border-color:%8;}"
                       "QComboBox::drop-down{border:none;width:%6px;}"
                       "QComboBox::down-arrow{image:none;width:0px;height:0px;}"
                       "QComboBox QAbstractItemView{background:%9;color:%2;border:1px solid %4;outline:none;"
                       "selection-background-color:%10;selection-color:%2;}")
            .arg(css(green::ENTRY.current()), css(green::TEXT.current()))
            .arg(border)
            .arg(css(green::ENTRY_BORDER.current()))
            .arg(std::max(0, px(radius_)))
            .arg(arrow_width)
            .arg(px(6))
            .arg(css(green::COMBO_BUTTON_HOVER.current()), css(green::DROPDOWN.current()),
                 css(green::DROPDOWN_HOVER.current())));
    setFont(Theme::instance().font(font_size_));
    // The open list gets the same font as the closed box.
    view()->setFont(font());
    setFixedHeight(std::max(1, px(height_)));
    updateGeometry();
}

ComboBox& ComboBox::set_shrinkable(bool shrinkable) {
    shrinkable_ = shrinkable;
    // Preferred lets a layout narrow the box down to minimumSizeHint; Fixed holds it at sizeHint.
    setSizePolicy(shrinkable ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
    return *this;
}

ComboBox& ComboBox::set_shown_prefix(const QString& prefix) {
    prefix_ = prefix;
    updateGeometry();
    update();
    return *this;
}

int ComboBox::frame_room() const { return px(6) + 2 * px(24) + 2 * std::max(1, px(2)) + 4; }

QSize ComboBox::sizeHint() const {
    // A shrinkable box prefers just what the chosen option needs.
    if (shrinkable_) return minimumSizeHint();
    // As wide as its longest option needs.
    int widest = 0;
    for (int i = 0; i < count(); ++i) widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
    widest += fontMetrics().horizontalAdvance(prefix_);
    // The longest option plus the prefix and the frame, but never narrower than the set width.
    return {std::max({1, px(width_), widest + frame_room()}), std::max(1, px(height_))};
}

QSize ComboBox::minimumSizeHint() const {
    // A fixed box cannot be narrowed below its longest option.
    if (!shrinkable_) return sizeHint();
    const int text = fontMetrics().horizontalAdvance(shown_text());
    return {std::max(1, text + frame_room()), std::max(1, px(height_))};
}

void ComboBox::initStyleOption(QStyleOptionComboBox* option) const {
    QComboBox::initStyleOption(option);
    option->currentText = shown_text();
    // room can be negative on a very narrow box; elision is then asked for zero width.
    const int room = width() - frame_room();
    if (fontMetrics().horizontalAdvance(option->currentText) > room)
        option->currentText = fontMetrics().elidedText(option->currentText, Qt::ElideRight, std::max(0, room));
}

void ComboBox::paintEvent(QPaintEvent* event) {
    // The base class paints the frame and an empty arrow (the style sheet gives it no image), so
    // the chevron goes on top.
    QComboBox::paintEvent(event);
    // The drop-down arrow: a chevron in the entry's border colour.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double size = px(4);
    // The centre of the arrow's room, moved left by the border's width.
    const QPointF centre(width() - px(24) / 2.0 - px(2), height() / 2.0);
    QPainterPath chevron;
    // A V: its ends px(4) left and right of the centre and half that above it, its tip half that
    // below it.
    chevron.moveTo(centre.x() - size, centre.y() - size / 2);
    chevron.lineTo(centre.x(), centre.y() + size / 2);
    chevron.lineTo(centre.x() + size, centre.y() - size / 2);
    // At least 1.5 pixels wide, so the chevron stays visible at small scales.
    p.setPen(QPen(green::TEXT.current(), std::max(1.5, px(2) * 0.8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chevron);
}

}  // namespace proviantor::kit
