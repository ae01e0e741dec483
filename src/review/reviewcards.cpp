/*
 * Joins `notes` with `review_cards` to build cards, and writes answers back. Due and All append
 * their own condition or order to one shared SELECT and go through Read, where Take turns each row
 * into a ReviewCard or rejects it. Answer gets its outcome from Preview, which runs the scheduler,
 * then stores the new schedule and logs the answer. Days are Julian day numbers throughout, so
 * intervals are plain additions. CreateTables has to succeed before the rest is used; a SELECT
 * that fails reads as an empty result.
 */
#include "review/reviewcards.h"

#include "base/owntable.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

// The two tables, each checked at every start for the shape the statements below need.
static const OwnTable kCards{"review_cards",
                            "CREATE TABLE review_cards (note INTEGER PRIMARY KEY, card INTEGER NOT NULL, "
                            "due INTEGER NOT NULL DEFAULT 0, last INTEGER NOT NULL DEFAULT 0, stability REAL "
                            "NOT NULL DEFAULT 0, difficulty REAL NOT NULL DEFAULT 0, reps INTEGER NOT NULL "
                            "DEFAULT 0, lapses INTEGER NOT NULL DEFAULT 0)",
                            "note card due last stability difficulty reps lapses", "note", {}};
// A log rather than a state: a note gets a new row for each answer, so `note` is not unique here
// as it is in review_cards.
static const OwnTable kAnswers{"review_answers",
                              "CREATE TABLE review_answers (id INTEGER PRIMARY KEY AUTOINCREMENT, note "
                              "INTEGER NOT NULL, day INTEGER NOT NULL, rating INTEGER NOT NULL, days INTEGER "
                              "NOT NULL)",
                              "id note day rating days", "id", {}};

// Seconds a card's loop starts before the note's moment and ends after it.
static constexpr int kLoopBefore = 10;
static constexpr int kLoopAfter = 5;

// The notes that are cards, with their schedule: a row says so, or the note has text.
static const char *const kSelect =
    "SELECT n.lid, n.cid, n.id, n.mid, n.num, n.item, n.at, n.text, c.note, c.due, c.last, "
    "c.stability, c.difficulty, c.reps, c.lapses FROM notes n LEFT JOIN review_cards c ON c.note = n.id "
    "WHERE (c.note IS NULL AND n.text <> '') OR c.card = 1";

// The moment is first brought inside the item, then the window is cut at its ends. With a length
// of 600, second 100 gives 90 to 105, second 4 gives 0 to 9 and second 598 gives 588 to 600. With
// length 0 the end is not cut.
QPair<int, int> ReviewCard::Loop(int seconds, int length)
{
    const int at = length > 0 ? qBound(0, seconds, length) : qMax(0, seconds);
    const int end = at + kLoopAfter;
    return {qMax(0, at - kLoopBefore), length > 0 ? qMin(length, end) : end};
}

bool ReviewCards::CreateTables() { return kCards.Ensure() && kAnswers.Ensure(); }

bool ReviewCards::SetCard(qint64 note, bool card, const QDate &firstDay)
{
    // On conflict only `card` changes, so unmarking a note and marking it again keeps its due day
    // and memory; `firstDay` matters only when the row is new.
    QSqlQuery query;
    query.prepare(QStringLiteral("INSERT INTO review_cards (note, card, due) VALUES (?, ?, ?) "
                                 "ON CONFLICT (note) DO UPDATE SET card = excluded.card"));
    query.addBindValue(note);
    query.addBindValue(card ? 1 : 0);
    query.addBindValue(firstDay.toJulianDay());
    return query.exec();
}

bool ReviewCards::IsCard(qint64 note, const QString &text)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT card FROM review_cards WHERE note = ?"));
    query.addBindValue(note);
    if (query.exec() && query.next())
        return query.value(0).toInt() == 1;
    // With no row the text decides, the same rule as in kSelect. A failed query ends here too.
    return !text.isEmpty();
}

