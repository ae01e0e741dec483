/*
 * Keeps study time in one SQLite table, one row per day, course and item, and reads it back as
 * entries. Add folds new seconds into the row of its key, and the three readers differ in their
 * SELECT but share Rows, which turns columns into an Entry by position. CreateTable has to succeed
 * before the others find a table.
 */
#include "review/studylog.h"

#include "base/owntable.h"

#include <QSqlQuery>
#include <QVariant>

bool StudyLog::CreateTable()
{
    return OwnTable{"study_log",
                    "CREATE TABLE study_log (day INTEGER NOT NULL, lid BLOB NOT NULL, cid BLOB NOT NULL, "
                    "mid BLOB NOT NULL, learner REAL NOT NULL DEFAULT 0, media REAL NOT NULL DEFAULT 0, "
                    "silence REAL NOT NULL DEFAULT 0, PRIMARY KEY (day, lid, cid, mid))",
                    "day lid cid mid learner media silence", "day lid cid mid", {}}
        .Ensure();
}

bool StudyLog::Add(const Entry &entry)
{
    // Nothing to add counts as success, so false is left for a refused statement.
    if (entry.learner <= 0 && entry.media <= 0 && entry.silence <= 0)
        return true;
    QSqlQuery query;
    // The primary key makes this an upsert: 10 seconds stored and 5 more added leave one row with
    // 15.
    query.prepare(QStringLiteral("INSERT INTO study_log (day, lid, cid, mid, learner, media, silence) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (day, lid, cid, mid) DO UPDATE SET "
                                 "learner = learner + excluded.learner, media = media + excluded.media, "
                                 "silence = silence + excluded.silence"));
    // Bound in the order of the column list. Each negative sum becomes 0, so learner -2 with media
    // 3 adds 0 and 3 and no stored total shrinks.
    for (const QVariant &value : {QVariant(entry.day.toJulianDay()), QVariant(entry.lid), QVariant(entry.cid),
                                  QVariant(entry.item), QVariant(qMax(0.0, entry.learner)),
                                  QVariant(qMax(0.0, entry.media)), QVariant(qMax(0.0, entry.silence))})
        query.addBindValue(value);
    return query.exec();
}

static QList<StudyLog::Entry> Rows(QSqlQuery &query)
{
    QList<StudyLog::Entry> entries;
    // A failed query gives an empty list, the same as a table without rows.
    if (!query.exec())
        return entries;
    while (query.next())
        entries.append({QDate::fromJulianDay(query.value(0).toLongLong()), query.value(1).toByteArray(),
                        query.value(2).toByteArray(), query.value(3).toByteArray(), query.value(4).toDouble(),
                        query.value(5).toDouble(), query.value(6).toDouble()});
    return entries;
}

QList<StudyLog::Entry> StudyLog::Since(const QDate &from)
{
    QSqlQuery query;
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT day, lid, cid, mid, learner, media, silence FROM study_log "
                                 "WHERE day >= ? ORDER BY day"));
    query.addBindValue(from.toJulianDay());
    return Rows(query);
}

QList<StudyLog::Entry> StudyLog::All()
{
    QSqlQuery query;
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT day, lid, cid, mid, learner, media, silence FROM study_log "
                                 "ORDER BY day, lid, cid, mid"));
    return Rows(query);
}

QList<StudyLog::Entry> StudyLog::LastDays()
{
    QSqlQuery query;
    query.setForwardOnly(true);
    // The three zeros fill columns 4 to 6, which Rows reads by position.
    query.prepare(QStringLiteral("SELECT MAX(day), lid, cid, mid, 0, 0, 0 FROM study_log GROUP BY lid, cid, mid"));
    return Rows(query);
}
