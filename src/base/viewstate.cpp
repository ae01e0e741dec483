#include "base/viewstate.h"

#include <QSqlQuery>
#include <QVariant>

void ViewState::CreateTable()
{
    QSqlQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS view_state (key TEXT PRIMARY KEY, val BLOB)"));
}

QByteArray ViewState::Get(const QString &key)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT val FROM view_state WHERE key = ?"));
    query.addBindValue(key);
    return query.exec() && query.next() ? query.value(0).toByteArray() : QByteArray();
}

void ViewState::Set(const QString &key, const QByteArray &value)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("REPLACE INTO view_state (key, val) VALUES (?, ?)"));
    query.addBindValue(key);
    query.addBindValue(value);
    query.exec();
}
