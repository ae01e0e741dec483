#include "base/wallclock.h"

qint64 WallClock::offsetMs = 0;

QDateTime WallClock::Now()
{
    return QDateTime::currentDateTime().addMSecs(offsetMs);
}

void WallClock::Set(const QDateTime &moment)
{
    offsetMs = QDateTime::currentDateTime().msecsTo(moment);
}

void WallClock::Reset()
{
    offsetMs = 0;
}
