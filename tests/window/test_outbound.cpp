/*
 * Exercises what the player sends out by itself: upload records kept in the uploads table and
 * posted to a local service, the version check made when a window opens, and the support link.
 * Each test starts with an empty table, and the network tests start their server before
 * constructing Win, because the window begins sending at once. Results are polled from the table
 * or from the server's records, since traffic runs in the background. One AppBoot serves every
 * test, so database and settings are shared between them.
 */
#include "appboot.h"
#include "part.h"
#include "urlcatcher.h"
#include "serviceprocess.h"
#include "simulator.h"

#include "base/configs.h"
#include "base/globals.h"
#include "base/hosts.h"
#include "app/outbound.h"
#include "app/win.h"
#include "library/wside.h"
#include "player/merror.h"
#include "player/wmain.h"

#include <QDesktopServices>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

static QList<qint64> StoredIds()
{
    QList<qint64> ids;
    QSqlQuery rows("SELECT id FROM uploads ORDER BY id");
    while (rows.next())
        ids << rows.value(0).toLongLong();
    return ids;
}

// Gives a 12-byte record id, one distinguishing byte followed by eleven 0x11 bytes, so records can
// be told apart by their first byte.
static QByteArray Id(char first) { return QByteArray(1, first) + QByteArray(11, '\x11'); }

static const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
static const QByteArray kCid = QByteArray::fromHex("a0b0c0d0e0f0010203040506");

class TestOutbound : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    QTemporaryDir course;

    // The hosts must be set before BuildApi runs, and both before a Win exists, or the window's
    // first request would miss the simulator.
    static void Point(const Simulator &sim)
    {
        sim.pointHosts();
        BuildApi();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ServiceProcess::writeCourse(course.path(), kLid.toHex(), kCid.toHex()));
        boot = std::make_unique<AppBoot>();
    }
    void cleanupTestCase() { boot.reset(); }
    void init() { QSqlQuery("DELETE FROM uploads").exec(); }

    // Rows left by an earlier run go out at start, all at once; only an accepted row leaves,
    // and the service has stored it. The first is of a course the service does not serve (404),
    // the third cut short (400).
    void storedRowsResentAtStart()
    {
        // Each payload is a 12-byte id plus four bytes; the explicit length is needed because the
        // literal starts with zero bytes. The first envelope has kCid in the lid place, which
        // names an unknown course, and the third has 15 payload bytes instead of 16.
        const QList<QByteArray> envelopes{
            Uploads::Envelope(-1, CONFS->token, kCid, kCid, Id('\xa1') + QByteArray("\0\0\0\x08", 4)),
            Uploads::Envelope(-1, CONFS->token, kLid, kCid, Id('\xa2') + QByteArray("\0\0\0\x08", 4)),
            Uploads::Envelope(-1, CONFS->token, kLid, kCid, Id('\xa3') + QByteArray("\0\0\0", 3))};
        for (const QByteArray &envelope : envelopes) {
            QSqlQuery insert;
            insert.prepare("INSERT INTO uploads (body) VALUES (?)");
            insert.addBindValue(envelope);
            QVERIFY(insert.exec());
        }
        auto service = ServiceProcess::forPlayer(course.path());
        Win win;
        // Only row 2 is accepted, so ids 1 and 3 must remain for a later attempt.
        QTRY_COMPARE_WITH_TIMEOUT(StoredIds(), (QList<qint64>{1, 3}), 10000);
        QCOMPARE(service->records(), QList<QByteArray>{envelopes[1]});
    }

    // The envelope: type, version 2, install token, lid, cid, payload. A record stored while
    // closing is not posted.
    void envelopeAndStoreOnly()
    {
        auto service = ServiceProcess::forPlayer(course.path());
        Win win;
        Outbound *outbox = win.Outbox();
        // The last argument, true, stores the record without posting it.
        outbox->Send(-1, kLid, kCid, Id('\x01') + QByteArray::fromHex("00000008"), true);
        // The payload is a 12-byte id, a count byte of 3, then three entries of 12 + 1 bytes: 12 +
        // 1 + 39 = 52.
        QByteArray exam = Id('\x02') + char(3);
        for (char q : {'\x31', '\x32', '\x34'})
            exam += QByteArray(12, q) + char(1);
        QCOMPARE(exam.size(), 52);
        outbox->Send(-2, kLid, kCid, exam, false);
        QTRY_COMPARE_WITH_TIMEOUT(service->records().size(), 1, 10000);
        // Type -2 goes out as byte 0x6f, which is the 111 asked for here.
        QCOMPARE(service->records(111), QList<QByteArray>{QByteArray("\x6f\x02") + CONFS->token + kLid + kCid + exam});
        QCOMPARE(CONFS->token.size(), 16);
        QTRY_COMPARE_WITH_TIMEOUT(StoredIds().size(), 1, 5000); // the stored-only viewing record
        QSqlQuery row("SELECT body FROM uploads");
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toByteArray().left(2), QByteArray("\x6e\x02"));
    }

    // The answer holds the oldest accepted build and the newest one. The rows fit a build of 31:
    // 30-31 is current, 30-32 offers an update, and 32-33 shuts the build out and hides the side
    // panel. Malformed answers give no notice.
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
            // A notice that must not appear cannot be polled for, so the answer gets a fixed time
            // to take effect.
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
        win.Open()->SetKey(kLid, kCid);
        win.Support();
        // The handler is removed before the comparison, since a failing QCOMPARE returns at once
        // and would leave it pointing at a destroyed catcher.
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(catcher.opened,
                 QList<QUrl>{QUrl("https://" + Hosts::supportHost +
                                  "/0a0b0c0d0e0f101112131415/a0b0c0d0e0f0010203040506")});
    }
};

// Q_OBJECT classes declared in a .cpp file need their moc output included at its end.
QTEST_MAIN(TestOutbound)
#include "test_outbound.moc"
