/*
 * Holds the time and mark arithmetic of the exam and the countdown of the wait between attempts.
 * Wait fixes the end as a wall-clock moment in waitEnd, and WaitTick measures what is left against
 * it each time, then offers the start button again. The other functions bring stored values into
 * range and turn durations into text.
 */
#include "player/mexam.h"

#include "base/wallclock.h"
#include "library/wexam.h"
#include "widgets/bload.h"

#include <QLabel>
#include <QTimer>
#include <cmath>

namespace {
constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 1440;
constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kSecondsPerHour = 3600;
constexpr qint64 kSecondsPerMinute = 60;
// Highest pass mark: every answer correct.
constexpr int kFullMark = 100;
}

// Pads each part to two digits: 3725 gives 01:02:05.
QString MExam::Clock(int seconds)
{
    return QString("%1:%2:%3")
        .arg(seconds / kSecondsPerHour, 2, 10, QChar('0'))
        .arg(seconds % kSecondsPerHour / kSecondsPerMinute, 2, 10, QChar('0'))
        .arg(seconds % kSecondsPerMinute, 2, 10, QChar('0'));
}

// Rounds to the nearest whole unit: 60 stays in minutes, 90 becomes 2 hours, 1500 becomes 1 day.
QString MExam::WaitPhrase(int minutes)
{
    if (minutes <= kMinutesPerHour)
        return tr("%n minute(s)", nullptr, minutes);
    if (minutes <= kMinutesPerDay)
        return tr("%n hour(s)", nullptr, int(std::lround(double(minutes) / kMinutesPerHour)));
    return tr("%n day(s)", nullptr, int(std::lround(double(minutes) / kMinutesPerDay)));
}

// Drops the leading units that are zero: 65 gives 1:05, 3725 gives 1:02:05, and 90061 gives one
// day and 1:01:01.
QString MExam::WaitText(qint64 s)
{
    const auto twoDigits = [](qint64 n) { return QString("%1").arg(n, 2, 10, QChar('0')); };
    const QString seconds = twoDigits(s % kSecondsPerMinute);
    if (s < kSecondsPerHour)
        return QString::number(s / kSecondsPerMinute) + ":" + seconds;
    const QString clock = QString::number(s % kSecondsPerDay / kSecondsPerHour) + ":" +
                          twoDigits(s % kSecondsPerHour / kSecondsPerMinute) + ":" + seconds;
    if (s < kSecondsPerDay)
        return clock;
    return tr("%n day(s)", nullptr, int(s / kSecondsPerDay)) + " " + clock;
}

int MExam::Percent(int correct, int count)
{
    if (count <= 0)
        return kFullMark; // nothing was answered wrong
    // Two of three gives 67, so a mark of 67 is reached.
    return int(std::lround(correct * 100.0 / count));
}

// The upper bound keeps a mark above 100 from being out of reach.
int MExam::Mark(const WExam *row) { return qBound(0, row->mark, kFullMark); }

// A negative value becomes 0, which the callers take as no time limit or no wait.
int MExam::Minutes(int minutes) { return qBound(0, minutes, kMaxMinutes); }

qint64 MExam::SecondsTo(qint64 deadline)
{
    const qint64 ms = deadline - WallClock::Now().toMSecsSinceEpoch();
    // Time left rounds up and time past rounds towards zero: 1 ms gives 1, -999 ms gives 0, -1000
    // ms gives -1.
    return ms > 0 ? (ms + 999) / 1000 : -(-ms / 1000);
}

void MExam::Wait(qint64 seconds)
{
    waitEnd = WallClock::Now().toMSecsSinceEpoch() + seconds * 1000;
    waiting->show();
    waitTimer->start();
    // Fills the text at once instead of after the first interval. It comes last because a wait of
    // zero ends here, stopping the timer and hiding the label again.
    WaitTick();
}

void MExam::WaitTick()
{
    const qint64 left = SecondsTo(waitEnd);
    if (left <= 0) {
        // The whole wait has been counted down: the exam may be taken again.
        waitTimer->stop();
        result->hide();
        timeUp->hide();
        waiting->hide();
        start->show();
        return;
    }
    waiting->setText(tr("Exam Wait %1").arg(WaitText(left)));
}
