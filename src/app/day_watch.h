#pragma once
// Notices when the local date changes while the program stays open: a timer at the next local
// midnight (and at least once an hour, since a sleeping computer holds its timers), and a look at
// the clock whenever the app asks (the window became active, the computer woke). Reads the clock
// through `now()`, so tests turn the day with a fixed clock.

#include "model/best_before.h"

#include <QObject>
#include <QTimer>

namespace proviantor {

class DayWatch : public QObject {
    Q_OBJECT
public:
    explicit DayWatch(QObject* parent);

    // Looks at the clock: a new day is reported once; the timer is set again.
    void check();
    Date day() const { return day_; }
    // Milliseconds until the timer looks next.
    int remaining_ms() const { return timer_.remainingTime(); }

    static constexpr int LONGEST_WAIT_MS = 60 * 60 * 1000;
    // After midnight rather than on it: a timer may fire a little early.
    static constexpr int AFTER_MIDNIGHT_MS = 50;

signals:
    void day_turned();

private:
    void arm();

    Date day_;
    QTimer timer_;
};

}  // namespace proviantor
