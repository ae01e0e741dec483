/*
 * Adds one shared atomic offset to both the system time and a monotonic timer, so that Set and
 * Reset shift the two together.
 */
#include "base/wallclock.h"

#include <QElapsedTimer>

std::atomic<qint64> WallClock::offsetMs{0};

QDateTime WallClock::Now()
{
    return QDateTime::currentDateTime().addMSecs(offsetMs);
}

qint64 WallClock::SteadyMs()
{
    // Started by the first call and kept for the whole process, so only differences between
    // readings mean anything.
    static const QElapsedTimer since = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return since.elapsed() + offsetMs;
}

void WallClock::Set(const QDateTime &moment)
{
    offsetMs = QDateTime::currentDateTime().msecsTo(moment);
}

void WallClock::Reset()
{
    offsetMs = 0;
}
