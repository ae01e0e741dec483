/*
 * Stores two values per course, the last item and the rate step, in one row of a table of its own.
 * The public getters and setters go through Column and SetColumn, which differ only in the column
 * they are given. A failed write is not reported.
 */
#include "base/courseplay.h"

#include "base/owntable.h"

#include <QSqlQuery>
#include <QVariant>

// Highest rate step: 4.0x.
static constexpr int kTopRate = 35;

bool CoursePlay::CreateTable()
{
    return OwnTable{"courseplay",
                    "CREATE TABLE courseplay (lid BLOB, cid BLOB, item BLOB, "
                    "rate INTEGER NOT NULL DEFAULT -1, PRIMARY KEY (lid, cid))",
                    "lid cid item rate", "lid cid", {}}
        .Ensure();
}

static QVariant Column(const char *column, const QByteArray &lid, const QByteArray &cid)
{
    // A missing row, a NULL and a failed query all come back as a null QVariant, which the callers
    // turn into "none".
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT %1 FROM courseplay WHERE lid = ? AND cid = ?").arg(QLatin1String(column)));
    query.addBindValue(lid);
    query.addBindValue(cid);
    return query.exec() && query.next() ? query.value(0) : QVariant();
}

static void SetColumn(const char *column, const QByteArray &lid, const QByteArray &cid, const QVariant &value)
{
    QSqlQuery query;
    // The upsert changes the one column and leaves the other alone. For a new row the other takes
    // its default, so SetLastItem on a new course leaves the rate at -1.
    query.prepare(QStringLiteral("INSERT INTO courseplay (lid, cid, %1) VALUES (?, ?, ?) "
                                 "ON CONFLICT (lid, cid) DO UPDATE SET %1 = excluded.%1")
                      .arg(QLatin1String(column)));
    query.addBindValue(lid);
    query.addBindValue(cid);
    query.addBindValue(value);
    query.exec();
}

QByteArray CoursePlay::LastItem(const QByteArray &lid, const QByteArray &cid)
{
    return Column("item", lid, cid).toByteArray();
}

void CoursePlay::SetLastItem(const QByteArray &lid, const QByteArray &cid, const QByteArray &item)
{
    SetColumn("item", lid, cid, item);
}

int CoursePlay::Rate(const QByteArray &lid, const QByteArray &cid)
{
    bool read = false;
    // `read` is false for a null value, which toInt would otherwise pass off as step 0.
    const int step = Column("rate", lid, cid).toInt(&read);
    // A value that no rate slider gives (a damaged row) counts as none.
    return read && step >= 0 && step <= kTopRate ? step : -1;
}

void CoursePlay::SetRate(const QByteArray &lid, const QByteArray &cid, int step)
{
    SetColumn("rate", lid, cid, step);
}
