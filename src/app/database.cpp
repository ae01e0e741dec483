#include "app/database.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

// The schema, in creation order (configs last), then the version row.
static const char *const kCreateStatements[] = {
    "CREATE TABLE courses (lid BLOB, cid BLOB, data BLOB, info TEXT, path TEXT, sync INTEGER, "
    "star INTEGER, last INTEGER, PRIMARY KEY (lid, cid))",
    "CREATE TABLE downloads (id INTEGER PRIMARY KEY AUTOINCREMENT, lid BLOB, cid BLOB, mid BLOB, "
    "low INTEGER, size INTEGER, name TEXT)",
    "CREATE UNIQUE INDEX uniq ON downloads (lid, cid, mid, low)",
    "CREATE TABLE uploads (id INTEGER PRIMARY KEY AUTOINCREMENT, body BLOB)",
    "CREATE TABLE metas (id BLOB, key INTEGER, num INTEGER, buf BLOB, PRIMARY KEY (id, key))",
    "CREATE TABLE configs (key TEXT PRIMARY KEY, val BLOB)",
    "INSERT INTO configs (key, val) VALUES ('ver', '1')",
};
// Connection name of the previous generation's database during migration.
static const char *const kOldConnection = "qo4";
// File names in the data folder.
static const char *const kFileName = "qo5.db";
static const char *const kOldFileName = "qo.db";

// True when the connection reads as an SQLite database (a foreign file opens but cannot be read).
static bool Readable(const QSqlDatabase &db)
{
    QSqlQuery probe(db);
    return probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
}

QString Database::Folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString Database::FilePath() { return Folder() + "/" + kFileName; }

bool Database::Open()
{
    QSqlDatabase db = QSqlDatabase::contains()
                          ? QSqlDatabase::database(QSqlDatabase::defaultConnection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    QDir().mkpath(Folder());
    db.setDatabaseName(FilePath());
    if (!db.open() || !Readable(db))
        return false;
    // Every committed statement is in the file and synced to the disk before it returns: a
    // queued record or a stored position survives a killed process and a power cut. The
    // write-ahead log makes that one sync per statement instead of several.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = FULL"));
    return true;
}

void Database::Close() { QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close(); }

int Database::Version()
{
    QSqlQuery query(QSqlDatabase::database());
    query.exec(QStringLiteral("SELECT val FROM configs WHERE key='ver'"));
    return query.next() ? query.value(0).toString().toInt() : 0;
}

void Database::CreateSchema()
{
    QSqlQuery query(QSqlDatabase::database());
    for (const char *statement : kCreateStatements)
        query.exec(QString::fromLatin1(statement));
}

void Database::Prepare(const QDateTime &now)
{
    const int version = Version();
    if (version == 0)
        CreateSchema();
    if (version == 0 || version == 1)
        Migrate(now);
}

QString Database::BackupName(const QDateTime &now)
{
    return "qo4@" + now.toString(QStringLiteral("yyyy-MM-dd-hh-mm")) + ".db";
}

static void CopyCourses(const QSqlDatabase &old)
{
    QSqlQuery rows(old);
    rows.exec(QStringLiteral("SELECT * FROM courses"));
    QSqlQuery insert(QSqlDatabase::database());
    insert.prepare(QStringLiteral("INSERT INTO courses (lid, cid, info, path) VALUES (?, ?, ?, ?)"));
    while (rows.next()) {
        for (const char *column : {"lid", "cid", "info", "path"})
            insert.addBindValue(rows.value(QString::fromLatin1(column)));
        insert.exec();
    }
}

void Database::Migrate(const QDateTime &now)
{
    const QString oldPath = Folder() + "/" + kOldFileName;
    if (!QFile::exists(oldPath))
        return;
    bool copied = false;
    {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kOldConnection);
        old.setDatabaseName(oldPath);
        if (old.open() && Readable(old)) {
            CopyCourses(old);
            copied = true;
        }
        old.close();
    }
    QSqlDatabase::removeDatabase(kOldConnection);
    if (copied)
        QFile::rename(oldPath, Folder() + "/" + BackupName(now));
}
