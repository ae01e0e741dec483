/*
 * Tests the record of which stretches of an item have been watched. The first half feeds Merge(),
 * Clip(), Decode() and Encode() with plain values and needs no rows. The second half opens a
 * database in a temporary home through Start(), stores stretches under one item id and compares
 * both what Watched returns and the text in the table. In these tests stretches come back sorted
 * and apart, and those that overlap or touch are joined.
 */
#include "testhome.h"
#include "base/database.h"
#include "base/watched.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QtTest>
#include <memory>

// Lets Spans be used as a column type in the data tables and fetched with QFETCH.
Q_DECLARE_METATYPE(Spans)

static const QByteArray kItem = QByteArray::fromHex("00112233445566778899aabb");

class TestWatched : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> home;

    void Start()
    {
        QVERIFY(Database::Open());
        QCOMPARE(Database::Prepare(QDateTime::currentDateTime()), Database::Ready);
    }

    // First column of the first row, or an invalid QVariant when the query yields no row.
    static QVariant One(const QString &sql)
    {
        QSqlQuery q(sql);
        return q.next() ? q.value(0) : QVariant();
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("KAVERLON")); }

    void init() { home = std::make_unique<TestHome>(); }

    void cleanup()
    {
        // The connection is closed and removed before the home goes, so the next test opens a
        // database file of its own.
        Database::Close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
        home.reset();
    }

    void merge_data()
    {
        QTest::addColumn<Spans>("stored");
        QTest::addColumn<Span>("added");
        QTest::addColumn<Spans>("merged");
        QTest::newRow("first") << Spans{} << Span(10, 40) << Spans{{10, 40}};
        QTest::newRow("apart, before") << Spans{{50, 60}} << Span(0, 20) << Spans{{0, 20}, {50, 60}};
        QTest::newRow("overlap at the start") << Spans{{50, 60}} << Span(40, 55) << Spans{{40, 60}};
        QTest::newRow("overlap at the end") << Spans{{50, 60}} << Span(55, 90) << Spans{{50, 90}};
        // A shared end point is enough to join two stretches: 0-10 and 10-20 become 0-20.
        QTest::newRow("touching ends") << Spans{{0, 10}} << Span(10, 20) << Spans{{0, 20}};
        // 5-25 reaches into the first two stretches and joins them to 0-30; 50-60 is not touched
        // and stays.
        QTest::newRow("bridges two") << Spans{{0, 10}, {20, 30}, {50, 60}} << Span(5, 25)
                                     << Spans{{0, 30}, {50, 60}};
        QTest::newRow("covers all") << Spans{{5, 10}, {20, 30}} << Span(0, 100) << Spans{{0, 100}};
        QTest::newRow("seek back into a watched part") << Spans{{0, 120}} << Span(30, 80)
                                                       << Spans{{0, 120}};
        // A stretch without length must not be stored as 40-40, nor may a reversed one be turned
        // round.
        QTest::newRow("empty changes nothing") << Spans{{0, 10}} << Span(40, 40) << Spans{{0, 10}};
        QTest::newRow("reversed changes nothing") << Spans{{0, 10}} << Span(40, 30) << Spans{{0, 10}};
    }

    void merge()
    {
        QFETCH(Spans, stored);
        QFETCH(Span, added);
        QFETCH(Spans, merged);
        QCOMPARE(Watched::Merge(stored, added), merged);
    }

    void clipDropsWhatLiesBeyondTheLength()
    {
        // The item was republished shorter than what had been watched of it.
        const Spans spans{{0, 30}, {50, 200}, {300, 400}};
        // With length 100 the first stretch stays whole, 50-200 is cut to 50-100 and 300-400
        // vanishes. That leaves 30 + 50 = 80 covered.
        QCOMPARE(Watched::Clip(spans, 100), (Spans{{0, 30}, {50, 100}}));
        QCOMPARE(Watched::Covered(Watched::Clip(spans, 100)), 80);
        QCOMPARE(Watched::Clip(spans, 0), Spans{});
    }

    void decodeTakesOnlyStretches_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Spans>("spans");
        QTest::newRow("stored form") << QByteArray("0-40,100-130") << Spans{{0, 40}, {100, 130}};
        QTest::newRow("empty") << QByteArray() << Spans{};
        QTest::newRow("out of order and overlapping") << QByteArray("100-130,0-40,30-60")
                                                      << Spans{{0, 60}, {100, 130}};
        // A piece needs two plain numbers around one dash, the first being the smaller. Each piece
        // but the last breaks this in its own way, and 2-4 is still read after all of them.
        QTest::newRow("garbage pieces") << QByteArray("x-1,5-,-3-4,7-9-11,20-10,1e3-5,2-4")
                                        << Spans{{2, 4}};
        // The length is given because the first byte is zero; without it the array would end there
        // and be empty.
        QTest::newRow("binary") << QByteArray("\x00\xff-\x01", 4) << Spans{};
        // Years of short stretches, stored newest first: one sorted pass, not one merge each.
        QByteArray many;
        Spans apart;
        // Counts down to write the newest first: i = 2 gives 6-7, then i = 1 gives 3-4. The gap of
        // 2 between neighbours keeps them from joining, and prepend() puts the expected list in
        // rising order.
        for (int i = 20000; i > 0; --i) {
            many += QByteArray::number(3 * i) + '-' + QByteArray::number(3 * i + 1) + ',';
            apart.prepend({3 * i, 3 * i + 1});
        }
        QTest::newRow("twenty thousand, last first") << many << apart;
    }

    void decodeTakesOnlyStretches()
    {
        QFETCH(QByteArray, text);
        QFETCH(Spans, spans);
        QCOMPARE(Watched::Decode(text), spans);
        // Whatever was read must survive being written and read again unchanged.
        QCOMPARE(Watched::Decode(Watched::Encode(spans)), spans);
    }

    void storedStretchesMergeAndOpeningKeepsThem()
    {
        Start();
        Watched::Add(kItem, {0, 40});
        Watched::Add(kItem, {100, 130});
        // Overlaps 0-40 and touches 100-130, so three additions end up as the single stretch
        // 0-130.
        Watched::Add(kItem, {35, 100});
        // Called after the additions to show that marking the item as opened does not overwrite
        // its stretches.
        Watched::Open(kItem);
        QCOMPARE(Watched::Of(kItem), (Spans{{0, 130}}));
        const QHash<QByteArray, Watched::Record> all = Watched::All();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.value(kItem).spans, (Spans{{0, 130}}));
        QVERIFY(all.value(kItem).opened);
        QCOMPARE(One("SELECT spans FROM watched").toByteArray(), QByteArray("0-130"));
    }

    void hostileRowReadsAsWhatItHolds()
    {
        Start();
        QSqlQuery q;
        // Written past Watched, with a text that Encode() would not produce and an opened value
        // other than 0 or 1.
        q.prepare("INSERT INTO watched (id, spans, opened) VALUES (?, ?, 7)");
        q.addBindValue(kItem);
        q.addBindValue(QByteArray("junk,5-9,9-3"));
        QVERIFY(q.exec());
        QCOMPARE(Watched::Of(kItem), (Spans{{5, 9}}));
        // 9-12 touches the one readable stretch 5-9. Storing the result rewrites the whole text as
        // 5-12, so the unreadable pieces are gone.
        Watched::Add(kItem, {9, 12});
        QCOMPARE(One("SELECT spans FROM watched").toByteArray(), QByteArray("5-12"));
    }

    // A database made before the table existed gets it at the next start; nothing else changes.
    void databaseFromBeforeGetsTheTable()
    {
        Start();
        QVERIFY(QSqlQuery().exec("DROP TABLE watched"));
        QVERIFY(QSqlQuery().exec("INSERT INTO metas (id, key, num) VALUES (x'01', 0, 42)"));
        // Taken after the table was dropped, so it describes the older database and can be
        // compared with the later schema once watched is left out.
        const QVariant schema = One("SELECT group_concat(sql, ';') FROM sqlite_master");
        Database::Close();
        Start();
        QCOMPARE(One("SELECT count(*) FROM sqlite_master WHERE name = 'watched'").toInt(), 1);
        QCOMPARE(One("SELECT group_concat(sql, ';') FROM sqlite_master WHERE name != 'watched'"),
                 schema);
        // The row put in above is the witness that existing data came through the second start.
        QCOMPARE(One("SELECT num FROM metas").toInt(), 42);
        QCOMPARE(One("SELECT val FROM configs WHERE key = 'ver'").toString(), QString("1"));
    }
};

QTEST_GUILESS_MAIN(TestWatched)
#include "test_watched.moc"
