#pragma once
// A layout that places its items side by side and starts a new line where the next item does not
// fit. Line breaks follow the items' least widths, so a shrinkable item (a search field) narrows
// before the items after it move down; within a line every item then grows toward its preferred
// width, and items that expand horizontally (a stretch) share what is left. A stretch stays with
// the item after it, so that items pushed to the right edge stay there on their own line.

#include <QLayout>
#include <QList>

namespace proviantor::kit {

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    // Gaps between items on a line and between lines, in kit units (scaled with the kit).
    void set_unit_gaps(double horizontal, double vertical);
    // Adds an expanding empty item.
    void add_stretch();

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in `rect` (placing them only when `apply`); returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    double gap_x_ = 0;
    double gap_y_ = 0;
};

class Button;

// Keeps the items of `bar` (laid out by a FlowLayout) on one line with the buttons' full texts
// where that fits; where it does not, the buttons show their symbols alone (Button::set_compact),
// and only where even that does not fit do the items wrap. Checked again on every resize of the
// bar and change of the scaling.
void compact_when_narrow(QWidget* bar, const QList<Button*>& buttons);

}  // namespace proviantor::kit
