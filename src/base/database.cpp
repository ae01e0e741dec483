#include "base/database.h"

#include "base/courseplay.h"
#include "base/courselibrary.h"
#include "base/notes.h"
#include "base/viewstate.h"
#include "base/watched.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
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
// The columns that the program's statements use, by table; a table may hold more.
static const char *const kColumns[][2] = {
    {"courses", "lid cid data info path sync star last"},
    {"downloads", "id lid cid mid low size name"},
    {"uploads", "id body"},
    {"metas", "id key num buf"},
    {"configs", "key val"},
};
// SQLite's result code of a violated constraint: a course that is already in the library.
static const char *const kConstraintFailed = "19";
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

// True when SQLite's quick check finds no damage.
static bool Undamaged(const QSqlDatabase &db)
{
    QSqlQuery check(db);
    return check.exec(QStringLiteral("PRAGMA quick_check")) && check.next()
           && check.value(0).toString() == QLatin1String("ok") && !check.next();
}

static QStringList Columns(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    query.addBindValue(table);
    QStringList names;
    if (query.exec()) {
        while (query.next())
            names << query.value(0).toString();
    }
    return names;
}

// True when every table holds the columns the program uses.
static bool OurSchema(const QSqlDatabase &db)
{
    for (const auto &table : kColumns) {
        const QStringList present = Columns(db, QString::fromLatin1(table[0]));
        for (const QString &column : QString::fromLatin1(table[1]).split(' ')) {
            if (!present.contains(column))
                return false;
        }
    }
    return true;
}

// True when the file takes writes: a read-only file opens, and then loses every write.
static bool Writable(QSqlDatabase db)
{
    if (!db.transaction())
        return false;
    QSqlQuery probe(db);
    const bool written = probe.exec(QStringLiteral("UPDATE configs SET val = val WHERE key = 'ver'"));
    db.rollback();
    return written;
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
    if (!db.open() || !Readable(db) || !Undamaged(db))
        return false;
    // Every committed statement is in the file and synced to the disk before it returns: a
    // queued record or a stored position survives a killed process and a power cut. Prepare
    // turns on the write-ahead log, which makes that one sync per statement instead of several,
    // once the file is known to be ours.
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
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    QSqlQuery query(db);
    for (const char *statement : kCreateStatements)
        query.exec(QString::fromLatin1(statement));
    db.commit();
}

Database::Prepared Database::Prepare(const QDateTime &now)
{
    QSqlDatabase db = QSqlDatabase::database();
    if (db.tables().isEmpty())
        CreateSchema();
    if (!OurSchema(db) || !Writable(db))
        return Unusable;
    QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    const int version = Version();
    if (version == 0)
        CreateSchema();
    // The player's own tables beside the schema: made when missing, on old files too, and
    // rebuilt when damaged; a file where that fails is not used.
    if (!Watched::CreateTable() || !CoursePlay::CreateTable() || !CourseLibrary::CreateTable() ||
        !Notes::CreateTable() || !ViewState::CreateTable())
        return Unusable;
    if (version != 0 && version != 1)
        return Ready;
    return Migrate(now) ? Ready : OldKept;
}

QString Database::BackupName(const QDateTime &now)
{
    return "qo4@" + now.toString(QStringLiteral("yyyy-MM-dd-hh-mm")) + ".db";
}

// Copies every course row of the old file, or none: a failure (a full disk, a damaged old file)
// rolls the copy back. A course already in the library is left as it is.
static bool CopyCourses(const QSqlDatabase &old)
{
    if (!old.tables().contains(QStringLiteral("courses")))
        return true;
    QSqlDatabase db = QSqlDatabase::database();
    QSqlQuery rows(old);
    if (!rows.exec(QStringLiteral("SELECT * FROM courses")) || !db.transaction())
        return false;
    QSqlQuery insert(db);
    bool copied = insert.prepare(QStringLiteral("INSERT INTO courses (lid, cid, info, path) VALUES (?, ?, ?, ?)"));
    while (copied && rows.next()) {
        for (const char *column : {"lid", "cid", "info", "path"})
            insert.addBindValue(rows.value(QString::fromLatin1(column)));
        copied = insert.exec() || insert.lastError().nativeErrorCode() == QLatin1String(kConstraintFailed);
    }
    if (copied && !rows.lastError().isValid() && db.commit())
        return true;
    db.rollback();
    return false;
}

bool Database::Migrate(const QDateTime &now)
{
    const QString oldPath = Folder() + "/" + kOldFileName;
    if (!QFile::exists(oldPath))
        return true;
    bool opened = false;
    bool copied = false;
    {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kOldConnection);
        old.setDatabaseName(oldPath);
        opened = old.open() && Readable(old);
        copied = opened && CopyCourses(old);
        old.close();
    }
    QSqlDatabase::removeDatabase(kOldConnection);
    // An old file that does not open is left alone, silently, and tried again at the next start.
    if (copied)
        QFile::rename(oldPath, Folder() + "/" + BackupName(now));
    return copied || !opened;
}
