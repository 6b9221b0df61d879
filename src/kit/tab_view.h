#pragma once
// A tab view: a row of segmented tab buttons at the top left above the pages. Each page is an
// empty container with a zero-margin vertical layout for its content. Where the buttons do not fit
// on one line, the row wraps onto further lines: every tab's name stays whole.

#include "color.h"

#include <QWidget>

class QButtonGroup;
class QPushButton;
class QStackedWidget;

namespace proviantor::kit {

class Frame;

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
    int current_index() const { return current_; }
    void set_current_index(int index) { select(index); }  // an index out of range changes nothing

    TabView& set_fg_color(const Color& color);  // the pages' fill; transparent unless set
    TabView& set_strip_color(const Color& color);
    // The tab buttons in tab order.
    QList<QPushButton*> tab_buttons() const;

    void restyle();

signals:
    void current_changed(const QString& name);

private:
    void select(int index);

    QButtonGroup* buttons_;
    QWidget* strip_;
    Frame* body_;
    QStackedWidget* pages_;
    Color strip_color_;
    int current_ = -1;
};

}  // namespace proviantor::kit
