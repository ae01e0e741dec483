#pragma once

#include "captions/captiontrack.h"

#include <QObject>
#include <QTimer>
#include <QVector>

#include <functional>

// Follows a media clock through a track: which cues show and which line a transcript marks,
// announced when they change. Between two looks it sleeps until the next cue edge falls due at
// the rate playing (media time over rate), so an edge is met within a few milliseconds of media
// time at any rate instead of a fixed poll's interval; a seek, a loop's way back or skipped
// silence is met at the next look, which the owner asks for (Follow) when the clock jumps.
// Main thread.
class CaptionFollower : public QObject
{
    Q_OBJECT

public:
    // `clock` gives the media time in milliseconds, or a value below 0 while there is none.
    explicit CaptionFollower(std::function<qint64()> clock, QObject *parent = nullptr);

    void SetTrack(const CaptionTrack &track);
    const CaptionTrack &Track() const { return track; }
    // Playing at `rate`, or still (paused: a look now and then, for the frames stepped).
    void SetRunning(bool running, double rate);
    // Looks at the clock now and sleeps until the next edge.
    void Follow();

    const QVector<int> &Showing() const { return showing; }
    int Current() const { return current; }
    // Milliseconds of wall time until the next look (-1: none planned).
    int NextLookMs() const { return timer.isActive() ? timer.interval() : -1; }
    // For every edge met by a planned look: how late it was met, in milliseconds of media time
    // (what the benchmark reports). Cleared with the track.
    const QVector<qint64> &Lags() const { return lags; }

    // Longest sleep between two looks, so that a clock that moves on by itself (a seek the
    // owner did not mention) is met soon.
    static const int kLongestSleepMs = 250;
    // Sleep while the clock has no time yet (a start, a seek).
    static const int kRetryMs = 4;

signals:
    void Changed();

private:
    // A planned look: the edge it was planned for counts its lag.
    void Look();
    // The next cue edge (a start or an end) after `ms`, or -1 when none.
    qint64 NextEdge(qint64 ms) const;

    std::function<qint64()> clock;
    CaptionTrack track;
    QVector<qint64> edges; // every cue start and end, sorted
    QVector<int> showing;
    int current = -1;
    bool running = false;
    double rate = 1.0;
    qint64 awaited = -1; // the edge the planned look is for
    QVector<qint64> lags;
    QTimer timer;
};
