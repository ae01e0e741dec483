#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// One watched interval of a media item, in units of 5 seconds.
struct VView
{
    qint16 start;
    qint16 end;

    // Seconds in 5-second units, rounded to the nearest unit (halves away from zero).
    static qint16 Units(int seconds);
    // The view report of an item: its 12-byte id, then start and end of every interval as
    // big-endian 16-bit integers, in the order recorded.
    static QByteArray Report(const QByteArray &id, const QList<VView> &views);
};
