/*
 * A tab widget built from a TabBar in a strip above, or beside, a QStackedWidget inside a
 * transparent Frame. Bar indices and pages stay paired because add_tab appends to both, and the
 * bar's currentChanged drives the stack. Tabs are found by the name kept as tab data, with "&"
 * doubled only in the shown text. set_side turns the bar into a left column, whose tabs TabBar
 * paints itself as rounded segments. restyle, called from set_strip_color and set_side, applies
 * the style sheet, fonts, strip colour and margins.
 */
#include "kit/tab_view.h"

#include "kit/follow_theme.h"
#include "kit/frame.h"
#include "kit/layout_units.h"
#include "kit/palette_green.h"
#include "kit/tab_bar_accessible.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace proviantor::kit {

namespace {

// The padding of a tab in kit units, as the strip's style sheet gives it.
constexpr double TAB_PAD_X = 12;
constexpr double TAB_PAD_Y = 3;
// The least tab height in kit units; the style sheet's min-height and the column's tabSizeHint
// both use it.
constexpr double TAB_LEAST_HEIGHT = 22;

}  // namespace

// Each tab adds its text, its padding on both sides and 1 px for its right border, since the style
// sheet gives only the first tab a left border; that border is the final +1. For example, texts of
// 40 and 60 px at a pad of 12 give 65 + 85 + 1 = 151.
int TabBar::line_width() const {
    int width = 0;
    for (int i = 0; i < count(); ++i) width += fontMetrics().horizontalAdvance(tabText(i)) + 2 * px(TAB_PAD_X) + 1;
    return width + 1;
}

// The widest text plus its padding, plus 2 px for the left and right border that each tab has in
// the column.
int TabBar::column_width() const {
    int widest = 0;
    for (int i = 0; i < count(); ++i) widest = std::max(widest, fontMetrics().horizontalAdvance(tabText(i)));
    return widest + 2 * px(TAB_PAD_X) + 2;
}

// Outside the column, Qt's own size is used. In the column, for example, a font height of 15 with
// px leaving values unchanged gives a height of 22 + 6 + 2 = 30.
QSize TabBar::tabSizeHint(int index) const {
    if (!in_column()) return QTabBar::tabSizeHint(index);
    const int text_height = std::max(fontMetrics().height(), px(TAB_LEAST_HEIGHT));
    return {fontMetrics().horizontalAdvance(tabText(index)) + 2 * px(TAB_PAD_X) + 2,
            text_height + 2 * px(TAB_PAD_Y) + 2};
}

void TabBar::keyPressEvent(QKeyEvent* event) {
    // Keys on the numeric keypad carry KeypadModifier, so keypad Home and End still count as
    // plain.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        const bool home = event->key() == Qt::Key_Home;
        // Home searches from the first tab and End from the last, for a tab that is both enabled
        // and visible. If none is found, the current tab stays, but the key is still consumed.
        for (int step = 0; step < count(); ++step) {
            const int index = home ? step : count() - 1 - step;
            if (isTabEnabled(index) && isTabVisible(index)) {
                setCurrentIndex(index);
                break;
            }
        }
        event->accept();
        return;
    }
    QTabBar::keyPressEvent(event);
}

void TabBar::focusInEvent(QFocusEvent* event) {
    QTabBar::focusInEvent(event);
    // Only while accessibility is active: a screen reader is pointed at the current tab, not at
    // the strip as a whole.
    if (QAccessible::isActive() && currentIndex() >= 0) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(currentIndex());  // the tabs come first among the strip's children
        QAccessible::updateAccessibility(&focus);
    }
}

void TabBar::tabLayoutChange() {
    QTabBar::tabLayoutChange();
    const QList<QToolButton*> arrows = findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    // The fix applies only when exactly two direct buttons exist and both are shown.
    if (arrows.size() != 2 || !arrows[0]->isVisible() || !arrows[1]->isVisible()) return;
    QToolButton* first = arrows[0]->x() <= arrows[1]->x() ? arrows[0] : arrows[1];
    QToolButton* second = first == arrows[0] ? arrows[1] : arrows[0];
    const QRect a = first->geometry(), b = second->geometry();
    // The left button is cut so that it ends one pixel before the right one. For example, a
    // spanning x 100 to 129 and b starting at 120 leaves a ending at 119.
    if (a.intersects(b)) first->setGeometry(a.adjusted(0, 0, b.left() - a.right() - 1, 0));
}

