/*
 * Collects, as readable text, the layout faults of one window: the window beyond the screen's
 * available area, sideways scrolling or unreachable content in scroll areas, text that does not
 * fit its control, controls outside their containers, and overlapping controls. layout_faults
 * walks the visible children once, keeps those that is_control accepts, checks their text with
 * cut_text and their containment up the parent chain, and then compares every pair that shares a
 * coordinate root. describe and rect_text turn each widget into its message, with rectangles in
 * window coordinates.
 */
#include "layout_check.h"

#include "kit/combo_box.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <QRegularExpression>
#include <QWidget>

#include <optional>
#include <vector>

namespace proviantor::test_support {

namespace {

// Formats a rectangle as "(x,y wxh)", for example "(10,20 100x30)".
QString rect_text(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// An empty line edit reports its placeholder, since that is what it draws; widgets of other kinds
// fall back to their accessible name.
QString shown_text(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (auto* entry = qobject_cast<const QLineEdit*>(w)) return entry->text().isEmpty() ? entry->placeholderText() : entry->text();
    if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
    return w->accessibleName();
}

// The rectangle is mapped into the window, so faults from differently nested widgets can be
// compared by position.
QString describe(const QWidget* w, const QWidget* window) {
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    return QStringLiteral("%1 \"%2\" %3").arg(QString::fromLatin1(w->metaObject()->className()), shown_text(w), rect_text(r));
}

// Scroll bars are sliders too, so they are excluded first; labels with neither text nor pixmap are
// not counted as controls.
bool is_control(const QWidget* w) {
    if (qobject_cast<const QScrollBar*>(w)) return false;
    if (auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty() || !label->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QTextEdit*>(w);
}

// Multi-line text is as wide as its widest line; empty text gives 0.
int widest_line(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Why the widget's text does not fit in the room it gives it, if it does not.
std::optional<QString> cut_text(const QWidget* w) {
    const QFontMetrics metrics(w->font());
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        // Labels marked with CLIPS_TEXT may clip and are never reported.
        if (label->text().isEmpty() || label->property(CLIPS_TEXT).toBool()) return std::nullopt;
        // A negative indent counts as zero: contents 120 wide, margin 4 and indent -1 leave 120 -
        // 8 - 0 = 112.
        const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        if (label->wordWrap()) {
            // Wrapping breaks only at whitespace, so one word wider than the room can never fit;
            // only then is the wrapped height checked.
            for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (metrics.horizontalAdvance(word) > room) return QStringLiteral("word \"%1\" wider than %2").arg(word).arg(room);
            const int need = label->heightForWidth(label->width());
            if (need > label->height()) return QStringLiteral("wrapped text needs %1 px height, has %2").arg(need).arg(label->height());
            return std::nullopt;
        }
        const int need = widest_line(metrics, label->text());
        if (need > room) return QStringLiteral("text needs %1 px, has %2").arg(need).arg(room);
        // "a\nb" counts as 2 lines, needing twice the font's line height within the contents
        // rectangle.
        const int lines = int(label->text().count(QLatin1Char('\n'))) + 1;
        if (lines * metrics.height() > label->contentsRect().height())
            return QStringLiteral("%1 lines need %2 px height, has %3").arg(lines).arg(lines * metrics.height()).arg(label->contentsRect().height());
        return std::nullopt;
    }
    if (auto* button = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The room for the text is the style's contents rectangle of the button, not its full
        // width.
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int need = widest_line(metrics, button->text());
        if (need > room.width()) return QStringLiteral("text needs %1 px, has %2").arg(need).arg(room.width());
        const int lines = int(button->text().count(QLatin1Char('\n'))) + 1;
        // The lines are compared with the whole button height, not the contents rectangle.
        if (lines * metrics.height() > button->height())
            return QStringLiteral("%1 lines need %2 px height, has %3").arg(lines).arg(lines * metrics.height()).arg(button->height());
        return std::nullopt;
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        // Check boxes, switches and the hand-made row controls: the text beside or in the control.
        if (button->text().isEmpty()) return std::nullopt;
        // This branch is taken only by controls that can trade width for height and are narrower
        // than their size hint.
        if (button->hasHeightForWidth() && button->width() < button->sizeHint().width()) {
            // A control whose text wraps: every word fits beside the control, and the lines in its height.
            const int beside = button->sizeHint().width() - metrics.horizontalAdvance(button->text());
            for (const QString& word : button->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (metrics.horizontalAdvance(word) > button->width() - beside)
                    return QStringLiteral("word \"%1\" wider than %2").arg(word).arg(button->width() - beside);
            if (const int need = button->heightForWidth(button->width()); need > button->height())
                return QStringLiteral("wrapped text needs %1 px height, has %2").arg(need).arg(button->height());
            return std::nullopt;
        }
        const int need = metrics.horizontalAdvance(button->text());
        // Texts of one or two characters are measured against the full width; others get the width
        // minus the non-text part, e.g. width 180, hint 200, text 150 leaves 130 and fails, as
        // does any width below the hint.
        const int room = button->text().size() <= 2 ? button->width() : button->width() - button->sizeHint().width() + need;
        if (need > room || button->width() < button->sizeHint().width())
            return QStringLiteral("text needs %1 px (control %2), has %3").arg(need).arg(button->sizeHint().width()).arg(button->width());
        return std::nullopt;
    }
    if (auto* entry = qobject_cast<const QLineEdit*>(w)) {
        const QString text = shown_text(entry);
        // Empty entries and those marked with CLIPS_TEXT are skipped.
        if (text.isEmpty() || entry->property(CLIPS_TEXT).toBool()) return std::nullopt;
        QStyleOptionFrame option;
        option.initFrom(entry);
        // The frame width is put into the option so the style subtracts it from the contents
        // rectangle.
        option.lineWidth = entry->hasFrame() ? entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, entry) : 0;
        const QRect room = entry->style()->subElementRect(QStyle::SE_LineEditContents, &option, entry)
                               .marginsRemoved(entry->textMargins());
        // QLineEdit keeps 2 px of its own beside the text.
        const int need = metrics.horizontalAdvance(text) + 4;
        if (need > room.width()) return QStringLiteral("text needs %1 px, has %2").arg(need).arg(room.width());
        return std::nullopt;
    }
    if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        // The edit field's rectangle, which the style computes without the drop-down arrow.
        const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // A box that is only as wide as its chosen option shows the others in its open list.
        if (auto* sized = qobject_cast<const kit::ComboBox*>(combo); sized && sized->shrinkable()) {
            const int need = metrics.horizontalAdvance(sized->shown_text());
            if (need > room.width())
                return QStringLiteral("\"%1\" needs %2 px, has %3").arg(sized->shown_text()).arg(need).arg(room.width());
            return std::nullopt;
        }
        // Any option may become the chosen one, so each must fit the field; the first that does
        // not is reported.
        for (int i = 0; i < combo->count(); ++i) {
            const int need = metrics.horizontalAdvance(combo->itemText(i));
            if (need > room.width())
                return QStringLiteral("option \"%1\" needs %2 px, has %3").arg(combo->itemText(i)).arg(need).arg(room.width());
        }
        return std::nullopt;
    }
    if (auto* text = qobject_cast<const QTextEdit*>(w)) {
        // A text edit is checked only for sideways scrolling; its wrapping is left to the widget.
        if (text->horizontalScrollBar()->maximum() > 0) return QStringLiteral("text scrolls sideways");
    }
    return std::nullopt;
}

// The nearest ancestor in whose coordinates siblings are compared: a scroll area's viewport or the window.
const QWidget* coordinate_root(const QWidget* w, const QWidget* window) {
    // Walks upwards and stops at the window, returning the first viewport found, or the window if
    // none lies between.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) &&
            static_cast<const QAbstractScrollArea*>(p->parentWidget())->viewport() == p)
            return p;
    return window;
}

// Yields the scroll area only when w is its viewport, otherwise nullptr.
const QAbstractScrollArea* area_of_viewport(const QWidget* w) {
    auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    return area && area->viewport() == w ? area : nullptr;
}

}  // namespace

QStringList layout_faults(const QWidget* window, const QRect& available) {
    QStringList faults;
    const QRect frame = window->frameGeometry();
    // The frame, decorations included, must not be larger than the available area, and the client
    // geometry must lie inside it.
    if (frame.width() > available.width() || frame.height() > available.height() || !available.contains(window->geometry()))
        faults << QStringLiteral("window %1 %2 exceeds the screen's available area %3")
                      .arg(window->windowTitle(), rect_text(frame), rect_text(available));

    std::vector<const QWidget*> controls;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // Hidden widgets and those inside another top-level window, such as a dialog parented
        // here, belong to no check of this window.
        if (!w->isVisible() || w->window() != window) continue;
        if (const QAbstractScrollArea* area = area_of_viewport(w)) {
            // Sideways scrolling is a fault; downwards the bar must reach the end of the content.
            if (area->horizontalScrollBar()->maximum() > 0)
                faults << QStringLiteral("scrolls sideways by %1 px: %2")
                              .arg(area->horizontalScrollBar()->maximum())
                              .arg(describe(area, window));
            if (auto* scroll = qobject_cast<const QScrollArea*>(area); scroll && scroll->widget()) {
                // Content taller than the viewport by, say, 900 - 600 = 300 px is a fault if the
                // bar is switched off or its maximum is below 300.
                const int hidden = scroll->widget()->height() - w->height();
                if (hidden > 0 && (scroll->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ||
                                   scroll->verticalScrollBar()->maximum() < hidden))
                    faults << QStringLiteral("content out of reach below: %1").arg(describe(area, window));
            }
        }
        // Containers still received the scroll checks above, but only controls go on to text,
        // containment and overlap.
        if (!is_control(w)) continue;
        controls.push_back(w);
        if (auto cut = cut_text(w)) faults << QStringLiteral("text cut: %1: %2").arg(describe(w, window), *cut);
        // Inside every ancestor up to the window; past a scroll area's viewport, the scroll area
        // itself must be inside its ancestors.
        const QWidget* subject = w;
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            // Content may extend past a viewport legitimately, so from here the scroll area itself
            // becomes the subject, and the loop continues with its parent.
            if (const QAbstractScrollArea* area = area_of_viewport(p)) {
                subject = area;
                p = area;
                if (p == window) break;
                continue;
            }
            const QRect in_parent(subject->mapTo(p, QPoint(0, 0)), subject->size());
            if (!p->rect().contains(in_parent)) {
                faults << QStringLiteral("outside its container: %1 in %2 %3")
                              .arg(describe(w, window), QString::fromLatin1(p->metaObject()->className()),
                                   rect_text(QRect(p->mapTo(window, QPoint(0, 0)), p->size())));
                // One containment fault per control is enough; outer ancestors are not checked
                // once an inner one fails.
                break;
            }
            if (p == window) break;
        }
    }

    std::vector<const QWidget*> roots;
    std::vector<QRect> rects;
    for (const QWidget* w : controls) {
        // Both rectangles of a pair must be measured in the same root, so each control's position
        // is taken in its own root.
        roots.push_back(coordinate_root(w, window));
        rects.emplace_back(w->mapTo(roots.back(), QPoint(0, 0)), w->size());
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            // Each pair is visited once; controls under different roots, such as one inside a
            // scrolled page and one outside it, are never compared.
            if (roots[i] != roots[j] || !rects[i].intersects(rects[j])) continue;
            // A control nested inside another, such as a label inside a button, covers it by
            // design and is not an overlap.
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i])) continue;
            faults << QStringLiteral("overlap: %1 and %2").arg(describe(controls[i], window), describe(controls[j], window));
        }
    }
    return faults;
}

}  // namespace proviantor::test_support
