#pragma once

#include "review/reviewcards.h"
#include "review/studylog.h"

#include <QHash>
#include <QList>
#include <QString>

// The review cards and the study log as files other programs read: CSV (RFC 4180, a header
// row, UTF-8) and, for the cards, a text file that flash-card programs import (tab-separated,
// HTML fields; front: the moment and the course, back: the note's text and the link that opens
// the moment).
class ReviewExport
{
public:
    // Course names by lid + cid, as the library holds them.
    static QHash<QByteArray, QString> CourseNames();

    static QString CardsCsv(const QList<ReviewCard> &cards, const QHash<QByteArray, QString> &names);
    static QString StudyCsv(const QList<StudyLog::Entry> &entries, const QHash<QByteArray, QString> &names);
    static QString CardsText(const QList<ReviewCard> &cards, const QHash<QByteArray, QString> &names);

    // A field as CSV writes it: quoted when it holds a comma, a quote or a line break.
    static QString CsvField(const QString &text);
    // The link that opens the card's moment in the player.
    static QString MomentLink(const ReviewCard &card);
};
