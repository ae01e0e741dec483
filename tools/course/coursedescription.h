#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A chapter of a media item: its title and where it begins.
struct Chapter
{
    QString title;
    int at = 0; // seconds
};

// One multiple-choice question of an exam; the first option is the right answer.
struct Question
{
    QByteArray id;
    QString text;
    QString picture; // file name in "data", or empty
    QStringList options;
};

// One entry of the course, in the order the course shows it. Segments are entries too: each
// groups the entries that follow it up to the next segment.
struct Entry
{
    enum Kind { Segment, Video, Audio, Text, Files, Exam, Custom };

    Kind kind = Segment;
    QString key;         // the publisher's name of the entry, from which `id` is derived
    QByteArray id;       // 12 bytes
    QString place;       // where the entry is described, for messages
    QString title;
    QString description; // HTML
    bool hidden = false;

    // Video and audio.
    QString source;      // absolute path of the media file to pack
    bool low = false;    // also pack the low-complexity variant
    int hostMask = 0;    // content-delivery numbers holding the files, as a bit mask
    QList<Chapter> chapters;
    QString picture;     // audio: file name in "data" shown while it plays
    QMap<QString, QString> captions; // language tag -> absolute path of its caption file

    // Text and files pages.
    QString text;        // HTML
    int minutes = 0;     // reading time; for an exam, the time allowed
    QStringList pictures; // file names in "data" that the page shows
    QStringList files;   // file names in "files" that a files page offers

    // Exam.
    int mark = 0;        // percentage that passes
    int wait = 0;        // minutes a failed attempt waits
    bool prerequisite = false;
    bool online = false;
    QList<Question> questions;

    QString type;        // a custom entry's own kind in the document

    bool isMedia() const { return kind == Video || kind == Audio; }
};

// A course as its publisher describes it, with every file it names found and checked.
struct CourseDescription
{
    QString file;        // the description file
    QByteArray lid;      // 12 bytes
    QByteArray cid;      // 12 bytes
    QString title;
    QString description; // HTML
    QString picture;     // file name in "data", or empty
    QString access;      // 32 hex digits guarding media paths, or empty
    QList<Entry> entries;
    QMap<QString, QString> pictures; // file name in "data" -> source path
    QMap<QString, QString> files;    // file name in "files" -> source path

    // Reads and checks a description; on failure `error` says what is wrong and where.
    static bool Read(const QString &file, CourseDescription *out, QString *error);
    // The 12-byte id of a name: 24 hex digits are taken as they stand, anything else is hashed
    // with its scope, so the same description always gives the same ids.
    static QByteArray Id(const QString &scope, const QString &name);
    // The course key a learner adds to the library: hex(lid) "-" hex(cid).
    QString Key() const;
};
