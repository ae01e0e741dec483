#pragma once

#include "captions/transcriptsearch.h"

#include <QDateTime>
#include <QDir>
#include <QVector>

class CourseIndex;

// The transcripts of an open course, for the course view's search: each media item's track in
// the language read first (the interface's where the item has it), read from the course folder
// the first time a search needs it and again when its file changed. An item whose track is not
// in the folder yet (never played, or its fetch failed) is not searched but counted, so the view
// can say so.
class CourseTranscripts
{
public:
    struct Hit
    {
        int item = -1;    // index into the course index's items
        qint64 start = 0; // the cue's start, in milliseconds
        QString text;     // the cue's text
    };

    // The transcripts of the course `index` describes, kept in `folder`.
    void Reset(const QDir &folder, const CourseIndex &index, const QString &interfaceTag);
    // The cues holding `phrase` in the course's order, at most `most` of them; `missing` takes
    // the number of items whose transcript is not there to search.
    QVector<Hit> Find(const QString &phrase, int most, int *missing);
    bool IsEmpty() const { return transcripts.isEmpty(); }

    // Largest track read, as the player fetches them.
    static const qint64 kMostBytes = 8 * 1024 * 1024;

private:
    struct Transcript
    {
        int item = -1;
        QString path;
        QDateTime modified; // of the file read (invalid: not read)
        CaptionTrack track;
        TranscriptSearch search;
    };

    // Reads a transcript whose file is new or changed; false while there is none.
    static bool Fresh(Transcript &transcript);

    QVector<Transcript> transcripts;
};
