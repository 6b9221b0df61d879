#include "tab_view.h"

#include "follow_theme.h"
#include "flow_layout.h"
#include "frame.h"
#include "palette_green.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace proviantor::kit {

TabView::TabView(QWidget* parent, double corner_radius)
    : QWidget(parent),
      buttons_(new QButtonGroup(this)),
      strip_(new QWidget),
      body_(new Frame(nullptr, corner_radius, Color::transparent())),
      pages_(new QStackedWidget),
      strip_color_(green::WINDOW) {
    buttons_->setExclusive(true);
    auto* strip_layout = new FlowLayout(strip_);
    strip_layout->set_unit_gaps(0, 4);
    strip_->setAutoFillBackground(true);

    auto* body_layout = new QVBoxLayout(body_);
    body_layout->setContentsMargins(0, 0, 0, 0);
    body_layout->addWidget(pages_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip_);
    layout->addWidget(body_, 1);

    connect(buttons_, &QButtonGroup::idClicked, this, [this](int index) { select(index); });
    follow_theme(this);
}

QWidget* TabView::add_tab(const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pages_->addWidget(page);

    auto* button = new QPushButton(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")), strip_);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    button->setProperty("tabName", name);
    const int index = int(buttons_->buttons().size());
    buttons_->addButton(button, index);
    strip_->layout()->addWidget(button);
    if (index == 0) select(0);
    restyle();
    return page;
}

QList<QPushButton*> TabView::tab_buttons() const {
    QList<QPushButton*> list;
    for (int i = 0; i < buttons_->buttons().size(); ++i) list << static_cast<QPushButton*>(buttons_->button(i));
    return list;
}

void TabView::select(int index) {
    QAbstractButton* button = buttons_->button(index);
    if (!button) return;
    button->setChecked(true);
    if (current_ == index) return;
    current_ = index;
    pages_->setCurrentIndex(index);
    emit current_changed(button->property("tabName").toString());
}

QWidget* TabView::tab(const QString& name) const {
    for (QPushButton* button : tab_buttons())
        if (button->property("tabName").toString() == name) return pages_->widget(buttons_->id(button));
    return nullptr;
}

QStringList TabView::tab_names() const {
    QStringList names;
    for (QPushButton* button : tab_buttons()) names << button->property("tabName").toString();
    return names;
}

void TabView::set_current(const QString& name) {
    for (QPushButton* button : tab_buttons())
        if (button->property("tabName").toString() == name) select(buttons_->id(button));
}

QString TabView::current() const {
    QAbstractButton* button = buttons_->checkedButton();
    return button ? button->property("tabName").toString() : QString();
}

int TabView::count() const { return static_cast<int>(buttons_->buttons().size()); }

TabView& TabView::set_fg_color(const Color& color) {
    body_->set_fg_color(color);
    return *this;
}

TabView& TabView::set_strip_color(const Color& color) {
    strip_color_ = color;
    restyle();
    return *this;
}

void TabView::restyle() {
    // Segmented buttons: the outer corners of the first and the last are rounded; a button that
    // starts or ends a wrapped line keeps square corners, which reads as one strip broken in two.
    const int radius = std::max(1, px(6));
    const QString sheet =
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;padding:%3px %4px;margin:0px;"
                       "min-height:%5px;border-radius:0px;}"
                       "QPushButton:hover{background:%6;}"
                       "QPushButton:checked{background:%7;color:%8;}"
                       "QPushButton:checked:hover{background:%9;}")
            .arg(css(green::TAB.current()), css(green::TAB_TEXT.current()))
            .arg(px(3))
            .arg(px(12))
            .arg(px(22))
            .arg(css(green::TAB_HOVER.current()), css(green::BUTTON.current()), css(green::BUTTON_TEXT.current()),
                 css(green::BUTTON_HOVER.current()));
    const QList<QPushButton*> list = tab_buttons();
    for (int i = 0; i < list.size(); ++i) {
        QString corners;
        if (i == 0) corners += QStringLiteral("border-top-left-radius:%1px;border-bottom-left-radius:%1px;").arg(radius);
        if (i == list.size() - 1)
            corners += QStringLiteral("border-top-right-radius:%1px;border-bottom-right-radius:%1px;").arg(radius);
        const QString own = sheet + (corners.isEmpty() ? QString() : QStringLiteral("QPushButton{%1}").arg(corners));
        if (list[i]->styleSheet() != own) list[i]->setStyleSheet(own);
        list[i]->setFont(Theme::instance().font());
    }
    QPalette p = strip_->palette();
    p.setColor(QPalette::Window, strip_color_.current());
    strip_->setPalette(p);
    strip_->layout()->setContentsMargins(0, px(4), 0, px(6));
}

}  // namespace proviantor::kit
