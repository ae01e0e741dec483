#include "downloads/nightdone.h"

#include <QSqlQuery>
#include <QVariant>

void NightDone::CreateTable()
{
    QSqlQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS night_done (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                             "night INTEGER NOT NULL, name TEXT NOT NULL DEFAULT '', size INTEGER NOT NULL DEFAULT 0)"));
}

void NightDone::Add(const QDateTime &night, const QString &name, qint64 size)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("INSERT INTO night_done (night, name, size) VALUES (?, ?, ?)"));
    query.addBindValue(night.toMSecsSinceEpoch());
    query.addBindValue(name);
    query.addBindValue(size);
    query.exec();
}

QList<NightDone::File> NightDone::All()
{
    QList<File> files;
    QSqlQuery query(QStringLiteral("SELECT name, size FROM night_done ORDER BY id"));
    while (query.next())
        files.append({query.value(0).toString(), query.value(1).toLongLong()});
    return files;
}

void NightDone::Clear()
{
    QSqlQuery(QStringLiteral("DELETE FROM night_done"));
}

void NightDone::KeepOnly(const QDateTime &night)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("DELETE FROM night_done WHERE night != ?"));
    query.addBindValue(night.toMSecsSinceEpoch());
    query.exec();
}
