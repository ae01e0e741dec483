#pragma once

#include "captions/cue.h"

#include <QVector>

// The cues of one caption track in the order of their start, with what a player asks of them:
// the cues on screen at a media time, the line a transcript marks, the cue before and after.
// Cues may overlap; each is shown for its own time.
class CaptionTrack
{
public:
    CaptionTrack() = default;
    // Takes cues in any order (kept stable among equal starts).
    explicit CaptionTrack(QVector<Cue> cues);

    const QVector<Cue> &Cues() const { return cues; }
    bool IsEmpty() const { return cues.isEmpty(); }
    int Size() const { return cues.size(); }
    const Cue &At(int index) const { return cues.at(index); }

    // Indexes of the cues shown at `ms`, earliest start first.
    QVector<int> Showing(qint64 ms) const;
    // The cue a transcript marks at `ms`: the last one started by then (-1 before the first).
    int Current(qint64 ms) const;
    // The first cue starting after `ms` (-1 when none).
    int Next(qint64 ms) const;
    // The cue to go back to from `ms`: the start of the one playing when it began more than
    // kBackSlack ago, else the one before it (-1 when none).
    int Previous(qint64 ms) const;

    // Going back within this much of a cue's start goes to the cue before it.
    static const qint64 kBackSlack = 1000;

private:
    // Index of the first cue starting after `ms`.
    int After(qint64 ms) const;

    QVector<Cue> cues;
    // latest[i]: the latest end among cues 0..i, so that a look back stops early.
    QVector<qint64> latest;
};
