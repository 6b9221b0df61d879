#pragma once
// A vertical list inside a scroll area whose rows are made only when they come into the visible
// part of the area, so that building, showing and keeping a long list costs what the screen
// shows, not what the list holds. Rows far from the view are thrown away again once many have
// been made; the owner keeps whatever a row must remember (its entry's text) through `Drop`.
//
// Two kinds of entries stand one below the other: widgets made at once and kept (headings), and
// lazy rows, made by `Make` as they come near the view. A lazy row's height is that of the first
// row made until it is made itself. Tab and Shift+Tab walk through every entry in list order,
// making the next row when it does not exist yet and scrolling it into view.

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <vector>

class QAbstractScrollArea;

namespace proviantor::kit {

class LazyList : public QWidget {
    Q_OBJECT
public:
    // Makes the widget of the lazy row with this key, a child of the list.
    using Make = std::function<QWidget*(std::size_t key)>;
    // Told before the widget of the lazy row with this key is thrown away.
    using Drop = std::function<void(std::size_t key)>;

    LazyList(QWidget* parent, Make make, Drop drop);

    // A widget made by the caller (a child of the list), kept for the life of the list; it is
    // as wide as its size hint at the left, or as wide as the list. Spaces are pixels.
    void add_widget(QWidget* widget, bool full_width, int space_above = 0, int space_below = 0);
    // A row made by `Make` when it comes near the view; rows span the list's width.
    void add_lazy(std::size_t key, int space_above = 0, int space_below = 0);

    std::size_t entry_count() const { return entries_.size(); }
    // The widget of an entry, made now if it does not exist.
    QWidget* make(std::size_t entry);
    // Rows that exist at the moment.
    std::size_t made_rows() const { return made_rows_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Rows kept at most beyond those in view before far ones are thrown away.
    static constexpr std::size_t SPARE_ROWS = 96;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Entry {
        QPointer<QWidget> widget;
        bool lazy = false;
        bool full_width = true;
        std::size_t key = 0;
        int space_above = 0;
        int space_below = 0;
        int height = -1;  // the widget's height once known
        int top = 0;      // where the entry's space above begins
    };

    int height_of(const Entry& entry) const;
    int outer_height(const Entry& entry) const;
    void measure(Entry& entry);
    void relayout();
    // Tells the enclosing layout when the list's height or least width changed.
    void update_geometry_if_changed();
    void place(Entry& entry) const;
    // Makes the rows near the view, places what exists, throws away far rows.
    void fill();
    void drop_far_rows(std::size_t first, std::size_t last);
    QRect view_rect() const;
    void watch_scroll_area();
    std::size_t first_at(int y) const;
    std::size_t entry_of(const QWidget* widget) const;
    void give_focus(QWidget* target, bool next);

    Make make_;
    Drop drop_;
    std::vector<Entry> entries_;
    int row_estimate_ = -1;
    int total_height_ = 0;
    int min_width_ = 0;
    int hint_width_ = 0;
    std::size_t made_rows_ = 0;
    bool filling_ = false;
    bool moved_ = false;
    QSize reported_hint_;  // the sizes that the enclosing layout was told of
    QSize reported_minimum_;  // a row made had another height than was assumed
    QPointer<QAbstractScrollArea> area_;
};

}  // namespace proviantor::kit
