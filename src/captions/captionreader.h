#pragma once

#include "captions/captiontrack.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// Reads a caption file, WebVTT or SRT (told apart by the "WEBVTT" signature), into a track.
// Reading never fails: whatever can be read is kept and every fault is noted with its line, so
// that a player shows what it can and a publishing tool refuses a file with faults.
//
// Taken as they come: a byte-order mark, CRLF or CR line ends, hours of up to five digits,
// SRT's comma before the milliseconds, NOTE, STYLE and REGION blocks, cue identifiers and cue
// settings (of which the line position is kept). Faults: bytes that are not UTF-8 (read as
// Latin-1, so the text is still there), a block without timing, a time that does not read, a
// cue that ends before it starts (left out), cues out of order (put in order), a cue that starts
// at or after the item's end (left out) or ends after it (cut there), a text longer than
// CueText::kMostCharacters (cut). Cues that overlap are no fault: each shows for its own time.
class CaptionReader
{
public:
    struct Fault
    {
        int line = 0; // 1-based line of the file; 0 for the file as a whole
        QString what;
    };

    // `lengthMs` is the item's length (below 1: unknown, nothing is cut to it).
    explicit CaptionReader(qint64 lengthMs = 0) : length(lengthMs) {}

    CaptionTrack Read(const QByteArray &bytes);
    const QVector<Fault> &Faults() const { return faults; }
    // The first fault as "line N: what", or an empty string.
    QString FirstFault() const;

    // "[hhhhh:]mm:ss.mmm" (or with a comma, and fewer digits) in milliseconds; -1 when it does not read.
    static qint64 Time(const QString &text);

private:
    struct Block
    {
        int line = 0;         // line of its first line
        QStringList lines;
    };

    static QString Decode(const QByteArray &bytes, bool *utf8);
    static QVector<Block> Blocks(const QString &text);
    void ReadBlock(const Block &block, bool vtt, QVector<Cue> &cues);
    bool ReadTiming(const QString &line, int number, Cue &cue);
    static CueLine LineSetting(const QString &settings);
    void Fit(QVector<Cue> &cues);
    void Note(int line, const QString &what) { faults.append({ line, what }); }

    qint64 length;
    QVector<Fault> faults;
};
