#pragma once

#include <QDateTime>

#include <atomic>

// The wall clock of the night download window, of the exam page's countdowns and of the pause
// before a download is retried. It runs with the system clock; a test may move it to a moment of
// its own, from which it runs on at the real pace, so that a night window, an exam's minutes or
// a retry pause are exercised in seconds. Any thread may read it.
class WallClock
{
public:
    static QDateTime Now();
    // Milliseconds on the monotonic clock, moved as Now() is by Set: a pause measured on it is
    // not stretched or cut by a change of the system time, and a test that moves the clock on
    // ends it.
    static qint64 SteadyMs();
    // From now on Now() reads `moment` plus the time passed since this call.
    static void Set(const QDateTime &moment);
    // Back to the system clock.
    static void Reset();

private:
    static std::atomic<qint64> offsetMs;
};
