#pragma once

#include "captions/captiontrack.h"

#include <QString>
#include <QVector>

// Looks for a phrase in a track's cues. Text is compared folded: case, accents and other marks,
// the Arabic and Farsi forms of yeh and kaf, the zero-width non-joiner, tatweel and direction
// marks make no difference, and any run of white space or line breaks is one space. The folded
// text of every cue is made once, into one string, so a search is one scan.
class TranscriptSearch
{
public:
    TranscriptSearch() = default;
    explicit TranscriptSearch(const CaptionTrack &track);

    // The cues holding `phrase`, in order, each once; none for a phrase that folds to nothing.
    QVector<int> Find(const QString &phrase) const;
    // Same, for a phrase already folded (many tracks searched for one phrase).
    QVector<int> FindFolded(const QString &folded) const;

    static QString Fold(const QString &text);

private:
    QString folded;        // every cue's folded text, each followed by '\n'
    QVector<int> starts;   // where each cue's text begins in `folded`
};
