#pragma once

#include "base/notes.h"

#include <QList>
#include <QString>

// A course's notes as Markdown: the course title, then for each item its title and each note
// as "- [mm:ss] text". Whatever the texts hold reads as typed: Markdown and HTML in them are
// escaped, line breaks become spaces.
class NotesMarkdown
{
public:
    // The notes must come in the order Notes::Course gives them.
    static QString Text(const QString &courseTitle, const QList<Note> &notes);
    // A moment as "mm:ss"; the minutes go past 59 in items longer than an hour.
    static QString Stamp(int seconds);
    // Text that a Markdown reader shows as it is.
    static QString Escaped(const QString &text);
    // Writes the text to a file in one piece: the file is replaced only once every byte is on
    // disk, and left as it was on failure, which `error` then describes.
    static bool Write(const QString &path, const QString &text, QString *error);
};
