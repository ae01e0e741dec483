#include "base/viewstate.h"

#include "base/owntable.h"

#include <QSqlQuery>
#include <QVariant>

// The longest value read: a window's geometry or a splitter's state is a few dozen bytes.
static constexpr int kMaxValueBytes = 64 * 1024;

bool ViewState::CreateTable()
{
    return OwnTable{"view_state", "CREATE TABLE view_state (key TEXT PRIMARY KEY, val BLOB)", "key val", "key", {}}
        .Ensure();
}

QByteArray ViewState::Get(const QString &key)
{
    QSqlQuery query;
    // A value far beyond what any view keeps is damage, read as none.
    query.prepare(QStringLiteral("SELECT val FROM view_state WHERE key = ? AND length(val) <= ?"));
    query.addBindValue(key);
    query.addBindValue(kMaxValueBytes);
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
