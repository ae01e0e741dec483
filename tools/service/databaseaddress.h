#pragma once

#include <QString>

class QSqlDatabase;

// Where the records live: one SQLite file (the embedded default, in WAL mode), or a PostgreSQL
// database named by a connection address,
//   postgresql://USER:PASSWORD@HOST:PORT/DATABASE?OPTION=VALUE&...
// (the options are libpq's: sslmode, connect_timeout, ...; a host starting with "/" is a
// socket folder, given as ?host=/run/postgresql).
class DatabaseAddress
{
public:
    static DatabaseAddress sqlite(const QString &file);
    // False, with the reason, when the address is not a PostgreSQL address.
    static bool postgres(const QString &address, DatabaseAddress &out, QString &why);

    bool isPostgres() const { return driver == QLatin1String("QPSQL"); }
    // A new connection under `name`, configured but not opened.
    QSqlDatabase connection(const QString &name) const;
    // For messages: the file, or the address without its password.
    QString shown() const;

private:
    QString driver;
    QString host;
    int port = -1;
    QString database;  // the SQLite file, or the PostgreSQL database
    QString user;
    QString password;
    QString options;   // connect options: "KEY=VALUE;..."
};
