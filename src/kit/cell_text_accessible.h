#pragma once
// The text of a list's field cell as a screen reader reads and changes it: the text it shows, and
// editing that commits the changed text as typing and Return do. The cell has no cursor or
// selection of its own while it is not open: both are at its end.

#include <QAccessible>
#include <QFontMetrics>

#include <algorithm>

namespace proviantor::kit {

class CellTextAccessible : public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    // --- what the cell provides ---
    virtual QString cell_text() const = 0;
    virtual void commit_text(const QString& text) = 0;
    virtual QRect cell_rect() const = 0;  // on the screen
    virtual QFontMetrics cell_metrics() const = 0;

    // --- text ---
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString all = cell_text();
        start = std::clamp(start, 0, int(all.size()));
        end = end < 0 ? int(all.size()) : std::clamp(end, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(cell_text().size()); }
    QRect characterRect(int offset) const override {
        const QString all = cell_text();
        if (offset < 0 || offset >= all.size()) return {};
        const QFontMetrics metrics = cell_metrics();
        const QRect cell = cell_rect();
        return QRect(cell.left() + metrics.horizontalAdvance(all.left(offset)), cell.top(),
                     metrics.horizontalAdvance(all.at(offset)), cell.height());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QString all = cell_text();
        for (int i = 0; i < all.size(); ++i)
            if (characterRect(i).contains(point)) return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // --- editable text: each change is committed at once ---
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        QString all = cell_text();
        start = std::clamp(start, 0, int(all.size()));
        end = std::clamp(end, start, int(all.size()));
        all.replace(start, end - start, text);
        if (all != cell_text()) commit_text(all);
    }
};

}  // namespace proviantor::kit
