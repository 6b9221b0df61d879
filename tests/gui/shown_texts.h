#pragma once
// The texts that a window shows, widget by widget: labels, buttons (the hand-made ones too), the
// text or else the placeholder of entries, the current value of combo boxes, and each tab's name.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QWidget>

#include <vector>

namespace proviantor::test_support {

struct ShownText {
    QWidget* widget;
    QString text;
    QRect rect;           // where it shows, in the window's coordinates
    bool placeholder;     // an empty entry's placeholder text
    bool tab;             // a tab's name on a tab bar
};

// Visible widgets only; with `enabled_only`, disabled ones are left out too.
inline std::vector<ShownText> shown_texts(QWidget* window, bool enabled_only) {
    std::vector<ShownText> shown;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisible() || w->visibleRegion().isEmpty() || (enabled_only && !w->isEnabled())) continue;
        const QRect rect(w->mapTo(window, QPoint(0, 0)), w->size());
        auto add = [&](const QString& text, bool placeholder = false) {
            if (!text.isEmpty()) shown.push_back({w, text, rect, placeholder, false});
        };
        if (auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                shown.push_back({w, bar->tabText(i), bar->tabRect(i).translated(rect.topLeft()), false, true});
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            add(label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            add(button->text());
        } else if (auto* entry = qobject_cast<QLineEdit*>(w)) {
            if (entry->text().isEmpty())
                add(entry->placeholderText(), true);
            else
                add(entry->text());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            add(combo->currentText());
        }
    }
    return shown;
}

}  // namespace proviantor::test_support
