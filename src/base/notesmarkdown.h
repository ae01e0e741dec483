#pragma once

#include "base/notes.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

// What an export says about the course besides its notes.
struct NotesSource
{
    QString title;                       // the course's title
    QByteArray lid, cid;                 // the course, for its links; no links when empty
    QDate date;                          // the day of the export; not written when null
    QHash<QByteArray, QString> segments; // an item's id -> its segment, as "2. Practice"
};

// A course's notes as Markdown: the course title, the day and a link to the course, then by
// segment and item (numbers and titles) each note as "- [mm:ss](link) text", the link opening
// the course at that moment of that item (CourseLink). Whatever the texts hold reads as typed:
// Markdown and HTML in them are escaped, line breaks become spaces.
class NotesMarkdown
{
public:
    // The notes must come in the order Notes::Course gives them.
    static QString Text(const NotesSource &source, const QList<Note> &notes);
    // A moment as "mm:ss"; the minutes go past 59 in items longer than an hour, and a moment
    // before the start reads as 00:00.
    static QString Stamp(int seconds);
    // Text that a Markdown reader shows as it is.
    static QString Escaped(const QString &text);
    // The name offered for a course's export: the title without what would turn, hide or break
    // the name (direction marks and overrides, controls, leading dots, folder separators and the
    // characters other systems refuse), cut to 200 bytes, "notes" when nothing is left, and ".md".
    static QString FileName(const QString &courseTitle);
    // Writes the text to a file in one piece: the file is replaced only once every byte is on
    // disk, and left as it was on failure, which `error` then describes.
    static bool Write(const QString &path, const QString &text, QString *error);
};
