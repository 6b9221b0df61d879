#pragma once
// The cards above a list on a scrolling page fold into one line where, at type larger than the
// standard, they would leave the list fewer than three whole rows in view. The line carries a checkable
// button that shows the cards again on demand; where the page has room, the cards stand as usual
// and the line is hidden.

#include <QList>
#include <functional>
#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QWidget;

namespace proviantor {

namespace kit {
class Button;
class ListTable;
}  // namespace kit

// The height a widget takes at the width of its parent (or at the width it asks for, before the
// parent has one), shown or not.
int height_at_width(const QWidget* widget);

class SummaryFold : public QObject {
    Q_OBJECT
public:
    // `line` (holding `toggle`) stands in for `cards` above `list` on `page`; `height_above` tells
    // how high all that stands above the list would be with the cards shown.
    SummaryFold(QWidget* line, kit::Button* toggle, QList<QWidget*> cards, kit::ListTable* list,
                QAbstractScrollArea* page, std::function<int()> height_above);

    bool folded() const { return folded_; }
    // Shows the cards where they are folded away (to reach a field among them).
    void expand();
    // Decides again once the layouts have settled (after a change of size or scale).
    void update_soon();

signals:
    void folded_changed(bool folded);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update_now();
    void show_cards();

    QWidget* line_;
    kit::Button* toggle_;
    QList<QPointer<QWidget>> cards_;
    kit::ListTable* list_;
    QAbstractScrollArea* page_;
    std::function<int()> height_above_;
    bool folded_ = false;
    bool pending_ = false;
};

}  // namespace proviantor
