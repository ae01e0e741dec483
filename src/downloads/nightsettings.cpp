#include "downloads/nightsettings.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
// The largest reserve that can be set, in GiB.
constexpr int kLargestReserve = 1024;
}

NightSettings::NightSettings(QObject *parent) : QObject(parent)
{
    QSqlQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS night_settings (key TEXT PRIMARY KEY, value INTEGER)"));
    reserveGb = qBound(0, Read(QStringLiteral("reserve_gb"), 0), kLargestReserve);
}

int NightSettings::Read(const QString &key, int fallback) const
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT value FROM night_settings WHERE key = ?"));
    query.addBindValue(key);
    return query.exec() && query.next() ? query.value(0).toInt() : fallback;
}

void NightSettings::Store(const QString &key, int value)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO night_settings (key, value) VALUES (?, ?)"));
    query.addBindValue(key);
    query.addBindValue(value);
    query.exec();
}

void NightSettings::SetReserveGb(int gb)
{
    reserveGb = qBound(0, gb, kLargestReserve);
    Store(QStringLiteral("reserve_gb"), reserveGb);
    emit Changed();
}
