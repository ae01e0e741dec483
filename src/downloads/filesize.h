#pragma once

#include <QCoreApplication>
#include <QString>

// A media file's size as the interface shows it, and how much of it is on disk. A course
// document's size is believed only between one byte and kLargest: zero, a negative size or an
// absurd one (a petabyte) reads as unknown, and such a file is never queued, since the downloader
// needs the size to know where the file ends.
class FileSize
{
    Q_DECLARE_TR_FUNCTIONS(FileSize)

public:
    static constexpr qint64 kLargest = qint64(1) << 40; // 1 TiB

    static bool Known(qint64 bytes) { return bytes > 0 && bytes <= kLargest; }
    // "27.3 MB", in the system's number format with Latin digits; in a right-to-left interface
    // (Configs::ltr, which owns the interface's direction) as a left-to-right isolate, so that
    // the number stays before its unit inside a sentence.
    static QString Text(qint64 bytes);
    // The size with what is on disk of it: whole, partly (how much) or nothing.
    static QString State(qint64 size, qint64 onDisk);
};