void TabBar::paintEvent(QPaintEvent* event) {
    if (!in_column()) {
        QTabBar::paintEvent(event);
        return;
    }
    // A column of segments: the top corners of the first tab and the bottom corners of the last are
    // rounded; each tab has the strip's edge, the shown one the green fill.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = std::max(1, px(6));
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    for (int i = 0; i < count(); ++i) {
        // The half-pixel insets put the 1 px pen on pixel centres. Every tab but the last extends
        // half a pixel down, so its bottom edge lies on the next tab's top edge and they draw as
        // one line.
        const QRectF box = QRectF(tabRect(i)).adjusted(0.5, 0.5, -0.5, i == count() - 1 ? -0.5 : 0.5);
        const bool current = i == currentIndex();
        const bool hover = underMouse() && tabRect(i).contains(mouse);
        QPainterPath path;
        // A radius of 0 gives zero-size arcs, so the corners in the middle of the column stay
        // square; a single tab is rounded at both ends.
        const double top = i == 0 ? radius : 0, bottom = i == count() - 1 ? radius : 0;
        path.moveTo(box.left(), box.top() + top);
        path.arcTo(QRectF(box.left(), box.top(), 2 * top, 2 * top), 180, -90);
        path.lineTo(box.right() - top, box.top());
        path.arcTo(QRectF(box.right() - 2 * top, box.top(), 2 * top, 2 * top), 90, -90);
        path.lineTo(box.right(), box.bottom() - bottom);
        path.arcTo(QRectF(box.right() - 2 * bottom, box.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0, -90);
        path.lineTo(box.left() + bottom, box.bottom());
        path.arcTo(QRectF(box.left(), box.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
        path.closeSubpath();
        // Four fills: current or not, each with or without hover.
        const Color fill = current ? Color(hover ? palette::CHOSEN_HOVER : palette::CHOSEN) : (hover ? green::TAB_HOVER : green::TAB);
        p.setPen(QPen(green::CONTROL_EDGE.current(), 1));
        p.setBrush(fill.current());
        p.drawPath(path);
        p.setPen((current ? Color(palette::ON_CHOSEN) : green::TAB_TEXT).current());
        p.setFont(font());
        // TextShowMnemonic draws the doubled "&&" from add_tab as a single "&".
        p.drawText(tabRect(i).adjusted(px(TAB_PAD_X), 0, -px(TAB_PAD_X), 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                   tabText(i));
    }
}

TabView::TabView(QWidget* parent, double corner_radius)
    : QWidget(parent),
      bar_(new TabBar),
      strip_(new QWidget),
      strip_layout_(new QBoxLayout(QBoxLayout::LeftToRight, strip_)),
      body_(new Frame(nullptr, corner_radius, Color::transparent())),
      pages_(new QStackedWidget),
      strip_color_(green::WINDOW) {
    install_tab_bar_accessibility();
    bar_->setExpanding(false);
    bar_->setDrawBase(false);
    bar_->setElideMode(Qt::ElideNone);  // a name is never cut; the tabs scroll instead
    bar_->setUsesScrollButtons(true);
    bar_->setCursor(Qt::PointingHandCursor);
    bar_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bar_->setAttribute(Qt::WA_Hover);
    // The arrow buttons that scroll the tabs: arrows as large as the text, their way in German.
    for (QToolButton* arrow : bar_->findChildren<QToolButton*>()) {
        const bool left = arrow->objectName() == QLatin1String("ScrollLeftButton");
        arrow->setAccessibleName(left ? QStringLiteral("Reiter nach links blättern")
                                      : QStringLiteral("Reiter nach rechts blättern"));
        // Text characters replace Qt's arrows so that they follow the font that restyle sets.
        arrow->setArrowType(Qt::NoArrow);
        arrow->setText(left ? QStringLiteral("‹") : QStringLiteral("›"));
        arrow->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    strip_layout_->setSpacing(0);
    // Stretch 1 lets the bar take the strip's width, leaving the corner widget at the end.
    strip_layout_->addWidget(bar_, 1, Qt::AlignVCenter);
    // The strip paints its palette's Window colour, which restyle sets.
    strip_->setAutoFillBackground(true);

    auto* body_layout = new QVBoxLayout(body_);
    body_layout->setContentsMargins(0, 0, 0, 0);
    body_layout->addWidget(pages_);

    layout_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(strip_);
    layout_->addWidget(body_, 1);

    connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        // Index −1 when the last tab is gone; the stack and listeners are left alone.
        if (index < 0) return;
        pages_->setCurrentIndex(index);
        emit current_changed(bar_->tab_name(index));
    });
    follow_theme(this);
}

QWidget* TabView::add_tab(const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    kit::bare_layout<QVBoxLayout>(page);
    pages_->addWidget(page);
    // A tab bar reads "&" as the mark of a shortcut letter; the tab shows it as written.
    const int index = bar_->addTab(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // The unescaped name is kept as tab data, apart from the shown text.
    bar_->setTabData(index, name);
    return page;
}

QWidget* TabView::tab(const QString& name) const {
    for (int i = 0; i < bar_->count(); ++i)
        if (bar_->tab_name(i) == name) return pages_->widget(i);
    return nullptr;
}

QStringList TabView::tab_names() const {
    QStringList names;
    for (int i = 0; i < bar_->count(); ++i) names << bar_->tab_name(i);
    return names;
}

void TabView::set_current(const QString& name) {
    // With duplicate names, each match is made current in turn, so the last one stays current. An
    // unknown name changes nothing.
    for (int i = 0; i < bar_->count(); ++i)
        if (bar_->tab_name(i) == name) bar_->setCurrentIndex(i);
}

// An empty string when there are no tabs.
QString TabView::current() const { return bar_->currentIndex() < 0 ? QString() : bar_->tab_name(bar_->currentIndex()); }

int TabView::count() const { return bar_->count(); }

int TabView::current_index() const { return bar_->currentIndex(); }

void TabView::set_current_index(int index) {
    // An out-of-range index is ignored.
    if (index >= 0 && index < bar_->count()) bar_->setCurrentIndex(index);
}

TabView& TabView::set_fg_color(const Color& color) {
    body_->set_fg_color(color);
    return *this;
}

TabView& TabView::set_strip_color(const Color& color) {
    strip_color_ = color;
    restyle();
    return *this;
}

void TabView::set_corner_widget(QWidget* widget) {
    if (widget == corner_) return;
    // The old widget is only taken out of the layout; it is not deleted.
    if (corner_) strip_layout_->removeWidget(corner_);
    corner_ = widget;
    if (corner_) {
        strip_layout_->addWidget(corner_, 0, Qt::AlignVCenter);
        // Shown explicitly, since a widget added to a parent that is already visible stays hidden
        // otherwise.
        corner_->show();
    }
}

int TabView::pages_least_width() const {
    int widest = 0;
    // The widest minimumSizeHint among the pages, or 0 without pages.
    for (int i = 0; i < pages_->count(); ++i) widest = std::max(widest, pages_->widget(i)->minimumSizeHint().width());
    return widest;
}

void TabView::set_side(bool side) {
    if (side == this->side()) return;
    // The side layout has no room for the corner widget, so it is dropped.
    if (side) set_corner_widget(nullptr);
    bar_->setShape(side ? QTabBar::RoundedWest : QTabBar::RoundedNorth);
    // Beside the pages: the column at the top of the strip, the strip as high as the pages.
    layout_->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    strip_layout_->setDirection(side ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    strip_layout_->setAlignment(bar_, side ? Qt::AlignTop : Qt::AlignVCenter);
    // Fixed width in the column, so the bar keeps its own width instead of stretching.
    bar_->setSizePolicy(side ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
    restyle();
}

void TabView::restyle() {
    // Segmented tabs: the outer corners of the first and the last are rounded. Every tab has an
    // edge that stands out from the strip by 3:1, whatever its fill; the shown tab is filled green.
    const int radius = std::max(1, px(6));
    const QString edge = css(green::CONTROL_EDGE.current());
    // Placeholders: %1 is the tab background, %2 its text, %3 and %4 the padding, %5 the least
    // height, %6 hover, %7 to %9 the selected colours, %10 the radius, %11 the edge and %12 the
    // room for both scroll buttons. Dropping border-left on all but the first tab leaves one
    // shared edge between neighbours, as line_width counts.
    bar_->setStyleSheet(
        QStringLiteral("QTabBar{background:transparent;border:none;}"
                       "QTabBar::tab{background:%1;color:%2;border:1px solid %11;border-left:none;padding:%3px %4px;"
                       "margin:0px;min-height:%5px;}"
                       "QTabBar::tab:hover{background:%6;}"
                       "QTabBar::tab:selected{background:%7;color:%8;}"
                       "QTabBar::tab:selected:hover{background:%9;}"
                       "QTabBar::tab:first{border-left:1px solid %11;border-top-left-radius:%10px;"
                       "border-bottom-left-radius:%10px;}"
                       "QTabBar::tab:last{border-top-right-radius:%10px;border-bottom-right-radius:%10px;}"
                       "QTabBar::tab:only-one{border-radius:%10px;}"
                       "QTabBar::scroller{width:%12px;}"
                       "QTabBar QToolButton{background:%1;color:%2;border:1px solid %11;}"
                       "QTabBar QToolButton:hover{background:%6;}")
            .arg(css(green::TAB.current()), css(green::TAB_TEXT.current()))
            .arg(px(TAB_PAD_Y))
            .arg(px(TAB_PAD_X))
            .arg(px(TAB_LEAST_HEIGHT))
            .arg(css(green::TAB_HOVER.current()), css(Color(palette::CHOSEN).current()),
                 css(Color(palette::ON_CHOSEN).current()), css(Color(palette::CHOSEN_HOVER).current()))
            .arg(radius)
            .arg(edge)
            .arg(2 * std::max(12, px(18))));
    bar_->setFont(Theme::instance().font());
    // The arrows get their own font size, apart from the tab text.
    for (QToolButton* arrow : bar_->findChildren<QToolButton*>()) arrow->setFont(Theme::instance().font(11));
    QPalette p = strip_->palette();
    // The strip fills its background, so its palette's Window colour shows as the strip colour.
    p.setColor(QPalette::Window, strip_color_.current());
    strip_->setPalette(p);
    // In the column, px(10) on the right separates the tabs from the pages; on top, there is px(4)
    // above and px(6) below.
    if (side())
        strip_layout_->setContentsMargins(0, px(4), px(10), 0);
    else
        strip_layout_->setContentsMargins(0, px(4), 0, px(6));
}

}  // namespace proviantor::kit
