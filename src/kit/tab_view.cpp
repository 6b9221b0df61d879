#include "tab_view.h"

#include "follow_theme.h"
#include "frame.h"
#include "palette_green.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace proviantor::kit {

TabView::TabView(QWidget* parent, double corner_radius)
    : QWidget(parent),
      bar_(new QTabBar),
      strip_(new QWidget),
      body_(new Frame(nullptr, corner_radius, Color::transparent())),
      pages_(new QStackedWidget),
      strip_color_(green::WINDOW) {
    bar_->setExpanding(false);
    bar_->setDrawBase(false);
    bar_->setUsesScrollButtons(true);
    bar_->setCursor(Qt::PointingHandCursor);
    auto* strip_layout = new QHBoxLayout(strip_);
    strip_layout->setContentsMargins(0, 0, 0, 0);
    strip_layout->addWidget(bar_);
    strip_layout->addStretch(1);
    strip_->setAutoFillBackground(true);

    auto* body_layout = new QVBoxLayout(body_);
    body_layout->setContentsMargins(0, 0, 0, 0);
    body_layout->addWidget(pages_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(strip_);
    layout->addWidget(body_, 1);

    connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        pages_->setCurrentIndex(index);
        emit current_changed(bar_->tabText(index));
    });
    follow_theme(this);
}

QWidget* TabView::add_tab(const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pages_->addWidget(page);
    bar_->addTab(name);
    bar_->setTabData(bar_->count() - 1, name);
    return page;
}

QWidget* TabView::tab(const QString& name) const {
    for (int i = 0; i < bar_->count(); ++i)
        if (bar_->tabText(i) == name) return pages_->widget(i);
    return nullptr;
}

QStringList TabView::tab_names() const {
    QStringList names;
    for (int i = 0; i < bar_->count(); ++i) names << bar_->tabText(i);
    return names;
}

void TabView::set_current(const QString& name) {
    for (int i = 0; i < bar_->count(); ++i)
        if (bar_->tabText(i) == name) bar_->setCurrentIndex(i);
}

QString TabView::current() const { return bar_->currentIndex() < 0 ? QString() : bar_->tabText(bar_->currentIndex()); }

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
    const int radius = std::max(1, px(6));
    bar_->setStyleSheet(
        QStringLiteral("QTabBar{background:transparent;border:none;}"
                       "QTabBar::tab{background:%1;color:%2;border:none;padding:%3px %4px;margin:0px;"
                       "min-height:%5px;}"
                       "QTabBar::tab:hover{background:%6;}"
                       "QTabBar::tab:selected{background:%7;color:%8;}"
                       "QTabBar::tab:selected:hover{background:%9;}"
                       "QTabBar::tab:first{border-top-left-radius:%10px;border-bottom-left-radius:%10px;}"
                       "QTabBar::tab:last{border-top-right-radius:%10px;border-bottom-right-radius:%10px;}"
                       "QTabBar::tab:only-one{border-radius:%10px;}"
                       "QTabBar QToolButton{background:%1;color:%2;border:none;}"
                       "QTabBar QToolButton:hover{background:%6;}")
            .arg(css(green::TAB.current()), css(green::TAB_TEXT.current()))
            .arg(px(3))
            .arg(px(12))
            .arg(px(22))
            .arg(css(green::TAB_HOVER.current()), css(green::BUTTON.current()), css(green::BUTTON_TEXT.current()),
                 css(green::BUTTON_HOVER.current()))
            .arg(radius));
    bar_->setFont(Theme::instance().font());
    QPalette p = strip_->palette();
    p.setColor(QPalette::Window, strip_color_.current());
    strip_->setPalette(p);
    strip_->layout()->setContentsMargins(0, px(4), 0, px(6));
}

}  // namespace proviantor::kit
