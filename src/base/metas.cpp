#include "base/metas.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

namespace {
const int kUserKey = 1;
// The access segment until the course service has sent one.
const QString kNoAccess(32, QLatin1Char('0'));
}

bool Metas::Number(const QByteArray &id, qint64 &value)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT num FROM metas WHERE id=? AND key=0"));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return false;
    value = query.value(0).toLongLong();
    return true;
}

bool Metas::SetNumber(const QByteArray &id, qint64 value)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("REPLACE INTO metas (id, key, num) VALUES (?, 0, ?)"));
    query.addBindValue(id);
    query.addBindValue(value);
    return query.exec();
}

QJsonObject Metas::User(const QByteArray &lid)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT buf FROM metas WHERE id = ? AND key = ?"));
    query.addBindValue(lid);
    query.addBindValue(kUserKey);
    if (!query.exec() || !query.next())
        return QJsonObject();
    return QJsonDocument::fromJson(query.value(0).toByteArray()).object();
}

void Metas::SetUser(const QByteArray &lid, const QJsonObject &user)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("REPLACE INTO metas (id, key, buf) VALUES (?, ?, ?)"));
    query.addBindValue(lid);
    query.addBindValue(kUserKey);
    query.addBindValue(QJsonDocument(user).toJson(QJsonDocument::Compact));
    query.exec();
}

QString Metas::Access(const QJsonObject &user)
{
    // The whole string: "$" alone would let a final newline through into the fetch path.
    static const QRegularExpression hex32(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{32}")));
    const QString access = user.value(QStringLiteral("access")).toString();
    return hex32.match(access).hasMatch() ? access : kNoAccess;
}
