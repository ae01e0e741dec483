/*
 * Tests how Database opens, prepares, migrates, rebuilds or refuses the file in its data folder,
 * and how the classes that keep rows there read and write afterwards. Tests shape the file first,
 * through a separate connection named "fixture" or by writing raw bytes, and then let Open() and
 * Prepare() meet it. Closing and starting again within the same home acts out a restart. The
 * results are read with plain SQL, from the names of the files in the folder, or through classes
 * such as Watched and ViewState.
 */
#include "testhome.h"
#include "base/courselibrary.h"
#include "base/courseplay.h"
#include "base/database.h"
#include "base/notes.h"
#include "base/viewstate.h"
#include "base/watched.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QtTest>
#include <memory>

// Builds an old-generation database with the given course rows (lid, cid, info, path, data);
// `about` characters of description make each row larger.
static void WriteOldDatabase(const QString &path, int rows, int about = 0)
{
    {
        // A connection with its own name leaves the default one, which Database uses, untouched.
        // The inner block ends the life of db and q before removeDatabase(), which Qt requires;
        // otherwise it warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // The old table has no sync and last columns; the migration test checks what the new table
        // holds in them.
        QVERIFY(q.exec("CREATE TABLE courses (lid BLOB, cid BLOB, data BLOB, info TEXT, path TEXT, "
                       "PRIMARY KEY (lid, cid))"));
        for (int i = 0; i < rows; ++i) {
            q.prepare("INSERT INTO courses (lid, cid, data, info, path) VALUES (?, ?, ?, ?, ?)");
            // Each key is one byte repeated 12 times, so rows stay distinct as long as the byte
            // does not wrap round. With 60 rows the last lid byte is 97 + 59 = 156 and the last
            // cid byte 107 + 59 = 166, both below 256.
            q.addBindValue(QByteArray(12, char('a' + i)));
            q.addBindValue(QByteArray(12, char('k' + i)));
            // Filled on purpose, so that a test can tell that the migration does not carry this
            // column over.
            q.addBindValue(QByteArray("[1,2]"));
            q.addBindValue(about ? QStringLiteral("{\"name\":\"course %1\",\"about\":\"%2\"}").arg(i).arg(QString(about, 'a'))
                                 : QStringLiteral("{\"name\":\"course %1\"}").arg(i));
            q.addBindValue(QStringLiteral("/courses/%1").arg(i));
            QVERIFY(q.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// Returns the first column of the result as text. A query that fails gives an empty list, so it
// shows up as a mismatch in the caller's comparison and not as an error of its own.
static QStringList Column(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database());
    q.exec(sql);
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// A folder cannot be opened as a file and so gives empty contents, which lets the before and after
// comparison work for that case too.
static QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs one statement on the file at `path` through a connection of its own.
static void RunOn(const QString &path, const QString &sql)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // The query is a temporary that ends with this statement, so nothing holds on to the
        // connection when it is closed.
        QVERIFY(QSqlQuery(db).exec(sql));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// Overwrites the root page of the configs table with garbage, as a bad sector or a stray write would.
static void DamageConfigsPage(const QString &path)
{
    // Both numbers are asked from the file itself, so the damage hits the right page whatever the
    // schema order or page size.
    qint64 page = 0, size = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT rootpage FROM sqlite_master WHERE name='configs'") && q.next());
        page = q.value(0).toLongLong();
        QVERIFY(q.exec("PRAGMA page_size") && q.next());
        size = q.value(0).toLongLong();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    // The file is touched only after the connection is closed and removed, so SQLite cannot write
    // over the damage.
    QFile file(path);
    // SQLite counts pages from 1, so page 2 of 4096 bytes starts at offset (2 - 1) * 4096 = 4096.
    // Page 1, with the file header, stays whole unless the table itself lies there.
    QVERIFY(file.open(QIODevice::ReadWrite) && file.seek((page - 1) * size));
    // Exactly one page is replaced, so the file keeps its length and only the content of that page
    // is wrong.
    QCOMPARE(file.write(QByteArray(int(size), '\x5a')), size);
}

// Lists the old files that a migration has renamed; the part after "qo4@" is the time of that
// start.
static QStringList Backups()
{
    return QDir(Database::Folder()).entryList({QStringLiteral("qo4@*")}, QDir::Files);
}

// Most of the state lies in the default connection and in the folder, not in this class.
// Database::Close() followed by Start() is a restart on the same files, while cleanup() followed
// by init() moves to a new home.
class TestDatabase : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> home;

    // Opens the data folder's database and runs the start-up preparation at `now`.
    void Start(const QDateTime &now)
    {
        QVERIFY(Database::Open());
        // Tests that expect another outcome call Open() and Prepare() themselves. A mismatch here
        // leaves only this helper, and the calling test goes on.
        QCOMPARE(Database::Prepare(now), Database::Ready);
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("KAVERLON")); }

    // The database is not opened here, because many tests have to place files in the folder before
    // the first Open().
    void init() { home = std::make_unique<TestHome>(); }

    void cleanup()
    {
        Database::Close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
        home.reset();
    }

    void freshFolderGetsSchemaAndVersionRow()
    {
        // The folder is missing at first, so the start has to create it as well as the file.
        QVERIFY(!QDir(Database::Folder()).exists());
        Start(QDateTime::currentDateTime());
        QVERIFY(QFile::exists(Database::FilePath()));
        // Names beginning with "sqlite_" belong to SQLite itself, such as the indexes it makes for
        // keys, and are left out of both lists.
        QCOMPARE(Column("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                        "ORDER BY name"),
                 QStringList({"configs", "course_list", "courseplay", "courses", "downloads", "metas", "notes", "uploads",
                              "view_state", "watched"}));
        QCOMPARE(Column("SELECT name FROM sqlite_master WHERE type='index' AND name NOT LIKE 'sqlite_%' "
                        "ORDER BY name"),
                 QStringList({"notes_course", "uniq"}));
        QCOMPARE(Column("SELECT key || '=' || val FROM configs"), QStringList({"ver=1"}));
        QCOMPARE(Database::Version(), 1);
    }

    void secondStartKeepsOneVersionRow()
    {
        Start(QDateTime::currentDateTime());
        // This pair changes the home, so the next start is a first one again. The start after the
        // plain Close() further down is the one that meets an existing file.
        cleanup();
        init();
        Start(QDateTime::currentDateTime());
        Database::Close();
        Start(QDateTime::currentDateTime());
        QCOMPARE(Column("SELECT count(*) FROM configs WHERE key='ver'"), QStringList({"1"}));
    }

    void migrationCopiesCoursesOnceAndRenamesTheOldFile()
    {
        // Nothing has called Open() yet, so the test must make the folder before it can put the
        // old file there.
        QDir().mkpath(Database::Folder());
        WriteOldDatabase(Database::Folder() + "/qo.db", 2);
        // A fixed time makes the backup name predictable: 31 January 2024 at 9:05 gives
        // "qo4@2024-01-31-09-05.db".
        const QDateTime start(QDate(2024, 1, 31), QTime(9, 5));
        Start(start);
        QCOMPARE(Column("SELECT info FROM courses ORDER BY path"),
                 QStringList({"{\"name\":\"course 0\"}", "{\"name\":\"course 1\"}"}));
        QCOMPARE(Column("SELECT path FROM courses ORDER BY path"), QStringList({"/courses/0", "/courses/1"}));
        // The old rows held "[1,2]" in data, so NULL here shows that only the other columns were
        // copied.
        QCOMPARE(Column("SELECT count(*) FROM courses WHERE data IS NULL AND sync IS NULL AND last IS NULL"),
                 QStringList({"2"}));
        QVERIFY(!QFile::exists(Database::Folder() + "/qo.db"));
        QCOMPARE(Backups(), QStringList({"qo4@2024-01-31-09-05.db"}));

        Database::Close();
        // An hour later a backup would get a different name, so finding just one proves that no
        // second migration ran.
        Start(start.addSecs(3600));
        QCOMPARE(Column("SELECT count(*) FROM courses"), QStringList({"2"}));
        QCOMPARE(Backups().size(), 1);
    }

    void failedRenameDuplicatesNothingOnTheNextStart()
    {
        QDir().mkpath(Database::Folder());
        WriteOldDatabase(Database::Folder() + "/qo.db", 2);
        const QDateTime start(QDate(2024, 1, 31), QTime(9, 5));
        // A folder with the backup name makes the rename fail.
        QDir().mkpath(Database::Folder() + "/" + Database::BackupName(start));
        Start(start);
        // The start still counts as ready although the old file could not be renamed.
        QVERIFY(QFile::exists(Database::Folder() + "/qo.db"));
        Database::Close();
        // The old file is met again, now with its courses already in the table. Two rows and not
        // four show that copying twice adds nothing.
        Start(start);
        QCOMPARE(Column("SELECT count(*) FROM courses"), QStringList({"2"}));
    }

    // The two rows differ only in the stored version, so that alone accounts for the different
    // outcome.
    void storedVersionDecidesMigration_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("migrated");
        QTest::newRow("version 1 migrates") << "1" << true;
        QTest::newRow("version 2 skips") << "2" << false;
    }

    // An existing database meets an old file that appeared after its creation.
    void storedVersionDecidesMigration()
    {
        QFETCH(QString, version);
        QFETCH(bool, migrated);
        // The current database is created first, so the old file written below cannot be part of a
        // first run.
        Start(QDateTime::currentDateTime());
        QSqlQuery(QSqlDatabase::database()).exec("UPDATE configs SET val='" + version + "' WHERE key='ver'");
        Database::Close();
        WriteOldDatabase(Database::Folder() + "/qo.db", 1);
        Start(QDateTime::currentDateTime());
        QCOMPARE(Column("SELECT count(*) FROM courses"), QStringList({migrated ? "1" : "0"}));
        QCOMPARE(QFile::exists(Database::Folder() + "/qo.db"), !migrated);
        QCOMPARE(Backups().size(), migrated ? 1 : 0);
        // The migration leaves the version row alone, so a file of version 1 is still of version 1
        // afterwards.
        QCOMPARE(Column("SELECT val FROM configs WHERE key='ver'"), QStringList({version}));
    }

    void unreadableOldFileStaysAndCopiesNothing()
    {
        QDir().mkpath(Database::Folder());
        QFile old(Database::Folder() + "/qo.db");
        QVERIFY(old.open(QIODevice::WriteOnly));
        // These bytes do not start with the SQLite header, so no courses can be read from them.
        // Start() still expects Ready: an old file of this kind does not hold up the program.
        old.write(QByteArray(4096, 'x'));
        old.close();
        Start(QDateTime::currentDateTime());
        QCOMPARE(Column("SELECT count(*) FROM courses"), QStringList({"0"}));
        QVERIFY(QFile::exists(Database::Folder() + "/qo.db"));
        QVERIFY(Backups().isEmpty());
    }

    // A copy that cannot finish (here the database may not grow, as on a full disk) leaves the
    // library as it was and "qo.db" in place, and says so; the next start copies every course.
    void failedMigrationCopiesNothingAndKeepsTheOldFile()
    {
        // The schema is created in advance, so the later start needs new pages for the courses and
        // not for the tables.
        Start(QDateTime::currentDateTime());
        Database::Close();
        // 60 rows with 500 characters each make about 30,000 characters, meant to be more than the
        // free space in the existing pages.
        WriteOldDatabase(Database::Folder() + "/qo.db", 60, 500);
        // Open() without Prepare() leaves a gap in which the limit can be set before the migration
        // begins.
        QVERIFY(Database::Open());
        QSqlQuery full(QSqlDatabase::database());
        QVERIFY(full.exec("PRAGMA page_count") && full.next());
        // Setting the maximum to the present page count stops the file from growing by even one
        // page. The limit belongs to this connection and is not stored in the file, so it is gone
        // after Close().
        QVERIFY(full.exec("PRAGMA max_page_count = " + full.value(0).toString()));
        QCOMPARE(Database::Prepare(QDateTime::currentDateTime()), Database::OldKept);
        // Zero, and not some of the 60: the rows copied before the space ran out must have been
        // taken back.
        QCOMPARE(Column("SELECT count(*) FROM courses"), QStringList({"0"}));
        QVERIFY(QFile::exists(Database::Folder() + "/qo.db"));
        QVERIFY(Backups().isEmpty());
        Database::Close();
        // With the limit gone the same old file is copied in full, so the failed attempt left
        // nothing behind that hinders a new one.
        Start(QDateTime::currentDateTime());
        QCOMPARE(Column("SELECT count(*) FROM courses"), QStringList({"60"}));
        QVERIFY(!QFile::exists(Database::Folder() + "/qo.db"));
        QCOMPARE(Backups().size(), 1);
    }

    // The kind is either a keyword that the test branches on or, where it begins with CREATE, the
    // statement that makes the foreign file.
    void unusableDatabaseIsRefusedAndLeftAsItIs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("not an SQLite file") << "garbage";
        QTest::newRow("one page overwritten") << "damaged";
        QTest::newRow("foreign configs (a, b)") << "CREATE TABLE configs (a, b)";
        QTest::newRow("foreign courses (x)") << "CREATE TABLE courses (x)";
        QTest::newRow("read-only") << "readonly";
    }

    // Refused before anything is written: never taken for a first run, never overwritten.
    void unusableDatabaseIsRefusedAndLeftAsItIs()
    {
        QFETCH(QString, kind);
        QDir().mkpath(Database::Folder());
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(Database::FilePath()));
        } else if (kind == "garbage") {
            QFile file(Database::FilePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(8192, '\x5a'));
        } else if (kind.startsWith("CREATE")) {
            // SQLite creates the missing file when it is opened, so the result holds this one
            // foreign table and nothing of ours.
            RunOn(Database::FilePath(), kind);
        } else {
            // The damaged and the read-only case both begin with a proper database made by a
            // normal start.
            Start(QDateTime::currentDateTime());
            Database::Close();
            if (kind == "damaged")
                DamageConfigsPage(Database::FilePath());
        }
        // Taken after the file is shaped and before Open(), so that a write by either step would
        // show in the comparison at the end.
        const QByteArray before = Contents(Database::FilePath());
        const bool opened = Database::Open();
        // Writes to a read-only file fail as they do under query_only, whoever runs the test.
        if (opened && kind == "readonly")
            QVERIFY(QSqlQuery(QSqlDatabase::database()).exec("PRAGMA query_only = 1"));
        // Either step may refuse the file. Prepare() is called only if Open() succeeded, because
        // || stops at the first true operand.
        QVERIFY(!opened || Database::Prepare(QDateTime::currentDateTime()) == Database::Unusable);
        // Fixes which step refuses: the folder, the garbage and the damaged page already fail in
        // Open(), while foreign tables and the read-only file are opened and then turned down by
        // Prepare().
        QCOMPARE(opened, kind.startsWith("CREATE") || kind == "readonly");
        Database::Close();
        // Compared byte by byte. For the folder both sides are empty, so there the check says
        // nothing.
        QCOMPARE(Contents(Database::FilePath()), before);
    }

    // A table of our own under its name but of another shape (other columns, no key) is rebuilt
    // at the start: what it held in the columns both shapes have stays, and writes work again.
    void ownTablesOfAnotherShapeAreRebuilt_data()
    {
        // A script of statements split at ";". The first must read CREATE TABLE and then the name,
        // since the test takes the table from the third word; a semicolon inside a value would
        // break the split.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("kept"); // a value read back through the table's class
        // Two rows share the id 01, which the rebuilt table cannot hold twice. The first one, 5-9,
        // has to survive.
        QTest::newRow("watched without its key")
            << "CREATE TABLE watched (id BLOB, spans BLOB, opened INTEGER);"
               "INSERT INTO watched VALUES (x'01', '5-9', 0);INSERT INTO watched VALUES (x'01', '1-2', 0)"
            << "5-9";
        // No column is common to both shapes, so nothing can be carried over and the spans read
        // back empty.
        QTest::newRow("watched of other columns") << "CREATE TABLE watched (a, b)" << "";
        QTest::newRow("courseplay without its key")
            << "CREATE TABLE courseplay (lid BLOB, cid BLOB, item BLOB, rate INTEGER);"
               "INSERT INTO courseplay VALUES (x'01', x'02', x'03', 7)"
            << "7";
        // Again two rows for one course: the expected 30 is the watched value of the first, not
        // the 45 of the second.
        QTest::newRow("course_list without its key")
            << "CREATE TABLE course_list (lid BLOB, cid BLOB, info TEXT, path TEXT, last INTEGER, media INTEGER, "
               "watched INTEGER, exams INTEGER, passed INTEGER);"
               "INSERT INTO course_list VALUES (x'01', x'02', '{}', '/c', 1, 60, 30, 0, 0);"
               "INSERT INTO course_list VALUES (x'01', x'02', '{}', '/c', 1, 90, 45, 0, 0)"
            << "30";
        QTest::newRow("notes of other columns") << "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)" << "";
        QTest::newRow("view_state without its key")
            << "CREATE TABLE view_state (key TEXT, val BLOB);INSERT INTO view_state VALUES ('pane', 'wide')"
            << "wide";
    }
    void ownTablesOfAnotherShapeAreRebuilt()
    {
        QFETCH(QString, damage);
        QFETCH(QString, kept);
        Start(QDateTime::currentDateTime());
        // Split at spaces and counted from 0, "CREATE TABLE watched (a, b)" has "watched" as part
        // 2.
        const QString table = damage.section(' ', 2, 2);
        QVERIFY(QSqlQuery().exec("DROP TABLE " + table));
        // Qt's SQLite driver runs one statement for each exec(), so the script is taken apart
        // first.
        for (const QString &statement : damage.split(';'))
            QVERIFY2(QSqlQuery().exec(statement), qPrintable(statement));
        Database::Close();
        Start(QDateTime::currentDateTime());
        // These match the blobs x'01' and x'02' used as ids in the scripts above.
        const QByteArray one(1, '\1'), two(1, '\2');
        if (table == "watched") {
            QCOMPARE(QString(Watched::Encode(Watched::Of(one))), kept);
            // The new span lies after the kept 5-9, so it must come last. The same holds when
            // nothing was kept and it is the only one.
            Watched::Add(one, {20, 30});
            QCOMPARE(Watched::Of(one).last(), Span(20, 30));
        } else if (table == "courseplay") {
            QCOMPARE(QString::number(CoursePlay::Rate(one, two)), kept);
            CoursePlay::SetRate(one, two, 12);
            QCOMPARE(CoursePlay::Rate(one, two), 12);
        } else if (table == "course_list") {
            CourseLibrary::Figures figures;
            QVERIFY(CourseLibrary::Progress(one, two, figures));
            QCOMPARE(QString::number(figures.watchedSeconds), kept);
            // Counts the rows directly, because Progress() alone would not reveal a leftover
            // duplicate.
            QSqlQuery rows("SELECT count(*) FROM course_list");
            QVERIFY(rows.next());
            QCOMPARE(rows.value(0).toInt(), 1);
        } else if (table == "notes") {
            Note note;
            note.item = one;
            note.text = "kept";
            QString error;
            // A result above 0 counts as success; otherwise the error text is printed with the
            // failure.
            QVERIFY2(Notes::Add(one, two, note, &error) > 0, qPrintable(error));
            QCOMPARE(Notes::Course(one, two).size(), 1);
        } else {
            QCOMPARE(QString(ViewState::Get("pane")), kept);
            ViewState::Set("pane", "narrow");
            QCOMPARE(ViewState::Get("pane"), QByteArray("narrow"));
        }
        // The next start finds the table as it must be and leaves it alone.
        const QStringList schema = Column("SELECT sql FROM sqlite_master ORDER BY name");
        Database::Close();
        Start(QDateTime::currentDateTime());
        QCOMPARE(Column("SELECT sql FROM sqlite_master ORDER BY name"), schema);
    }

    // A name of ours taken by something that cannot be renamed and made anew (a view): the file
    // is refused at the start rather than used with writes that fail unseen.
    void anOwnTableThatCannotBeRebuiltRefusesTheFile()
    {
        Start(QDateTime::currentDateTime());
        QVERIFY(QSqlQuery().exec("DROP TABLE watched"));
        // The view offers the names id, spans and opened, so reading from it works; SQLite refuses
        // an INSERT into a plain view.
        QVERIFY(QSqlQuery().exec("CREATE VIEW watched AS SELECT 1 AS id, 2 AS spans, 3 AS opened"));
        Database::Close();
        // Opening succeeds because the file itself is sound. The refusal comes from Prepare(),
        // which is why Start() cannot be used here.
        QVERIFY(Database::Open());
        QCOMPARE(Database::Prepare(QDateTime::currentDateTime()), Database::Unusable);
    }

    // Values far larger than any the program writes are read as none, not held in memory.
    void hugeValuesOfOurOwnAreReadAsNone()
    {
        Start(QDateTime::currentDateTime());
        QSqlQuery q;
        q.prepare("INSERT INTO view_state (key, val) VALUES ('window', ?)");
        // This is 8 MiB. The insert is checked, so an empty result below means that the value was
        // passed over, not that it is missing.
        q.addBindValue(QByteArray(8 * 1024 * 1024, 'x'));
        QVERIFY(q.exec());
        q.prepare("INSERT INTO watched (id, spans) VALUES (x'01', ?)");
        q.addBindValue(QByteArray(8 * 1024 * 1024, '1'));
        QVERIFY(q.exec());
        QCOMPARE(ViewState::Get("window"), QByteArray());
        QCOMPARE(Watched::Of(QByteArray(1, '\1')), Spans());
        // All() is checked as well as Of(), so that reading the whole table also gives no spans
        // for this id.
        QCOMPARE(Watched::All().value(QByteArray(1, '\1')).spans, Spans());
    }

    void duplicateDownloadLeavesOneRow()
    {
        Start(QDateTime::currentDateTime());
        QSqlQuery q(QSqlDatabase::database());
        const QByteArray lid(12, '\1'), cid(12, '\2'), mid(12, '\3');
        int accepted = 0;
        // The second 0 repeats the first row exactly and must be refused, while 1 differs in low
        // alone and is accepted. That makes two successes out of three.
        for (int low : {0, 0, 1}) {
            q.prepare("INSERT INTO downloads (lid, cid, mid, low, size, name) VALUES (?, ?, ?, ?, ?, ?)");
            // The values are bound by position, so their order must follow the column list of the
            // statement.
            for (const QVariant &v : {QVariant(lid), QVariant(cid), QVariant(mid), QVariant(low), QVariant(100),
                                      QVariant(QStringLiteral("one"))})
                q.addBindValue(v);
            accepted += q.exec() ? 1 : 0;
        }
        QCOMPARE(accepted, 2);
        QCOMPARE(Column("SELECT low FROM downloads ORDER BY id"), QStringList({"0", "1"}));
    }

    // Deleting a course must not cascade: its download row and the number kept for mid are still
    // there afterwards.
    void deletingACourseLeavesItsDownloadsAndMetas()
    {
        Start(QDateTime::currentDateTime());
        QSqlQuery q(QSqlDatabase::database());
        const QByteArray lid(12, '\1'), cid(12, '\2'), mid(12, '\3');
        q.prepare("REPLACE INTO courses (lid, cid, info, path, last) VALUES (?, ?, '{}', '/c', 1)");
        q.addBindValue(lid);
        q.addBindValue(cid);
        QVERIFY(q.exec());
        q.prepare("INSERT INTO downloads (lid, cid, mid, low, size, name) VALUES (?, ?, ?, 0, 1, 'x')");
        q.addBindValue(lid);
        q.addBindValue(cid);
        q.addBindValue(mid);
        QVERIFY(q.exec());
        q.prepare("REPLACE INTO metas (id, key, num) VALUES (?, 0, ?)");
        q.addBindValue(mid);
        q.addBindValue(42);
        QVERIFY(q.exec());
        q.prepare("DELETE FROM courses WHERE lid=? AND cid=?");
        q.addBindValue(lid);
        q.addBindValue(cid);
        QVERIFY(q.exec());
        QCOMPARE(Column("SELECT count(*) FROM downloads"), QStringList({"1"}));
        QCOMPARE(Column("SELECT num FROM metas"), QStringList({"42"}));
    }
};

// This main creates a QCoreApplication and no GUI application, so the tests run without a display.
QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
