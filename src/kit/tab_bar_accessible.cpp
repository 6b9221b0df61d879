/*
 * Provides the accessibility interfaces of TabBar. TabBarAccessible presents the bar as a page tab
 * list whose children are one PageTabAccessible per tab, followed by the visible scroll arrows.
 * The tab interfaces are created lazily on first request, registered with QAccessible, and kept as
 * ids. The ids are replaced whenever the tab count changes, and released when the bar's interface
 * is destroyed. Each page tab reads its name, tooltip, screen rectangle and state from the bar by
 * index, and offers a Press action.
 */
#include "kit/tab_bar_accessible.h"

#include "kit/accessible_factory.h"
#include "kit/part_accessible.h"
#include "kit/tab_view.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QToolButton>
#include <QWindow>

namespace proviantor::kit {

namespace {

class PageTabAccessible : public PartAccessible<TabBar>, public QAccessibleActionInterface {
public:
    PageTabAccessible(TabBar* bar, int index) : PartAccessible(bar), index_(index) {}

    // An index at or past the count means the tab is gone; the methods below then return empty
    // results.
    bool isValid() const override { return owner_ && index_ < owner_->count(); }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return owner_->tab_name(index_);
        if (t == QAccessible::Description || t == QAccessible::Help) return owner_->tabToolTip(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // tabRect is in bar coordinates, so it is moved by the bar's screen origin.
        return owner_->tabRect(index_).translated(owner_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        s.selectable = true;
        s.focusable = true;
        const bool current = owner_->currentIndex() == index_;
        s.selected = current;
        // Focused only when the bar itself has keyboard focus and this is its current tab.
        s.focused = current && owner_->hasFocus();
        // A tab is invisible when it or the bar is hidden. Otherwise, a tab not wholly inside the
        // bar's rectangle is marked offscreen.
        if (!owner_->isVisible() || !owner_->isTabVisible(index_)) s.invisible = true;
        else if (!owner_->rect().contains(owner_->tabRect(index_))) s.offscreen = true;  // scrolled out of the strip
        s.disabled = !owner_->isTabEnabled(index_);
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // Only the action interface is offered; every other type gets nullptr.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // --- actions: "Press" shows the tab's page, as a click does ---
    QStringList actionNames() const override { return isValid() ? QStringList{pressAction()} : QStringList(); }
    void doAction(const QString& action) override {
        // A disabled tab ignores Press, as it would ignore a click.
        if (isValid() && action == pressAction() && owner_->isTabEnabled(index_)) owner_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return index_; }

private:
    int index_;
};

class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(TabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~TabBarAccessible() override { forget_tabs(); }

    // The tabs in order, then the arrow buttons while they show.
    int childCount() const override { return bar()->count() + int(arrows().size()); }
    // Indices past the tabs map to the visible arrows in the order that findChildren returns them.
    QAccessibleInterface* child(int index) const override {
        const int tabs = bar()->count();
        if (index < 0) return nullptr;
        if (index >= tabs) {
            const QList<QToolButton*> shown = arrows();
            return index - tabs < shown.size() ? QAccessible::queryAccessibleInterface(shown[index - tabs]) : nullptr;
        }
        // A changed count releases all ids and registers new ones for every index. For example,
        // going from 3 to 4 tabs releases three ids and creates four.
        if (ids_.size() != tabs) forget_tabs();
        if (ids_.isEmpty())
            for (int i = 0; i < tabs; ++i)
                ids_ << QAccessible::registerAccessibleInterface(new PageTabAccessible(bar(), i));
        // The index is below the tab count here, so it lies within ids_.
        return QAccessible::accessibleInterface(ids_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        // The search runs through child(), which may register the tab interfaces on the way.
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = bar()->mapFromGlobal(QPoint(x, y));
        for (QToolButton* arrow : arrows())
            if (arrow->geometry().contains(at)) return QAccessible::queryAccessibleInterface(arrow);
        const int tab = bar()->tabAt(at);
        return tab >= 0 ? child(tab) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // The current index is also the child index, because the tabs come first.
        return bar()->hasFocus() && bar()->currentIndex() >= 0 ? child(bar()->currentIndex()) : nullptr;
    }

private:
    TabBar* bar() const { return static_cast<TabBar*>(widget()); }
    QList<QToolButton*> arrows() const {
        QList<QToolButton*> shown;
        // Only direct, visible buttons count, so childCount changes as the arrows appear and hide.
        for (QToolButton* arrow : bar()->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (arrow->isVisible()) shown << arrow;
        return shown;
    }
    void forget_tabs() const { forget_interfaces(ids_); }

    // Mutable because the const child() fills it lazily.
    mutable QList<QAccessible::Id> ids_;
};

}  // namespace

void install_tab_bar_accessibility() { install_accessible_factory<TabBar, TabBarAccessible>(); }

}  // namespace proviantor::kit
