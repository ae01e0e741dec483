#pragma once

#include "databaseaddress.h"

#include <QString>

class QSqlDatabase;
struct Envelope;

// The table of accepted records, in SQLite or PostgreSQL with one schema. Every thread that
// stores uses a connection of its own, opened at its first record and opened again after the
// database went away. A record is keyed by its digest, so one posted twice is stored once.
class RecordStore
{
public:
    explicit RecordStore(const DatabaseAddress &address);

    // Opens the database on this thread and makes the table when it is missing. SQLite files
    // are switched to write-ahead logging.
    bool prepare(QString &why);

    enum Outcome { Stored, AlreadyStored, Failed };
    // Stores the record on the calling thread's connection; it is on disk when this returns
    // Stored or AlreadyStored.
    Outcome store(const Envelope &record, QString &why);

    // This thread's connection, opened; invalid (with the reason) when it cannot be opened.
    QSqlDatabase database(QString &why);
    const DatabaseAddress &address() const { return where; }

private:
    bool createTable(QSqlDatabase &db, QString &why) const;
    Outcome insert(QSqlDatabase &db, const Envelope &record, QString &why) const;

    const DatabaseAddress where;
    const QString prefix;  // of this store's connection names, one per thread
};
