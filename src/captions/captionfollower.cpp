/*
 * Keeps the showing cues in step with a media clock by means of a single-shot timer. Follow reads
 * the clock, emits Changed when something differs and plans the next look. The timer calls Look,
 * which goes through Follow again and records how late an awaited edge was met. SetTrack and
 * SetRunning call Follow too, so a new track or rate replaces the sleep already planned.
 */
#include "captions/captionfollower.h"

#include <algorithm>
#include <cmath>

CaptionFollower::CaptionFollower(std::function<qint64()> clock, QObject *parent)
    : QObject(parent), clock(std::move(clock))
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &CaptionFollower::Look);
}

void CaptionFollower::SetTrack(const CaptionTrack &value)
{
    track = value;
    edges.clear();
    edges.reserve(2 * track.Size());
    for (const Cue &cue : track.Cues())
        edges << cue.start << cue.end;
    std::sort(edges.begin(), edges.end());
    showing.clear();
    current = -1;
    lags.clear();
    Follow();
    // Follow stays silent when the new track has nothing to show yet, so the change of track is
    // announced here; listeners may hear twice.
    emit Changed();
}

void CaptionFollower::SetRunning(bool on, double value)
{
    running = on;
    // Follow divides by the rate, so zero and negative values become 1.
    rate = value > 0 ? value : 1.0;
    Follow();
}

qint64 CaptionFollower::NextEdge(qint64 ms) const
{
    // Strictly later than `ms`, so an edge just met is not awaited again.
    const auto it = std::upper_bound(edges.begin(), edges.end(), ms);
    return it == edges.end() ? -1 : *it;
}

void CaptionFollower::Look()
{
    // Follow overwrites `awaited`, so the edge is taken before the call.
    const qint64 edge = awaited;
    const qint64 ms = clock();
    Follow();
    if (edge >= 0 && ms >= edge && awaited != edge)
        lags.append(ms - edge);
}

void CaptionFollower::Follow()
{
    timer.stop();
    awaited = -1;
    const qint64 ms = clock();
    const QVector<int> nowShowing = ms < 0 ? QVector<int>() : track.Showing(ms);
    const int nowCurrent = ms < 0 ? -1 : track.Current(ms);
    if (nowShowing != showing || nowCurrent != current) {
        showing = nowShowing;
        current = nowCurrent;
        emit Changed();
    }
    if (track.IsEmpty())
        return;
    if (!running) {
        timer.start(kLongestSleepMs);
        return;
    }
    const qint64 edge = NextEdge(std::max<qint64>(ms, 0));
    // Past the last edge no timer runs, so a seek back is noticed only when the owner calls
    // Follow.
    if (edge < 0 && ms >= 0)
        return;
    // Wall time until the edge at this rate, rounded up so the look comes just after it.
    const double wall = ms < 0 ? kRetryMs : std::ceil((edge - ms) / rate);
    // At rate 2 an edge 300 ms ahead is due in 150 ms and is awaited. One 900 ms ahead needs 450
    // ms, so the timer sleeps 250 ms and awaits nothing, and that look records no lag.
    awaited = wall <= kLongestSleepMs ? edge : -1;
    timer.start(int(std::clamp<double>(wall, 1, kLongestSleepMs)));
}
