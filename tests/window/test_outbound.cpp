#include "appboot.h"
#include "part.h"
#include "urlcatcher.h"
#include "simulator.h"

#include "base/configs.h"
#include "base/globals.h"
#include "base/hosts.h"
#include "app/win.h"
#include "library/wside.h"
#include "player/merror.h"
#include "player/wmain.h"

#include <QDesktopServices>
#include <QLabel>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

// What the simulator printed for one accepted record.
struct Record
{
    int kind;
    QByteArray item;
    QByteArray body;
};

static QList<Record> Records(Simulator &sim)
{
    QList<Record> out;
    for (const QString &line : sim.lines()) {
        if (!line.startsWith("record "))
            continue;
        const QStringList f = line.split(' ');
        out.append({f[1].section('=', 1).toInt(), QByteArray::fromHex(f[2].section('=', 1).toLatin1()),
                    QByteArray::fromHex(f[3].section('=', 1).toLatin1())});
    }
    return out;
}

static QList<qint64> StoredIds()
{
    QList<qint64> ids;
    QSqlQuery rows("SELECT id FROM uploads ORDER BY id");
    while (rows.next())
        ids << rows.value(0).toLongLong();
    return ids;
}

static QByteArray Id(char first) { return QByteArray(1, first) + QByteArray(11, '\x11'); }

class TestOutbound : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;

    static void Point(const Simulator &sim)
    {
        sim.pointHosts();
        BuildApi();
    }

private slots:
    void initTestCase() { boot = std::make_unique<AppBoot>(); }
    void cleanupTestCase() { boot.reset(); }
    void init() { QSqlQuery("DELETE FROM uploads").exec(); }

    // Rows left by an earlier run go out at start, all at once; only an accepted row leaves.
    void storedRowsResentAtStart()
    {
        const QByteArray lid(12, '\x0a'), cid(12, '\x0c');
        QList<QByteArray> envelopes;
        for (char first : {'\xa1', '\xa2', '\xa3'}) {
            const QByteArray envelope = Uploads::Envelope(-1, CONFS->token, lid, cid, Id(first) + "\0\0\0\x08");
            QSqlQuery insert;
            insert.prepare("INSERT INTO uploads (body) VALUES (?)");
            insert.addBindValue(envelope);
            QVERIFY(insert.exec());
            envelopes << envelope;
        }
        Simulator sim({"--record", "refuse:" + Id('\xa1').toHex(), "--record", "drop:" + Id('\xa3').toHex()});
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        Point(sim);
        Win win;
        QVERIFY(sim.waitForRequests(4, 10000)); // three records and the version check
        QTRY_COMPARE_WITH_TIMEOUT(StoredIds(), (QList<qint64>{1, 3}), 10000);
        const QList<Record> accepted = Records(sim);
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(accepted[0].body, envelopes[1]);
        int posts = 0;
        for (const Simulator::Request &request : sim.requests())
            posts += request.method == "POST";
        QCOMPARE(posts, 3);
    }

    // The envelope: type, version 2, install token, lid, cid, payload. A record stored while
    // closing is not posted.
    void envelopeAndStoreOnly()
    {
        Simulator sim({});
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        Point(sim);
        Win win;
        win.lid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
        win.cid = QByteArray::fromHex("a0b0c0d0e0f0010203040506");
        win.Upload(-1, Id('\x01') + QByteArray::fromHex("00000008"), true);
        QByteArray exam = Id('\x02') + char(3);
        for (char q : {'\x31', '\x32', '\x34'})
            exam += QByteArray(12, q) + char(1);
        QCOMPARE(exam.size(), 52);
        win.Upload(-2, exam, false);
        QTRY_COMPARE_WITH_TIMEOUT(Records(sim).size(), 1, 10000);
        const Record record = Records(sim)[0];
        QCOMPARE(record.kind, 111);
        QCOMPARE(record.body, QByteArray("\x6f\x02") + CONFS->token + win.lid + win.cid + exam);
        QCOMPARE(CONFS->token.size(), 16);
        QTRY_COMPARE_WITH_TIMEOUT(StoredIds().size(), 1, 5000); // the stored-only viewing record
        QSqlQuery row("SELECT body FROM uploads");
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toByteArray().left(2), QByteArray("\x6e\x02"));
    }

    void versionCheck_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message"); // empty: no notice
        QTest::addColumn<bool>("sideHidden");
        const QString upNew = MError::tr("App UpNew.");
        const QString upReq = MError::tr("App UpReq.");
        QTest::newRow("current") << "30-31" << "" << false;
        QTest::newRow("newer") << "30-32" << upNew << false;
        QTest::newRow("unsupported") << "32-33" << upReq << true;
        QTest::newRow("one number") << "32" << "" << false;
        QTest::newRow("not numeric") << "x-y" << "" << false;
        QTest::newRow("trailing newline") << "30-32\n" << upNew << false;
    }

    void versionCheck()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(bool, sideHidden);
        Simulator sim({"--version", answer});
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        Point(sim);
        Win win;
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        QVERIFY(sim.waitForRequests(1, 10000));
        const Simulator::Request check = sim.requests().value(0);
        QCOMPARE(check.path, QString("/player/"));
        QCOMPARE(check.param("v"), QString::number(BUILD));
        if (message.isEmpty()) {
            QTest::qWait(300);
            QVERIFY(Part<MError>(&win)->isHidden());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(Part<MError>(&win)->isVisible(), 5000);
            QVERIFY(Part<MError>(&win)->message->text().contains(message));
        }
        QCOMPARE(win.side->isHidden(), sideHidden);
    }

    void supportOpensCoursePage()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("https", &catcher, "Open");
        Win win;
        win.lid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
        win.cid = QByteArray::fromHex("a0b0c0d0e0f0010203040506");
        win.Support();
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(catcher.opened,
                 QList<QUrl>{QUrl("https://" + Hosts::supportHost +
                                  "/0a0b0c0d0e0f101112131415/a0b0c0d0e0f0010203040506")});
    }
};

QTEST_MAIN(TestOutbound)
#include "test_outbound.moc"
