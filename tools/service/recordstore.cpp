#include "recordstore.h"

#include "envelope.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <memory>

namespace {
// The one table. Text columns hold lower-case hex; `received` is milliseconds since the epoch.
const char *const kTable =
    "CREATE TABLE IF NOT EXISTS records ("
    " digest TEXT PRIMARY KEY,"
    " kind INTEGER NOT NULL,"
    " learner TEXT NOT NULL,"
    " lid TEXT NOT NULL,"
    " cid TEXT NOT NULL,"
    " item TEXT NOT NULL,"
    " body %1 NOT NULL,"
    " received BIGINT NOT NULL)";
const char *const kIndex = "CREATE INDEX IF NOT EXISTS records_course ON records (lid, cid)";
const char *const kInsert =
    "INSERT INTO records (digest, kind, learner, lid, cid, item, body, received)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (digest) DO NOTHING";

QAtomicInt stores;

// The connections a thread opened, closed and removed when the thread ends.
struct ThreadConnections
{
    QStringList names;
    ~ThreadConnections()
    {
        for (const QString &name : names) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
};
thread_local ThreadConnections threadConnections;

QString failure(const QSqlError &error)
{
    return error.text().trimmed();
}
}

RecordStore::RecordStore(const DatabaseAddress &address)
    : where(address), prefix(QStringLiteral("records-%1-").arg(stores.fetchAndAddRelaxed(1)))
{
}

QSqlDatabase RecordStore::database(QString &why)
{
    const QString name = prefix + QString::number(quintptr(QThread::currentThreadId()));
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isValid()) {
        db = where.connection(name);
        threadConnections.names << name;
    }
    if (db.isOpen())
        return db;
    if (!db.open()) {
        why = QStringLiteral("%1: %2").arg(where.shown(), failure(db.lastError()));
        return QSqlDatabase();
    }
    if (!where.isPostgres())
        QSqlQuery(db).exec("PRAGMA synchronous=FULL");
    return db;
}

bool RecordStore::prepare(QString &why)
{
    QSqlDatabase db = database(why);
    if (!db.isValid())
        return false;
    if (!where.isPostgres()) {
        QSqlQuery wal(db);
        if (!wal.exec("PRAGMA journal_mode=WAL")) {
            why = QStringLiteral("%1: %2").arg(where.shown(), failure(wal.lastError()));
            return false;
        }
        if (!wal.next() || wal.value(0).toString() != "wal") {
            why = QStringLiteral("%1: cannot switch to write-ahead logging").arg(where.shown());
            return false;
        }
    }
    return createTable(db, why);
}

bool RecordStore::createTable(QSqlDatabase &db, QString &why) const
{
    if (db.tables().contains("records"))
        return true;
    const QString table = QString::fromLatin1(kTable).arg(where.isPostgres() ? "BYTEA" : "BLOB");
    // Two instances starting together on one PostgreSQL may both try to make the table; the
    // second attempt finds it made.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlQuery query(db);
        if (query.exec(table) && query.exec(kIndex))
            return true;
        why = QStringLiteral("%1: %2").arg(where.shown(), failure(query.lastError()));
    }
    return false;
}

RecordStore::Outcome RecordStore::insert(QSqlDatabase &db, const Envelope &record, QString &why) const
{
    QSqlQuery query(db);
    query.prepare(kInsert);
    query.addBindValue(QString::fromStdString(record.digest));
    query.addBindValue(record.kind);
    query.addBindValue(QString::fromStdString(record.learner));
    query.addBindValue(QString::fromStdString(record.lid));
    query.addBindValue(QString::fromStdString(record.cid));
    query.addBindValue(QString::fromStdString(record.item));
    query.addBindValue(QByteArray::fromStdString(record.body));
    query.addBindValue(QDateTime::currentMSecsSinceEpoch());
    if (!query.exec()) {
        why = failure(query.lastError());
        return Failed;
    }
    return query.numRowsAffected() > 0 ? Stored : AlreadyStored;
}

RecordStore::Outcome RecordStore::store(const Envelope &record, QString &why)
{
    // A connection the database dropped (a restart, a network cut) fails its next statement:
    // the record is tried once more on a new one. Storing is idempotent, so a retry is safe.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlDatabase db = database(why);
        if (!db.isValid())
            return Failed;
        const Outcome outcome = insert(db, record, why);
        if (outcome != Failed)
            return outcome;
        db.close();
    }
    return Failed;
}
