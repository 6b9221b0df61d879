/*
 * Keeps the last seen local date, and a single-shot timer calls check, which reports a changed
 * date and sets the timer again.
 */
#include "app/day_watch.h"

#include "model/environment.h"

#include <algorithm>

namespace proviantor {

DayWatch::DayWatch(QObject* parent) : QObject(parent), day_(today()) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &DayWatch::check);
    arm();
}

void DayWatch::check() {
    const Date now_day = today();
    if (now_day != day_) {
        day_ = now_day;
        emit day_turned();
    }
    arm();
}

void DayWatch::arm() {
    const auto wait = time_to_local_midnight().count() + AFTER_MIDNIGHT_MS;
    // The wait is capped at one hour, so three hours before midnight the timer fires after
    // 3,600,000 ms.
    timer_.start(int(std::clamp<long long>(wait, 0, LONGEST_WAIT_MS)));
}

}  // namespace proviantor
