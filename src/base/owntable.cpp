/*
 * Brings one table of the database to the shape its statements need. Ensure creates the table when
 * it is absent, then has Shaped read the columns and key back from SQLite. A match goes straight
 * on to the follow-up statements, while a mismatch goes through Rebuild and is checked again.
 * Everything runs on the default connection, which must be open before Ensure is called.
 */
#include "base/owntable.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cstdio>

bool OwnTable::Shaped() const
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT name, pk FROM pragma_table_info(?)"));
    query.addBindValue(QString::fromLatin1(name));
    if (!query.exec())
        return false;
    QStringList present;
    QStringList keyed; // by their place in the key
    while (query.next()) {
        present << query.value(0).toString();
        const int place = query.value(1).toInt();
        if (place > 0) {
            // Columns arrive in table order, not key order, so the list is padded to the place
            // needed. For a key (b, a) over the columns a, b, the first row gives ["", "a"] and
            // the second fills in "b".
            while (keyed.size() < place)
                keyed << QString();
            keyed[place - 1] = query.value(0).toString();
        }
    }
    // Columns beyond the listed ones are accepted; the key below must match exactly, order
    // included.
    for (const QString &column : QString::fromLatin1(columns).split(' '))
        if (!present.contains(column))
            return false;
    return keyed == QString::fromLatin1(key).split(' ');
}

bool OwnTable::RunAfter() const
{
    for (const QString &statement : after)
        if (!QSqlQuery().exec(statement))
            return false;
    return true;
}

bool OwnTable::Ensure() const
{
    const QString table = QString::fromLatin1(name);
    // The result of the CREATE is not looked at here: if it failed, the table has no columns and
    // Shaped turns it down.
    if (!QSqlDatabase::database().tables().contains(table))
        QSqlQuery().exec(QString::fromLatin1(create));
    if (Shaped())
        return RunAfter();
    std::fprintf(stderr, "kaverlon: the table %s is not in the shape this program needs; rebuilding it\n", name);
    if (Rebuild() && Shaped() && RunAfter())
        return true;
    std::fprintf(stderr, "kaverlon: the table %s could not be rebuilt\n", name);
    return false;
}

// The damaged table is renamed, the table made anew, the values of the columns both have copied
// (rows the new key or constraints refuse are left out), and the damaged one dropped.
bool OwnTable::Rebuild() const
{
    const QString table = QString::fromLatin1(name);
    const QString damaged = table + QStringLiteral("_damaged");
    QSqlDatabase db = QSqlDatabase::database();
    if (!db.transaction())
        return false;
    QSqlQuery query(db);
    // A leftover from earlier is dropped first, since a rename onto an existing name fails.
    // Indexes follow the renamed table and go when it is dropped, so Ensure runs `after` only once
    // this is through.
    bool done = query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(damaged)) &&
                query.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, damaged)) &&
                query.exec(QString::fromLatin1(create));
    QStringList common;
    QSqlQuery old(db);
    old.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    old.addBindValue(damaged);
    done = done && old.exec();
    while (done && old.next())
        if (QString::fromLatin1(columns).split(' ').contains(old.value(0).toString()))
            common << old.value(0).toString();
    // An unfinished SELECT can keep SQLite from dropping a table, so this one is closed before the
    // DROP below.
    old.finish();
    if (done && !common.isEmpty())
        done = query.exec(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %2 FROM %3")
                              .arg(table, common.join(QStringLiteral(", ")), damaged));
    done = done && query.exec(QStringLiteral("DROP TABLE %1").arg(damaged)) && db.commit();
    // SQLite undoes renames and creations too, so the old table is back under its own name.
    if (!done)
        db.rollback();
    return done;
}
