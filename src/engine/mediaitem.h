#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

// What the engine needs of a media item, as a value copied when the item starts: the engine
// keeps no pointer into the course view, whose rows may go while the item plays.
struct MediaItem
{
    // The variant to play: the low-complexity file when preferred and present.
    bool Low(bool preferLow) const { return preferLow && sizes[1] != 0; }
    // The media file of an item in its course folder and on the content-delivery hosts:
    // hexadecimal id, "L" for the low-complexity variant, ".qiro".
    static QString FileName(const QByteArray &id, bool low)
    {
        return QString::fromLatin1(id.toHex()) + (low ? QStringLiteral("L.qiro") : QStringLiteral(".qiro"));
    }

    QByteArray id;                    // the item's id (12 bytes), as the session knows it
    QString folder;                   // course folder holding the media files
    QString fileNames[2];             // file names of the normal and the low-complexity variant
    qint64 sizes[2] = {0, 0};         // byte sizes of the two variants (0: no such variant)
    int cdn[2] = {0, 0};              // content-delivery host masks of the two variants
    QString prefix;                   // course part of the fetch path (Fetcher::CoursePrefix)
    bool audio = false;               // an audio recording: nothing to show
    int seconds = 0;                  // length
    QString title;
    QString image;                    // picture shown while an audio item plays (empty: none)
    QList<QPair<QString, int>> parts; // chapters: title and start in seconds
    QStringList captions;             // languages of its caption tracks (CaptionFile), as listed
};

Q_DECLARE_METATYPE(MediaItem)
