/*
 * Times the caption code on generated text: track builds a WebVTT file in memory, CaptionReader
 * turns it into a CaptionTrack, and TranscriptSearch indexes that track for phrase lookups.
 * Generating the text stays outside the timed spans, so the figures cover reading, indexing and
 * searching alone. A read with faults or a wrong cue count ends the run with exit code 1.
 */
#include "captionsbench.h"

#include "captions/captionreader.h"
#include "captions/captionwriter.h"
#include "captions/transcriptsearch.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

namespace {
constexpr int kCues = 2000;
constexpr qint64 kTrackMs = 2 * 3600 * 1000;
constexpr int kReads = 20;
constexpr int kItems = 100;

// A track as a publisher writes one: a cue every 3.6 s, every fifth in Farsi, speakers and markup.
QByteArray track(int item)
{
    QByteArray out = "WEBVTT\n\n";
    // 7,200,000 ms over 2,000 cues gives 3,600 ms a cue. Cue 1 runs from 3,600 to 7,000 ms: the
    // 200 ms gap keeps cues from touching and ends the last one inside the track.
    const qint64 step = kTrackMs / kCues;
    for (int i = 0; i < kCues; ++i) {
        out += QStringLiteral("%1\n%2 --> %3 line:-2\n")
                   .arg(i + 1)
                   .arg(CaptionWriter::Time(i * step), CaptionWriter::Time(i * step + step - 200))
                   .toUtf8();
        if (i % 5 == 4)
            out += QStringLiteral("<v مدرس>در این بخش حلقه‌ی شماره %1 را می‌بینیم\nو <b>نتیجه</b> را بررسی می‌کنیم\n").arg(i).toUtf8();
        else
            out += QStringLiteral("<v Lecturer %1>Item %1, line %2: the <i>decoder</i> hands each frame\nto the surface &amp; the clock\n")
                       .arg(item)
                       .arg(i)
                       .toUtf8();
        out += "\n";
    }
    return out;
}

// Sorts its own copy, so the caller's order survives. The list must not be empty; for an even
// count this is the upper of the two middle values, index 10 of 20 reads.
double medianOf(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
}

int RunCaptions()
{
    QTextStream out(stdout);
    const QByteArray file = track(0);
    QVector<double> reads;
    for (int i = 0; i < kReads; ++i) {
        QElapsedTimer timer;
        timer.start();
        CaptionReader reader(kTrackMs);
        const CaptionTrack read = reader.Read(file);
        reads.append(timer.nsecsElapsed() / 1e6);
        // Checked after the time is taken, so the check does not add to the figure.
        if (read.Size() != kCues || !reader.Faults().isEmpty()) {
            QTextStream(stderr) << "the bench track read wrong: " << read.Size() << " cues, " << reader.FirstFault() << "\n";
            return 1;
        }
    }
    out << QStringLiteral("parse_2000_median_ms=%1 parse_2000_max_ms=%2 track_bytes=%3\n")
               .arg(medianOf(reads), 0, 'f', 2)
               .arg(*std::max_element(reads.begin(), reads.end()), 0, 'f', 2)
               .arg(file.size());

    // Parsed before the timer starts, so index_100_ms holds no reading time.
    QVector<CaptionTrack> tracks;
    for (int item = 0; item < kItems; ++item)
        tracks.append(CaptionReader(kTrackMs).Read(track(item)));
    QElapsedTimer timer;
    timer.start();
    QVector<TranscriptSearch> index;
    for (const CaptionTrack &t : tracks)
        index.append(TranscriptSearch(t));
    const double indexMs = timer.nsecsElapsed() / 1e6;
    double slowest = 0;
    for (const QString &phrase : { QStringLiteral("Item 42, line 1998"), QStringLiteral("the clock"),
                                   QString::fromUtf8("حلقه‌ی شماره 4"), QStringLiteral("never said") }) {
        timer.restart();
        int hits = 0;
        // Folded once per phrase, inside the timed span, and reused for every index.
        const QString folded = TranscriptSearch::Fold(phrase);
        for (const TranscriptSearch &search : index)
            hits += search.FindFolded(folded).size();
        const double ms = timer.nsecsElapsed() / 1e6;
        slowest = std::max(slowest, ms);
        out << QStringLiteral("search \"%1\": %2 hits in %3 ms\n").arg(phrase).arg(hits).arg(ms, 0, 'f', 2);
    }
    out << QStringLiteral("index_100_ms=%1 search_100_max_ms=%2 cues_searched=%3\n")
               .arg(indexMs, 0, 'f', 1)
               .arg(slowest, 0, 'f', 2)
               .arg(kItems * kCues);
    return 0;
}
