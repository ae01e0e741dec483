/*
 * Tests how Configs reads its values from the configs table, writes and announces changes, keeps
 * its token and resets the database. Before each test a new TestHome is made and the default
 * connection is opened and prepared in it; afterwards cleanup() takes these down in reverse.
 * Store() and Stored() bypass Configs with plain SQL on that same connection, so a test can plant
 * a row before a load or look at the bytes a setter left. A second call of Loaded() acts as a
 * restart: what the new object knows has to come from the table.
 */
#include "testhome.h"
#include "base/configs.h"
#include "base/database.h"
#include "base/relaunch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

// A failed QVERIFY returns from this helper only: the test is marked as failed, but its caller
// runs on.
static void Store(const QString &key, const QByteArray &val)
{
    QSqlQuery q(QSqlDatabase::database());
    q.prepare("REPLACE INTO configs (key, val) VALUES (?, ?)");
    q.addBindValue(key);
    q.addBindValue(val);
    QVERIFY(q.exec());
}

static QByteArray Stored(const QString &key)
{
    QSqlQuery q(QSqlDatabase::database());
    q.prepare("SELECT val FROM configs WHERE key=?");
    q.addBindValue(key);
    q.exec();
    return q.next() ? q.value(0).toByteArray() : QByteArray("<none>");
}

