/*
 * Keeps the night downloads' settings in memory and mirrors them to a key/value table. The
 * constructor fills the members from the table; after that the getters answer from memory, and
 * each setter updates its member, then goes through Store.
 */
#include "downloads/nightsettings.h"

#include <QSqlQuery>
#include <QVariant>

NightSettings::NightSettings(QObject *parent) : QObject(parent)
{
    QSqlQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS night_settings (key TEXT PRIMARY KEY, value INTEGER)"));
    // The member still holds its default here, so it doubles as the fallback. Bounds apply on
    // reading too: a stored 5000 becomes 1024.
    reserveGb = qBound(0, Read(QStringLiteral("reserve_gb"), reserveGb), kLargestReserve);
    ahead = Read(QStringLiteral("ahead"), ahead) != 0;
    budgetGb = qBound(1, Read(QStringLiteral("budget_gb"), budgetGb), kLargestBudget);
    aheadCount = qBound(1, Read(QStringLiteral("ahead_count"), aheadCount), kMostAhead);
    freeRoom = Read(QStringLiteral("free_room"), freeRoom) != 0;
}

// A failed query and a missing key both give the fallback.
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
    // Setters assign their member before calling Store, so slots on this signal read the new
    // value.
    emit Changed();
}

void NightSettings::SetReserveGb(int gb)
{
    reserveGb = qBound(0, gb, kLargestReserve);
    Store(QStringLiteral("reserve_gb"), reserveGb);
}

void NightSettings::SetAhead(bool on)
{
    ahead = on;
    Store(QStringLiteral("ahead"), on ? 1 : 0);
}

void NightSettings::SetBudgetGb(int gb)
{
    budgetGb = qBound(1, gb, kLargestBudget);
    Store(QStringLiteral("budget_gb"), budgetGb);
}

void NightSettings::SetAheadCount(int count)
{
    aheadCount = qBound(1, count, kMostAhead);
    Store(QStringLiteral("ahead_count"), aheadCount);
}

void NightSettings::SetFreeRoom(bool on)
{
    freeRoom = on;
    Store(QStringLiteral("free_room"), on ? 1 : 0);
}
