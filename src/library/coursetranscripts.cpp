/*
 * Searches the caption tracks of a course's media items and loads each when a search first needs
 * it. Reset works out the paths; Find goes through them in course order, has Fresh load or reload
 * the file, and collects the matching cues. Parsed tracks stay in memory until the next Reset or a
 * change of the file's time.
 */
#include "library/coursetranscripts.h"

#include "library/courseindex.h"

#include "captions/captionfile.h"
#include "captions/captionreader.h"

#include <QFileInfo>

void CourseTranscripts::Reset(const QDir &folder, const CourseIndex &index, const QString &interfaceTag)
{
    transcripts.clear();
    for (int i = 0; i < index.items.size(); ++i) {
        const CourseIndex::Item &item = index.items[i];
        if (item.type != WContent::MEDIA)
            continue;
        const QStringList languages =
            CaptionFile::Ordered(CaptionFile::Languages(item.entry.value(CaptionFile::kField)), interfaceTag);
        const QString path = CaptionFile::Path(folder.path(), item.id, languages.value(0));
        // An item without a path gets no transcript, so Find does not count it as missing.
        if (path.isEmpty())
            continue;
        Transcript transcript;
        transcript.item = i;
        transcript.path = path;
        transcripts.append(transcript);
    }
}

bool CourseTranscripts::Fresh(Transcript &transcript)
{
    const QFileInfo file(transcript.path);
    if (!file.isFile() || file.size() > kMostBytes)
        return false;
    // `modified` is invalid until the first read, so it cannot equal the time of an existing file
    // and the track gets loaded.
    if (file.lastModified() == transcript.modified)
        return true;
    QFile in(transcript.path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The length is not known here; the player cuts cues to it when it plays.
    transcript.track = CaptionReader().Read(in.readAll());
    transcript.search = TranscriptSearch(transcript.track);
    transcript.modified = file.lastModified();
    return !transcript.track.IsEmpty();
}

QVector<CourseTranscripts::Hit> CourseTranscripts::Find(const QString &phrase, int most, int *missing)
{
    QVector<Hit> hits;
    *missing = 0;
    const QString folded = TranscriptSearch::Fold(phrase);
    if (folded.isEmpty())
        return hits;
    for (Transcript &transcript : transcripts) {
        if (!Fresh(transcript)) {
            ++*missing;
            continue;
        }
        for (int cue : transcript.search.FindFolded(folded)) {
            // This leaves just the inner loop: the remaining transcripts are still checked, so
            // `missing` covers the whole course even when the hits are full.
            if (hits.size() >= most)
                break;
            const Cue &c = transcript.track.At(cue);
            hits.append({ transcript.item, c.start, c.text });
        }
    }
    return hits;
}
