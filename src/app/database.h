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
    // Registers the default connection and opens the file; false when it is not a usable
    // SQLite database.
    static bool Open();
    // Creates the schema on a new file and migrates "qo.db" where the version allows it.
    static void Prepare(const QDateTime &now);
    static void Close();

    // The value of the `ver` row; 0 when there is none.
    static int Version();
    static void CreateSchema();
    // Copies the course rows of "qo.db" and renames it to BackupName(now).
    static void Migrate(const QDateTime &now);
    static QString BackupName(const QDateTime &now);
};
