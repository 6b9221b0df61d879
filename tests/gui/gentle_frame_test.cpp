/*
 * Drives GentleScrollableFrame's wheel handling through a real shown window: a frame holding a
 * sized label and a combo box, beside a label outside any frame. Window builds the layout, wheel
 * sends one synthetic wheel event straight to a widget, and y and x read the frame's scroll bar
 * values back. The tests check that one event moves wheel_step(multiplier) times
 * ScrollableFrame::unit_px() pixels whatever its delta, that the static scroll_multiplier is read
 * when each event arrives, and that combos, content that fits, and Shift without wider content
 * move nothing the wrong way. MultiplierReset puts the shared static back to 1.0 when a test ends.
 */
#include "kit/combo_box.h"
#include "kit/gentle_scrollable_frame.h"
#include "kit/theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

using namespace proviantor::kit;

namespace {

// A window with a gentle frame and, beside it, a label in no frame.
struct Window {
    // The frame is fixed at frame_size, 300x300 by default, so content of 5000 px scrolls in that
    // direction and 50x50 content fits entirely.
    explicit Window(QSize content, QSize frame_size = {300, 300}) {
        auto* layout = new QHBoxLayout(&window);
        frame = new GentleScrollableFrame(&window, 0);
        frame->setFixedSize(frame_size);
        inside = new QLabel(QStringLiteral("inside"), frame->content());
        inside->setMinimumSize(content);
        frame->content_layout()->addWidget(inside);
        combo = new ComboBox({"a", "b", "c"}, frame->content());
        frame->content_layout()->addWidget(combo);
        outside = new QLabel(QStringLiteral("outside"), &window);
        layout->addWidget(frame);
        layout->addWidget(outside);
        window.show();
        // The checks read scroll bar ranges, so the window must be shown and exposed before any
        // test scrolls.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    int y() const { return frame->area()->verticalScrollBar()->value(); }
    int x() const { return frame->area()->horizontalScrollBar()->value(); }
    // Half the maximum leaves room for a full step both up and down, so the measured difference is
    // never cut short by the range ends.
    void scroll_to_middle() {
        auto* bar = frame->area()->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
    }

    QWidget window;
    GentleScrollableFrame* frame;
    QLabel* inside;
    ComboBox* combo;
    QLabel* outside;
};

// The event is sent synchronously, so the frame has scrolled by the time wheel returns. It carries
// only a vertical angle delta, with no pixel delta, at local point (5,5) mapped to global
// coordinates.
void wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF pos(5, 5);
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// The destructor also runs when an EXPECT fails, so the changed multiplier never leaks into later
// tests that expect the default step of 4 units.
struct MultiplierReset {
    ~MultiplierReset() { GentleScrollableFrame::scroll_multiplier = 1.0; }
};

}  // namespace

TEST(GentleScrollableFrame, StepIsFourTimesTheMultiplierRoundedHalfToEvenAtLeastOne) {
    const struct {
        double multiplier;
        int step;
    } cases[] = {{0.3, 1},   {0.375, 2}, {0.5, 2},   {0.625, 2}, {0.75, 3},  {0.875, 4}, {1.0, 4}, {1.125, 4},
                 {1.375, 6}, {2.0, 8},   {3.0, 12},  {10.0, 40}, {0.0, 1},   {-2.0, 1},  {0.2, 1}};
    for (const auto& c : cases) EXPECT_EQ(GentleScrollableFrame::wheel_step(c.multiplier), c.step) << c.multiplier;
}

// Negative deltas of any size scroll towards the end by exactly one step. A delta of 0 does the
// same, and a positive delta moves back by one step.
TEST(GentleScrollableFrame, EachWheelEventMovesTheFixedStepWhateverItsDelta) {
    MultiplierReset reset;
    Window w(QSize(100, 5000));
    const int unit = ScrollableFrame::unit_px();
    for (double multiplier : {1.0, 0.5, 3.0}) {
        GentleScrollableFrame::scroll_multiplier = multiplier;  // read afresh on every event
        const int step = GentleScrollableFrame::wheel_step(multiplier) * unit;
        for (int delta : {-1, -120, -960}) {
            w.scroll_to_middle();
            const int before = w.y();
            wheel(w.inside, delta);
            EXPECT_EQ(w.y() - before, step) << multiplier << " " << delta;
        }
        w.scroll_to_middle();
        int before = w.y();
        wheel(w.inside, 0);  // a delta of 0 goes towards the end
        EXPECT_EQ(w.y() - before, step);
        before = w.y();
        wheel(w.inside, 480);
        EXPECT_EQ(w.y() - before, -step);
    }
}

// The combo keeps index 0, so it did not take the wheel. The frame moves 4 units, which is the
// default multiplier's step. An event on the outside label leaves the frame where it was.
TEST(GentleScrollableFrame, WheelOverAComboScrollsTheFrameAndOutsideNothingMoves) {
    Window w(QSize(100, 5000));
    w.scroll_to_middle();
    const int before = w.y();
    wheel(w.combo, -120);
    EXPECT_EQ(w.combo->currentIndex(), 0);
    EXPECT_EQ(w.y() - before, 4 * ScrollableFrame::unit_px());

    const int after = w.y();
    wheel(w.outside, -120);
    EXPECT_EQ(w.y(), after);
}

// yview (0,1) means all of the 50x50 content is visible in the 300x300 frame, so no delta and no
// modifier may move either bar.
TEST(GentleScrollableFrame, ContentThatFitsNeverMoves) {
    Window w(QSize(50, 50));
    ASSERT_EQ(w.frame->yview(), std::make_pair(0.0, 1.0));
    for (int delta : {-120, 0, 120}) {
        for (auto modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            wheel(w.inside, delta, modifiers);
            EXPECT_EQ(w.y(), 0);
            EXPECT_EQ(w.x(), 0);
        }
    }
}

// Content that is only tall must not scroll at all under Shift. Content that is also wide scrolls
// one step sideways and keeps y at 0.
TEST(GentleScrollableFrame, ShiftScrollsSidewaysOnlyWhenTheContentIsWider) {
    Window tall(QSize(50, 5000));
    tall.scroll_to_middle();
    const int y = tall.y();
    wheel(tall.inside, -120, Qt::ShiftModifier);
    EXPECT_EQ(tall.y(), y) << "no fall-back to vertical scrolling";
    EXPECT_EQ(tall.x(), 0);

    Window wide(QSize(5000, 5000));
    wheel(wide.inside, -120, Qt::ShiftModifier);
    EXPECT_EQ(wide.x(), 4 * ScrollableFrame::unit_px());
    EXPECT_EQ(wide.y(), 0);
}
