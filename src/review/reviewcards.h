#pragma once

#include "base/notes.h"
#include "review/fsrs.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

// A note as a review card: the note, its course and where the card stands in its schedule.
struct ReviewCard
{
    QByteArray lid;
    QByteArray cid;
    Note note;
    Fsrs::Memory memory;
    qint64 due = 0;  // day of the next review (Julian day number); 0: due from the first day
    qint64 last = 0; // day of the last answer; 0: never answered
    int reps = 0;
    int lapses = 0;

    bool DueOn(const QDate &day) const { return due <= day.toJulianDay(); }
    // The A-B loop that replays the note's moment: from 10 s before it to 5 s after it, inside an
    // item of `length` seconds (0: its length is not known).
    static QPair<int, int> Loop(int seconds, int length);
};

// What the learner's review answers came to.
struct ReviewTotals
{
    int answers = 0;
    int recalled = 0; // answers other than Again
    double RecallRate() const { return answers ? double(recalled) / answers : 0; }
};

// The review cards, kept in tables of our own beside `notes` (main thread, default
// connection): `review_cards`, one row per note that the learner marked or unmarked as a card
// and per card answered, and `review_answers`, one row per answer. A note without a row is a
// card when it has text (a bare mark is not), due from the day it is first seen. Rows that do
// not read as a card's state are left out and counted as damaged.
class ReviewCards
{
public:
    // Makes the tables when they are missing and rebuilds one of another shape (OwnTable); false
    // when that fails.
    static bool CreateTables();

    // Makes the note a card or not, keeping any schedule it has. A new card is due on `firstDay`.
    static bool SetCard(qint64 note, bool card, const QDate &firstDay);
    // Whether the note is a card.
    static bool IsCard(qint64 note, const QString &text);
    // The cards due on `today` across every course in the library, earliest due first.
    static QList<ReviewCard> Due(const QDate &today, int *damaged = nullptr);
    // Every card of the library, by course, item and moment.
    static QList<ReviewCard> All(int *damaged = nullptr);
    // The number of cards due on `today` per course, keyed by lid + cid.
    static QHash<QByteArray, int> DueByCourse(const QDate &today);
    // Stores an answer given on `today`; the card as it stands after it, or false when the
    // database refused it.
    static bool Answer(ReviewCard &card, Fsrs::Rating rating, const QDate &today);
    // The outcomes of each answer to the card on `today`.
    static Fsrs::Outcomes Preview(const ReviewCard &card, const QDate &today);
    static ReviewTotals Totals();

private:
    static QList<ReviewCard> Read(const QString &where, const QVariantList &values, int *damaged);
};
