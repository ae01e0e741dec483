/*
 * Sorts the cues by start once, in the constructor, and answers questions about a media time by
 * binary search on those starts. After() is the common base: Next returns its result, Current the
 * index before it, and Previous works on from Current. Showing walks backwards from the same
 * point.
 */
#include "captions/captiontrack.h"

#include <algorithm>

CaptionTrack::CaptionTrack(QVector<Cue> list) : cues(std::move(list))
{
    std::stable_sort(cues.begin(), cues.end(), [](const Cue &a, const Cue &b) { return a.start < b.start; });
    latest.reserve(cues.size());
    qint64 end = 0;
    for (const Cue &cue : cues) {
        end = std::max(end, cue.end);
        latest.append(end);
    }
}

int CaptionTrack::After(qint64 ms) const
{
    const auto it = std::upper_bound(cues.begin(), cues.end(), ms,
                                     [](qint64 t, const Cue &cue) { return t < cue.start; });
    return int(it - cues.begin());
}

QVector<int> CaptionTrack::Showing(qint64 ms) const
{
    QVector<int> found;
    // A cue that has ended does not stop the walk, only latest does. With cues 0–10 s and 2–3 s
    // latest is 10, 10, so at 5 s the first is still found.
    for (int i = After(ms) - 1; i >= 0 && latest[i] > ms; --i)
        if (cues[i].Shows(ms))
            found.prepend(i);
    return found;
}

int CaptionTrack::Current(qint64 ms) const
{
    return After(ms) - 1;
}

int CaptionTrack::Next(qint64 ms) const
{
    const int next = After(ms);
    return next < cues.size() ? next : -1;
}

int CaptionTrack::Previous(qint64 ms) const
{
    const int current = Current(ms);
    if (current < 0)
        return -1;
    if (ms - cues[current].start > kBackSlack)
        return current;
    // Cues that start together count as one line.
    int before = current;
    while (before >= 0 && cues[before].start >= cues[current].start)
        --before;
    return before >= 0 ? before : current;
}
