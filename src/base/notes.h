#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A note the learner wrote at a moment of a media item. The item's number and title are kept
// as they were when the note was taken, so that a note outlives its item's removal from the
// course document.
struct Note
{
    qint64 id = 0;     // row id in `notes`
    QByteArray item;   // the item's id (12 bytes)
    int number = 0;    // the item's row number in the course
    QString title;     // the item's title
    int seconds = 0;   // the moment in the item
    QString text;      // what the learner typed; empty for a bare mark
    QString caption;   // the caption on show when it was written; empty for none
};

// The learner's notes in the table `notes` of qo5.db (main thread, default connection), one row
// per note, by course. Every call is one statement, committed and synced before it returns.
class Notes
{
public:
    // Creates the table and its index when they are missing, rebuilds a table of another shape.
    // False when it could not.
    static bool CreateTable();
    // Stores a note of the course and returns its row id; 0 when it could not be stored, which
    // `error` then describes.
    static qint64 Add(const QByteArray &lid, const QByteArray &cid, const Note &note,
                      QString *error = nullptr);
    static bool SetText(qint64 id, const QString &text);
    static bool Remove(qint64 id);
    // The course's notes by item number, item and moment.
    static QList<Note> Course(const QByteArray &lid, const QByteArray &cid);
    // As much of a note's text as a tool tip shows: cut after a thousand characters.
    static QString Excerpt(const QString &text);
};