// A stored number that is one: SQLite keeps whatever a damaged row holds.
static bool Whole(const QVariant &value, qint64 &out)
{
    // The LEFT JOIN gives NULL in these columns for a note without a row, so NULL has to read as
    // 0, which makes such a note a new card.
    if (value.isNull()) {
        out = 0;
        return true;
    }
    // The type SQLite actually returned is tested, because toLongLong would also parse text such
    // as "12" and turn other text into 0.
    const QMetaType::Type type = QMetaType::Type(value.type());
    if (type != QMetaType::LongLong && type != QMetaType::Int && type != QMetaType::Double)
        return false;
    out = value.toLongLong();
    return out >= 0;
}

static bool Real(const QVariant &value, double &out)
{
    if (value.isNull()) {
        out = 0;
        return true;
    }
    const QMetaType::Type type = QMetaType::Type(value.type());
    if (type != QMetaType::LongLong && type != QMetaType::Int && type != QMetaType::Double)
        return false;
    out = value.toDouble();
    return std::isfinite(out) && out >= 0;
}

// Reads the card of the query's current row; false when the row is damaged.
static bool Take(const QSqlQuery &query, ReviewCard &card)
{
    card.lid = query.value(0).toByteArray();
    card.cid = query.value(1).toByteArray();
    // Filled by position: the values follow the order of Note's fields, and the column numbers
    // follow kSelect's list. A column added in the middle of that list shifts all the numbers
    // after it.
    card.note = {query.value(2).toLongLong(), query.value(3).toByteArray(), query.value(4).toInt(),
                 query.value(5).toString(), query.value(6).toInt(), query.value(7).toString(), QString()};
    qint64 reps = 0;
    qint64 lapses = 0;
    if (!Whole(query.value(9), card.due) || !Whole(query.value(10), card.last) ||
        !Real(query.value(11), card.memory.stability) || !Real(query.value(12), card.memory.difficulty) ||
        !Whole(query.value(13), reps) || !Whole(query.value(14), lapses))
        return false;
    card.reps = int(qMin<qint64>(reps, INT_MAX));
    card.lapses = int(qMin<qint64>(lapses, INT_MAX));
    // A card answered before holds a difficulty between 1 and 10.
    if (!card.memory.IsNew() && (card.memory.difficulty < 1 || card.memory.difficulty > 10))
        return false;
    return card.note.item.size() == 12 && card.note.seconds >= 0;
}

QList<ReviewCard> ReviewCards::Read(const QString &where, const QVariantList &values, int *damaged)
{
    QSqlQuery query;
    query.setForwardOnly(true);
    // kSelect ends in `... OR c.card = 1`, and AND binds tighter than OR, so a condition appended
    // here filters only the notes marked as cards in a row; those without a row pass regardless.
    // That suits Due, where they count as due anyway. `where` becomes part of the SQL, and its
    // values are bound to the question marks in order.
    query.prepare(QString::fromLatin1(kSelect) + where);
    for (const QVariant &value : values)
        query.addBindValue(value);
    QList<ReviewCard> cards;
    int bad = 0;
    if (query.exec()) {
        while (query.next()) {
            ReviewCard card;
            if (Take(query, card))
                cards.append(card);
            else
                ++bad;
        }
    }
    if (damaged)
        *damaged = bad;
    return cards;
}

QList<ReviewCard> ReviewCards::Due(const QDate &today, int *damaged)
{
    // Rows whose due day is not a number are read too, to be counted as damaged.
    QList<ReviewCard> cards = Read(
        QStringLiteral(" AND (c.due IS NULL OR c.due <= ? OR typeof(c.due) <> 'integer') "
                       "ORDER BY c.due, n.lid, n.cid, n.num, n.at, n.id"),
        {QVariant(today.toJulianDay())}, damaged);
    // The typeof test also lets through a fractional due day, which Take accepts as a number even
    // when it lies in the future. The day is therefore compared again on the values read; a due
    // day stored as text has already been counted as damaged.
    const qint64 day = today.toJulianDay();
    cards.erase(std::remove_if(cards.begin(), cards.end(), [day](const ReviewCard &card) { return card.due > day; }),
                cards.end());
    return cards;
}

