/*
 * Writes an item's position and length as text; Setup fixes the total and the format that Playing
 * then uses, so it comes first.
 */
#include "player/ltime.h"

#include <QTime>

#include <algorithm>

LTime::LTime(QWidget *parent) : QLabel("00:00:00", parent) {}

QString LTime::FormatFor(int seconds)
{
    // 599 seconds read 9:59, and 600 read 10:00.
    if (seconds < 600)
        return "m:ss";
    if (seconds < 3600)
        return "mm:ss";
    return "h:mm:ss";
}

void LTime::Setup(int seconds)
{
    total = seconds;
    format = FormatFor(seconds);
}

QString LTime::Time(int seconds) const
{
    return QTime(0, 0).addMSecs(seconds * 1000).toString(format);
}

void LTime::Playing(int seconds)
{
    current = seconds;
    // A position past the total leaves 0, not a negative time.
    const QString now = remaining ? "-" + Time(std::max(0, total - seconds)) : Time(seconds);
    setText(now + "/" + Time(total));
}

void LTime::mouseReleaseEvent(QMouseEvent *)
{
    remaining = !remaining;
    Playing(current);
}
