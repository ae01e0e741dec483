#pragma once

#include <QDateTime>

// The wall clock of the night download window and of the exam page's countdowns. It runs with
// the system clock; a test may move it to a moment of its own, from which it runs on at the real
// pace, so that a night window or an exam's minutes are exercised in seconds.
class WallClock
{
public:
    static QDateTime Now();
    // From now on Now() reads `moment` plus the time passed since this call.
    static void Set(const QDateTime &moment);
    // Back to the system clock.
    static void Reset();

private:
    static qint64 offsetMs;
};
