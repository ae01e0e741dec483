#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The values remembered per item and per library entry in `metas` (main thread, default
// connection): key 0 holds an item's number (a media item's resume position in seconds, an exam's
// last failed attempt in seconds since the epoch), key 1 a library entry's user-state object.
class Metas
{
public:
    // The item's number; false when none is stored.
    static bool Number(const QByteArray &id, qint64 &value);
    // False when the database refused the write (a full disk).
    static bool SetNumber(const QByteArray &id, qint64 value);
    // The user-state object of a library entry; empty when none is stored.
    static QJsonObject User(const QByteArray &lid);
    static void SetUser(const QByteArray &lid, const QJsonObject &user);
    // The access segment of the content-delivery paths in a user state: its "access" when that
    // is 32 lower-case hexadecimal digits, else 32 zeros.
    static QString Access(const QJsonObject &user);
};
