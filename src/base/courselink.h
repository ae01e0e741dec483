#pragma once

#include <QByteArray>
#include <QString>

// A course link as exported notes carry it: "kaverlon:LID-CID" opens the course, and
// "kaverlon:LID-CID?item=ID&t=SECONDS" opens it at a moment of one of its items (the ids in
// hexadecimal). Any Markdown tool shows it as a link that the desktop hands back to the player.
struct CourseLink
{
    QString key;     // "LID-CID" as the link writes it (not checked here)
    QByteArray item; // the item's id (12 bytes); empty when the link names none
    int seconds = 0; // the moment in the item

    // The link to the course.
    static QString Course(const QByteArray &lid, const QByteArray &cid);
    // The link to a moment of an item.
    static QString Make(const QByteArray &lid, const QByteArray &cid, const QByteArray &item, int seconds);
    // Splits what follows the scheme into the key and the moment; a moment that is not well
    // formed (an id of another length, a time that is not a number) is left out, so that the
    // link still opens the course.
    static CourseLink Parse(const QString &rest);
};
