#pragma once

#include <QDateTime>

// The wall clock of the download window. It runs with the system clock; a test may move it to
// a moment of its own, from which it runs on at the real pace, so that a night window is
// exercised in seconds instead of hours.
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