class TestConfigs : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> home;
    // Declared after home, so it is also destroyed before it.
    std::unique_ptr<Configs> confs;

    // Replaces the object of the previous call, so references from that call dangle. A test must
    // copy what it still needs before it calls this again.
    Configs &Loaded()
    {
        confs = std::make_unique<Configs>();
        confs->Load();
        return *confs;
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("KAVERLON")); }

    void init()
    {
        home = std::make_unique<TestHome>();
        QVERIFY(Database::Open());
        Database::Prepare(QDateTime::currentDateTime());
    }

    // The order matters: Configs goes while the connection is still open, the connection is closed
    // before its name is removed, and the home goes last, when the database is no longer in use.
    void cleanup()
    {
        confs.reset();
        Database::Close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
        home.reset();
    }

    // Only init() has run here, so no setting has a row and the fields show their built-in values.
    void emptyTableGivesDefaults()
    {
        const Configs &c = Loaded();
        QCOMPARE(c.prate, 5);
        QCOMPARE(c.pgain, 50);
        QCOMPARE(int(c.pcache), 2);
        QCOMPARE(int(c.vquality), 1);
        QCOMPARE(c.dlfrom, -1);
        QCOMPARE(c.dltill, 0);
        QCOMPARE(int(c.arate), 0);
        QCOMPARE(c.adevice, QStringLiteral("Default Output Device"));
        QCOMPARE(c.asample, QStringLiteral("Auto"));
        QVERIFY(c.pcont);
        QVERIFY(!c.ppause && !c.pratea && !c.vgpu && !c.vhwd && !c.vlow && !c.ltr);
        QVERIFY(c.plang.isEmpty());
        QCOMPARE(c.amono + c.aamp, 0);
    }

    // Every row plants one text and gives the text expected after the load. Numbers out of range
    // move to the nearest bound where there is one (quality 7 becomes 3, -2 becomes 1), while
    // prate keeps its 40.
    void storedValuesAreReadAndClamped_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("cache 0") << "pcache" << QByteArray("0") << "1";
        QTest::newRow("cache 500") << "pcache" << QByteArray("500") << "100";
        QTest::newRow("cache 37") << "pcache" << QByteArray("37") << "37";
        QTest::newRow("quality 7") << "vquality" << QByteArray("7") << "3";
        QTest::newRow("quality -2") << "vquality" << QByteArray("-2") << "1";
        QTest::newRow("rate unclamped") << "prate" << QByteArray("40") << "40";
        QTest::newRow("from off") << "dlfrom" << QByteArray("-1") << "-1";
        // Text that is no number counts as 0; it does not fall back to the default, which is 50
        // for pgain.
        QTest::newRow("not a number") << "pgain" << QByteArray("loud") << "0";
        QTest::newRow("flag 2") << "vgpu" << QByteArray("2") << "true";
        // pcont is true by default, so this row shows that a stored 0 wins over the default.
        QTest::newRow("flag 0") << "pcont" << QByteArray("0") << "false";
        QTest::newRow("flag text") << "ppause" << QByteArray("yes") << "false";
        QTest::newRow("language") << "plang" << QByteArray("Farsi") << "Farsi";
        QTest::newRow("device") << "adevice" << QByteArray("Null Output") << "Null Output";
        QTest::newRow("sample type") << "asample" << QByteArray("Int16") << "Int16";
    }

    void storedValuesAreReadAndClamped()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, stored);
        QFETCH(QString, loaded);
        Store(key, stored);
        Configs &c = Loaded();
        // The fields differ in type, so they are compared as text, looked up by key. A new data
        // row needs its key in this table, or the lookup gives an empty string.
        const QHash<QString, QString> seen = {
            {"pcache", QString::number(c.pcache)}, {"vquality", QString::number(c.vquality)},
            {"prate", QString::number(c.prate)},   {"dlfrom", QString::number(c.dlfrom)},
            {"pgain", QString::number(c.pgain)},   {"vgpu", c.vgpu ? "true" : "false"},
            {"pcont", c.pcont ? "true" : "false"}, {"ppause", c.ppause ? "true" : "false"},
            {"plang", c.plang},                    {"adevice", c.adevice},
            {"asample", c.asample}};
        QCOMPARE(seen.value(key), loaded);
    }

    void versionRowAndUnknownKeysAreIgnored()
    {
        Store("prate", "9");
        Store("colour", "blue");
        const Configs &c = Loaded();
        QCOMPARE(c.prate, 9);
        // The row was written by Prepare() in init(); loading leaves it as it was.
        QCOMPARE(Stored("ver"), QByteArray("1"));
    }

    // Numbers are stored as decimal text, true as "1", and byte arrays unchanged.
    void valuesAreStoredAsTheirTextForm()
    {
        Configs &c = Loaded();
        c.Update("prate", 8);
        c.Update("dlfrom", -1);
        c.Update("vgpu", true);
        c.Update("adevice", QStringLiteral("Speakers ü"));
        // The length is given because the first byte is zero, where a plain C string would end.
        c.Update("blob", QByteArray("\x00\xff", 2));
        c.Lang("Kurdi");
        c.Quality(3);
        c.DownloadWindow(-1, 24);
        QCOMPARE(Stored("prate"), QByteArray("8"));
        QCOMPARE(Stored("dlfrom"), QByteArray("-1"));
        QCOMPARE(Stored("vgpu"), QByteArray("1"));
        // The stored bytes depend on the local encoding of the machine, so the expected ones come
        // from the same conversion.
        QCOMPARE(Stored("adevice"), QStringLiteral("Speakers ü").toLocal8Bit());
        QCOMPARE(Stored("blob"), QByteArray("\x00\xff", 2));
        QCOMPARE(Stored("plang"), QByteArray("Kurdi"));
        QCOMPARE(Stored("vquality"), QByteArray("3"));
        QCOMPARE(Stored("dltill"), QByteArray("24"));
        QCOMPARE(c.plang, QStringLiteral("Kurdi"));
        QCOMPARE(int(c.vquality), 3);
        QCOMPARE(c.dltill, 24);

        // This frees the object behind c. vgpu is false by default, so finding it true proves that
        // it was read back.
        const Configs &again = Loaded();
        QCOMPARE(again.plang, QStringLiteral("Kurdi"));
        QCOMPARE(again.adevice, QStringLiteral("Speakers ü"));
        QVERIFY(again.vgpu);
    }

    // A typed setter bounds the value, stores it and announces it; the night window is stored
    // whole before either key is announced.
    void typedSettersClampStoreAndAnnounce_data()
    {
        // The first two columns go into DownloadWindow(), the last two are what must be kept. A
        // start of 24 becomes -1, an end of 30 becomes 24, and an end equal to the start moves one
        // hour on, from 5 to 6. An end before the start stands, as with 22 to 6.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("till");
        QTest::addColumn<int>("storedFrom");
        QTest::addColumn<int>("storedTill");
        QTest::newRow("a window") << 22 << 24 << 22 << 24;
        QTest::newRow("past midnight") << 22 << 6 << 22 << 6;
        QTest::newRow("ending where it starts") << 5 << 5 << 5 << 6;
        QTest::newRow("no such end") << 23 << 30 << 23 << 24;
        QTest::newRow("no such hour") << 24 << 4 << -1 << 4;
        QTest::newRow("off") << -1 << 9 << -1 << 9;
    }
    void typedSettersClampStoreAndAnnounce()
    {
        QFETCH(int, from);
        QFETCH(int, till);
        QFETCH(int, storedFrom);
        QFETCH(int, storedTill);
        Configs &c = Loaded();
        QStringList announced;
        QList<QByteArray> seenTill;
        // The slot runs inside the setter, so seenTill records what the table held at the moment
        // of each announcement.
        connect(&c, &Configs::Changed, this, [&](const QString &key) {
            announced << key;
            seenTill << Stored("dltill");
        });
        c.DownloadWindow(from, till);
        QCOMPARE(announced, QStringList({"dlfrom", "dltill"}));
        // The first entry was taken while dlfrom was announced, so it proves that dltill was
        // already stored by then.
        QCOMPARE(seenTill.first(), QByteArray::number(storedTill));
        QCOMPARE(Stored("dlfrom"), QByteArray::number(storedFrom));
        QCOMPARE(c.dlfrom, storedFrom);
        QCOMPARE(c.dltill, storedTill);
        c.Quality(from); // any level outside 1-3 takes the nearest
        QCOMPARE(Stored("vquality"), QByteArray::number(qBound(1, from, 3)));
        // The hour only supplies a number here: 4 gives 40, which is kept, and 24 gives 240, which
        // is cut.
        c.Buffer(till * 10);
        QCOMPARE(c.pcache, qBound(1, till * 10, 99));
        QCOMPARE(announced.mid(2), QStringList({"vquality", "pcache"}));
    }

    void installTokenIsMadeOnceAndKept()
    {
        Configs &first = Loaded();
        first.EnsureToken();
        // A copy, since the next Loaded() destroys the first object.
        const QByteArray token = first.token;
        QCOMPARE(token.size(), 16);
        QCOMPARE(Stored("token"), token);
        Configs &second = Loaded();
        second.EnsureToken();
        QCOMPARE(second.token, token);

        // Changes to a new home with an empty database, as on another installation, where the
        // token has to differ.
        cleanup();
        init();
        Configs &other = Loaded();
        other.EnsureToken();
        QVERIFY(other.token != token);
    }

    void resetDeletesTheDatabaseAndAsksForARestart()
    {
        Configs &c = Loaded();
        c.Lang("English");
        c.Reset();
        QVERIFY(!QFile::exists(Database::FilePath()));
        QVERIFY(Relaunch::Requested());
        confs.reset();

        // Opening and preparing again plays the part of the restart; the language set above must
        // be gone.
        QVERIFY(Database::Open());
        Database::Prepare(QDateTime::currentDateTime());
        QVERIFY(Loaded().plang.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestConfigs)
#include "test_configs.moc"