QList<ReviewCard> ReviewCards::All(int *damaged)
{
    return Read(QStringLiteral(" ORDER BY n.lid, n.cid, n.num, n.mid, n.at, n.id"), {}, damaged);
}

QHash<QByteArray, int> ReviewCards::DueByCourse(const QDate &today)
{
    // Counted in SQL without going through Take, so a row damaged in a column other than `due` is
    // still in the count although Due leaves it out.
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT n.lid, n.cid, count(*) FROM notes n LEFT JOIN review_cards c "
                                 "ON c.note = n.id WHERE ((c.note IS NULL AND n.text <> '') OR "
                                 "(c.card = 1 AND typeof(c.due) = 'integer' AND c.due <= ?)) "
                                 "GROUP BY n.lid, n.cid"));
    query.addBindValue(today.toJulianDay());
    QHash<QByteArray, int> due;
    if (query.exec())
        while (query.next())
            due.insert(query.value(0).toByteArray() + query.value(1).toByteArray(), query.value(2).toInt());
    return due;
}

Fsrs::Outcomes ReviewCards::Preview(const ReviewCard &card, const QDate &today)
{
    // A clock set back before the last answer counts as no time passed.
    const qint64 elapsed = card.last > 0 ? qMax<qint64>(0, today.toJulianDay() - card.last) : 0;
    // The scheduler is built with its default weights and retention, and Answer comes through here
    // too, so a previewed interval is the one stored for the same day.
    return Fsrs().Next(card.memory, int(qMin<qint64>(elapsed, INT_MAX)));
}

bool ReviewCards::Answer(ReviewCard &card, Fsrs::Rating rating, const QDate &today)
{
    // Outcomes start with Again at index 0 while ratings start at 1. A new card answered Good gets
    // 3 days, so it is due on today + 3 with reps 1 and lapses 0.
    const Fsrs::Outcome outcome = Preview(card, today)[rating - 1];
    ReviewCard after = card;
    after.memory = outcome.memory;
    after.last = today.toJulianDay();
    after.due = after.last + outcome.days;
    after.reps += 1;
    // Looks at the memory before the answer: failing a card never answered before is not a lapse.
    if (rating == Fsrs::Again && !card.memory.IsNew())
        after.lapses += 1;
    QSqlQuery query;
    query.prepare(QStringLiteral("INSERT INTO review_cards (note, card, due, last, stability, difficulty, "
                                 "reps, lapses) VALUES (?, 1, ?, ?, ?, ?, ?, ?) ON CONFLICT (note) DO "
                                 "UPDATE SET card = 1, due = excluded.due, last = excluded.last, "
                                 "stability = excluded.stability, difficulty = excluded.difficulty, "
                                 "reps = excluded.reps, lapses = excluded.lapses"));
    for (const QVariant &value : {QVariant(after.note.id), QVariant(after.due), QVariant(after.last),
                                  QVariant(after.memory.stability), QVariant(after.memory.difficulty),
                                  QVariant(after.reps), QVariant(after.lapses)})
        query.addBindValue(value);
    if (!query.exec())
        return false;
    query.prepare(QStringLiteral("INSERT INTO review_answers (note, day, rating, days) VALUES (?, ?, ?, ?)"));
    for (const QVariant &value : {QVariant(after.note.id), QVariant(after.last), QVariant(int(rating)),
                                  QVariant(outcome.days)})
        query.addBindValue(value);
    // The schedule row above decides success. This row feeds Totals, and the answer stands even if
    // it is not logged.
    query.exec();
    // The caller's card changes only once the schedule is stored, so after a false return it still
    // holds its old state.
    card = after;
    return true;
}

ReviewTotals ReviewCards::Totals()
{
    ReviewTotals totals;
    // `rating > 1` is 1 for each answer above Again and 0 for Again, so the sum counts the
    // recalled ones. Over an empty table sum gives NULL, which toInt reads as 0.
    QSqlQuery query(QStringLiteral("SELECT count(*), sum(rating > 1) FROM review_answers"));
    if (query.next()) {
        totals.answers = query.value(0).toInt();
        totals.recalled = query.value(1).toInt();
    }
    return totals;
}
