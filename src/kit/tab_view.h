#pragma once
// A tab view: a strip with a tab bar at the top left above the pages, or a column of tabs at the
// left beside them (`set_side`, where a large font scale makes the tabs wider than the window).
// Each page is an empty container with a zero-margin vertical layout for its content. The tab bar
// is Qt's: one Tab stop, the arrow keys between the tabs, page tabs for screen readers whose action
// shows the page. Where the tabs do not fit the strip, they scroll with arrow buttons at its end;
// every name stays whole. A corner widget may stand at the right end of the strip (the window's
// buttons in a low header).

#include "kit/color.h"

#include <QTabBar>
#include <QWidget>

class QBoxLayout;
class QStackedWidget;

namespace proviantor::kit {

class Frame;

// The tab bar of a TabView, a class of its own for its accessible interface (tab_bar_accessible.h).
// In a column (shape RoundedWest) its tabs keep their text level, one below the other, as wide as
// the widest; it draws them itself there, in the colours of the strip's style.
class TabBar : public QTabBar {
    Q_OBJECT
public:
    using QTabBar::QTabBar;
    // The tab's name as given (the tab shows "&" as written).
    QString tab_name(int index) const { return tabData(index).toString(); }
    bool in_column() const { return shape() == QTabBar::RoundedWest; }
    // The width that the tabs take side by side in a strip, and as a column.
    int line_width() const;
    int column_width() const;

protected:
    // Home and End go to the first and the last tab, as in other tab lists.
    void keyPressEvent(QKeyEvent* event) override;
    // Entering the strip, a screen reader hears the tab that is shown, not only the strip.
    void focusInEvent(QFocusEvent* event) override;
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent* event) override;
    // Qt lets the two scroll buttons overlap by a pixel; they are placed side by side instead.
    void tabLayoutChange() override;
};

class TabView : public QWidget {
    Q_OBJECT
public:
    explicit TabView(QWidget* parent = nullptr, double corner_radius = 14);

    // Adds a tab and returns its page.
    QWidget* add_tab(const QString& name);
    QWidget* tab(const QString& name) const;  // nullptr for an unknown name
    QStringList tab_names() const;
    void set_current(const QString& name);
    QString current() const;
    int count() const;
    int current_index() const;
    void set_current_index(int index);  // an index out of range changes nothing

    TabView& set_fg_color(const Color& color);  // the pages' fill; transparent unless set
    TabView& set_strip_color(const Color& color);
    TabBar* tab_bar() const { return bar_; }
    QWidget* strip() const { return strip_; }
    // Puts `widget` at the right end of the strip, in place of the one there before (which goes
    // back to its owner unparented and hidden); nullptr leaves the corner empty.
    void set_corner_widget(QWidget* widget);
    QWidget* corner_widget() const { return corner_; }
    // The tabs in a column at the left of the pages (true) or in the strip above them.
    void set_side(bool side);
    bool side() const { return bar_->in_column(); }
    // The least width of the widest page.
    int pages_least_width() const;

    void restyle();

signals:
    void current_changed(const QString& name);

private:
    TabBar* bar_;
    QWidget* strip_;
    QBoxLayout* strip_layout_;
    QBoxLayout* layout_;
    QWidget* corner_ = nullptr;
    Frame* body_;
    QStackedWidget* pages_;
    Color strip_color_;
};

}  // namespace proviantor::kit
