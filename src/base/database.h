#pragma once

#include <QDateTime>
#include <QString>

// The local SQLite database "qo5.db" in the per-user data folder, on Qt's default connection.
// Opening, the schema with its version row, and the one-time copy of the previous
// generation's "qo.db". Everything here runs on the main thread.
class Database
{
public:
    // The per-user data folder (created by Open).
    static QString Folder();
    // Full path of "qo5.db".
    static QString FilePath();
    // What Prepare found.
    enum Prepared {
        Ready,    // the database can be used and holds every course of "qo.db", if there was one
        Unusable, // a foreign or read-only database: start-up's database error; left as it is
        OldKept,  // usable, but the courses of "qo.db" could not be copied; it stays for next time
    };

    // Registers the default connection and opens the file; false when it is not a readable,
    // undamaged SQLite database.
    static bool Open();
    // Creates the schema on a new file, checks that the file holds this program's tables and
    // takes writes, and migrates "qo.db" where the version allows it. Never writes to a file
    // that fails the check.
    static Prepared Prepare(const QDateTime &now);
    static void Close();

    // The value of the `ver` row; 0 when there is none.
    static int Version();
    static void CreateSchema();
    // Copies the course rows of "qo.db" in one transaction and renames it to BackupName(now)
    // once they are in; false when the copy failed and "qo.db" stays for the next start.
    static bool Migrate(const QDateTime &now);
    static QString BackupName(const QDateTime &now);
};
