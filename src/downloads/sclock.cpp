/*
 * Gives the current time shifted by one shared offset, so a set moment keeps ticking.
 */
#include "downloads/sclock.h"

qint64 SClock::offsetMs = 0;

QDateTime SClock::Now()
{
    return QDateTime::currentDateTime().addMSecs(offsetMs);
}

void SClock::Set(const QDateTime &moment)
{
    offsetMs = QDateTime::currentDateTime().msecsTo(moment);
}

void SClock::Reset()
{
    offsetMs = 0;
}
