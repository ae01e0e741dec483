/*
 * Stores file results as rows of night_done, each stamped with its window's opening time.
 * CreateTable comes first, since the other methods name the table directly. Add appends a row, All
 * reads them back, and the deletions pick rows by kind, by window or not at all.
 */
#include "downloads/nightdone.h"

#include "base/owntable.h"

#include <QSqlQuery>
#include <QVariant>

void NightDone::CreateTable()
{
    // AUTOINCREMENT keeps SQLite from reusing a deleted row's id, so ordering by id remains
    // insertion order after a deletion.
    OwnTable{"night_done",
             "CREATE TABLE night_done (id INTEGER PRIMARY KEY AUTOINCREMENT, night INTEGER NOT NULL, "
             "name TEXT NOT NULL DEFAULT '', size INTEGER NOT NULL DEFAULT 0, kind INTEGER NOT NULL DEFAULT 0, "
             "code INTEGER NOT NULL DEFAULT 0)",
             "id night name size kind code", "id", {}}
        .Ensure();
}

void NightDone::Add(const QDateTime &night, const File &file)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("INSERT INTO night_done (night, name, size, kind, code) VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(night.toMSecsSinceEpoch());
    query.addBindValue(file.name);
    query.addBindValue(file.size);
    query.addBindValue(file.kind);
    query.addBindValue(file.code);
    query.exec();
}

QList<NightDone::File> NightDone::All()
{
    QList<File> files;
    QSqlQuery query(QStringLiteral("SELECT name, size, kind, code FROM night_done ORDER BY id"));
    while (query.next())
        files.append({query.value(0).toString(), query.value(1).toLongLong(), query.value(2).toInt(),
                      query.value(3).toInt()});
    return files;
}

void NightDone::ClearFailed()
{
    // A QSqlQuery built from text runs at once, so the temporary needs no exec.
    QSqlQuery(QStringLiteral("DELETE FROM night_done WHERE kind != 0"));
}

void NightDone::Clear()
{
    QSqlQuery(QStringLiteral("DELETE FROM night_done"));
}

void NightDone::KeepOnly(const QDateTime &night)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("DELETE FROM night_done WHERE night != ?"));
    // Matches Add's stamp to the millisecond: a window given even 1 ms off loses its rows.
    query.addBindValue(night.toMSecsSinceEpoch());
    query.exec();
}
