/*
 * Starts the simulator with different options and checks, over real HTTP and TLS connections, both
 * what a client receives and what the request log records. initTestCase writes one small course
 * folder that the tests share. A test that needs a server starts its own Simulator on that folder,
 * so its log and scenario counts begin fresh. post() and wait() turn the network manager's
 * asynchronous replies into finished ones, which the tests then inspect. Start failures and the
 * help text are checked by running the program through QProcess, where the exit code and the
 * output can be seen.
 */
#include "simulator.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabac");
const QString kAccess = "0123456789abcdef0123456789abcdef";
// Includes the leading question mark so that it can be appended to any path. The log keeps the
// query without it, hence the mid(1) in the comparison.
const QString kQuery = "?p=2&v=31&u=5f3a9c0e7b21d4486a1c0f93";
// Size of the served media file.
constexpr int kMediaSize = 500000;

// Builds a 50-byte request: 2 leading bytes, the two 12-byte ids, the sync number in 8 bytes and
// 16 filler bytes.
QByteArray refreshBody(qint64 sync)
{
    QByteArray body("\x0b\x02");
    body += kLid + kCid;
    // Writes the number with its highest byte first, so a sync of 5 becomes seven zero bytes
    // followed by 05.
    for (int shift = 56; shift >= 0; shift -= 8)
        body += char((sync >> shift) & 0xff);
    return body + QByteArray(16, '\x07');
}
}

// The simulator as the player's tests rely on it: the course service's answers, the media
// hosts' paths, TLS, scenarios and the request log.
class TestSimulator : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir course;
    QNetworkAccessManager nam;

    QNetworkReply *wait(QNetworkReply *reply)
    {
        // The test object takes ownership, so a reply stays readable for the caller and is freed
        // with the test object at the latest.
        reply->setParent(this);
        // qWaitFor keeps the event loop running, which the network manager needs to make progress.
        // After 10 seconds the unfinished reply is returned with a warning, and the caller's
        // checks then fail on it.
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
            qWarning() << "no answer from" << reply->url();
        return reply;
    }

    QNetworkReply *post(const Simulator &sim, const QByteArray &body)
    {
        QNetworkRequest req(QUrl(sim.apiOrigin() + "/" + kQuery));
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
        return wait(nam.post(req, body));
    }

    // The access segment is a parameter so that a test can ask for the same file with a wrong one.
    // The ids and the file name match what initTestCase writes.
    QString mediaPath(const QString &access) const
    {
        return "/" + kLid.toHex() + "/" + access + "/" + kCid.toHex() + "/00112233445566778899aabb.qiro";
    }

    static int status(QNetworkReply *reply)
    {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

private slots:
    void initTestCase()
    {
        // Files in this subfolder are what the service hands out under /img/.
        QVERIFY(QDir(course.path()).mkpath("data"));
        // The sync value of 5 is the dividing line for the refresh tests: a client that reports 4
        // gets the document, one that reports 5 does not.
        const QJsonObject doc{{"lid", QString(kLid.toHex())}, {"cid", QString(kCid.toHex())}, {"sync", 5},
                              {"info", QJsonObject{{"name", "Course"}}}, {"data", QJsonArray{1, 2}},
                              {"user", QJsonObject{{"access", kAccess}, {"exams", QJsonArray()}}}};
        QFile json(course.filePath("course.json"));
        QVERIFY(json.open(QIODevice::WriteOnly));
        json.write(QJsonDocument(doc).toJson());
        json.close();
        QFile media(course.filePath("00112233445566778899aabb.qiro"));
        QVERIFY(media.open(QIODevice::WriteOnly));
        // The content is uniform because the tests check only how many bytes arrive, not which
        // ones.
        media.write(QByteArray(kMediaSize, 'm'));
        media.close();
        QFile picture(course.filePath("data/p.png"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write("picture");
    }

    void refreshSendsTheDocumentOnlyWhenNewer_data()
    {
        QTest::addColumn<qint64>("sync");
        QTest::addColumn<bool>("crs");
        QTest::newRow("older copy") << qint64(4) << true;
        QTest::newRow("current copy") << qint64(5) << false;
    }
    void refreshSendsTheDocumentOnlyWhenNewer()
    {
        QFETCH(qint64, sync);
        QFETCH(bool, crs);
        Simulator sim({"--course", course.path()});
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        QNetworkReply *reply = post(sim, refreshBody(sync));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        // Document and sync number come together or not at all, while the user part is expected in
        // both cases.
        QCOMPARE(answer.contains("crs"), crs);
        QCOMPARE(answer.contains("sync"), crs);
        if (crs) {
            QCOMPARE(answer["sync"].toInt(), 5);
            QCOMPARE(answer["crs"]["info"]["name"].toString(), QString("Course"));
            QCOMPARE(answer["crs"]["data"].toArray().size(), 2);
        }
        QCOMPARE(answer["user"]["access"].toString(), kAccess);
        // value(0) yields a default entry when the log is empty, so a missing request fails the
        // comparison instead of reading out of range.
        QCOMPARE(sim.requests().value(0).body, refreshBody(sync));
    }

    void serviceRequestsAreAnsweredAndRecorded()
    {
        Simulator sim({"--course", course.path(), "--exam-wait", "90", "--version", "30-32"});
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        // The 12 bytes after the course id are arbitrary. The test looks only at the x-wait
        // header, which must repeat the number given to --exam-wait.
        QNetworkReply *exam = post(sim, QByteArray("\x32\x02") + kLid + QByteArray(12, '\x01'));
        QCOMPARE(exam->rawHeader("x-wait"), QByteArray("90"));
        const QByteArray record = QByteArray("\x6e\x02") + QByteArray(16, 't') + kLid + kCid + QByteArray(16, 'v');
        QCOMPARE(post(sim, record)->error(), QNetworkReply::NoError);
        QCOMPARE(wait(nam.get(QNetworkRequest(QUrl(sim.apiOrigin() + "/player/" + kQuery))))->readAll(),
                 QByteArray("30-32"));
        QCOMPARE(wait(nam.get(QNetworkRequest(QUrl(sim.apiOrigin() + "/img/p.png" + kQuery))))->readAll(),
                 QByteArray("picture"));
        // The slash is percent-encoded so that the client sends the path as written instead of
        // resolving the two dots itself. Decoded, it would lead to course.json, which does exist,
        // so a 404 shows that the service does not leave its picture folder.
        QNetworkReply *outside = wait(nam.get(QNetworkRequest(QUrl(sim.apiOrigin() + "/img/..%2Fcourse.json" + kQuery))));
        QCOMPARE(status(outside), 404);
        // These 32 bytes fill the places of the two ids and the sync number with values that match
        // no course in the folder.
        QCOMPARE(status(post(sim, QByteArray("\x0b\x02") + QByteArray(32, '\x09'))), 404);
        const auto reqs = sim.requests();
        // Refused requests are logged as well: the exam, the record, the version, the picture and
        // the two 404s make six. Each call waits for its answer before the next, so the indexes
        // below follow the order of the calls.
        QCOMPARE(reqs.size(), 6);
        QCOMPARE(reqs[1].body, record);
        QCOMPARE(reqs[1].host, QString("api"));
        QCOMPARE(reqs[2].path, QString("/player/"));
        QCOMPARE(reqs[2].query, kQuery.mid(1));
    }

    void mediaPathsNeedTheCourseAccessSegment()
    {
        Simulator sim({"--course", course.path(), "--hosts", "2,3"});
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        // cdnHost() is a pattern, and arg() puts the host number into it.
        const QString host = sim.cdnHost().arg(3);
        QNetworkReply *good = wait(nam.get(QNetworkRequest(QUrl("http://" + host + mediaPath(kAccess) + "?bytes=499000"))));
        // An offset of 499,000 leaves 1000 of the 500,000 bytes. The answer to such a partial
        // request is a plain 200 and not 206, because the offset travels in the query and not in a
        // Range header.
        QCOMPARE(status(good), 200);
        QCOMPARE(good->readAll().size(), 1000);
        QNetworkReply *wrong = wait(nam.get(QNetworkRequest(QUrl("http://" + host + mediaPath(QString(32, '0'))))));
        QCOMPARE(status(wrong), 403);
        QCOMPARE(sim.requests().value(0).host, QString("3"));
    }

    void tlsHostsServeWithTheThrowawayCertificate()
    {
        Simulator sim({"--course", course.path(), "--hosts", "4", "--tls-port", "0"});
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        const QUrl url("https://" + sim.tlsHost().arg(4) + mediaPath(kAccess) + "?bytes=0");
        // The default configuration does not know the certificate's issuer, so this first attempt
        // has to fail in the handshake.
        QCOMPARE(wait(nam.get(QNetworkRequest(url)))->error(), QNetworkReply::SslHandshakeFailedError);
        QFile pem(sim.certificate());
        QVERIFY(pem.open(QIODevice::ReadOnly));
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        // Adds the simulator's certificate to the default authorities for this one request,
        // leaving the configuration of the other requests as it is.
        trusting.addCaCertificates(QSslCertificate::fromData(pem.readAll()));
        QNetworkRequest req(url);
        req.setSslConfiguration(trusting);
        // Drops cached connections, so that the next request makes a new handshake under the
        // changed configuration.
        nam.clearConnectionCache();
        QNetworkReply *reply = wait(nam.get(req));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll().size(), kMediaSize);
        // Uses last() and not a fixed index, so the check holds whether or not the failed
        // handshake left an entry.
        QCOMPARE(sim.requests().last().scheme, QString("https"));
    }

    void scenariosShapeTheAnswers()
    {
        Simulator sim({"--course", course.path(), "--hosts", "0-1", "--scenario", "api:status=500,times=1",
                       "--scenario", "0:rate=1000000", "--scenario", "1:drop=1000"});
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        // times=1 uses up the scenario with the first request, so the same request sent again gets
        // the normal answer.
        QCOMPARE(status(post(sim, refreshBody(5))), 500);
        QCOMPARE(status(post(sim, refreshBody(5))), 200);
        QElapsedTimer timer;
        timer.start();
        QNetworkReply *slow = wait(nam.get(QNetworkRequest(QUrl("http://" + sim.cdnHost().arg(0) + mediaPath(kAccess)))));
        QCOMPARE(slow->readAll().size(), kMediaSize);
        // 500,000 bytes at 1,000,000 a second take about half a second. The lower limit shows that
        // the rate is applied, and the upper one leaves room for a busy machine.
        QVERIFY2(timer.elapsed() >= 400 && timer.elapsed() < 1500, qPrintable(QString::number(timer.elapsed())));
        // The transport may or may not report the cut; the body ends short of its length either way.
        QNetworkReply *cut = wait(nam.get(QNetworkRequest(QUrl("http://" + sim.cdnHost().arg(1) + mediaPath(kAccess)))));
        // The header still announces the full 500,000 bytes although only 1000 arrive. That
        // mismatch is how a client can recognize the cut.
        QCOMPARE(cut->header(QNetworkRequest::ContentLengthHeader).toInt(), kMediaSize);
        QCOMPARE(cut->readAll().size(), 1000);
    }

    // The wrong answers that the downloaders must refuse: more than the file, a wrong length,
    // the whole file whatever was asked, a file shorter than it is.
    void wrongAnswersAreShapedAsAsked_data()
    {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<int>("from");
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<qint64>("atLeast");
        QTest::addColumn<qint64>("atMost");
        // 200,000 bytes beyond the file's real size, so reaching it shows that the answer did not
        // stop at the end of the file.
        const qint64 past = kMediaSize + 200000;
        // An announced length of -1 means that the answer has no Content-Length header, as is
        // usual for a chunked one.
        QTest::newRow("endless chunked") << "endless=1" << 0 << qint64(-1) << past << std::numeric_limits<qint64>::max();
        QTest::newRow("endless, wrong length") << "endless=1,length=900000000" << 0 << qint64(900000000) << past
                                               << std::numeric_limits<qint64>::max();
        // Asked from 400,000, a correct answer would hold 100,000 bytes. Here all 500,000 are
        // announced and sent.
        QTest::newRow("whole file on resume") << "whole=1" << 400000 << qint64(kMediaSize) << qint64(kMediaSize)
                                              << qint64(kMediaSize);
        // Header and body agree on 499,000 bytes, so the transfer looks complete and only a client
        // that knows the real size can tell that 1000 are missing.
        QTest::newRow("short but complete") << "cut=1000" << 0 << qint64(kMediaSize - 1000)
                                            << qint64(kMediaSize - 1000) << qint64(kMediaSize - 1000);
    }
    void wrongAnswersAreShapedAsAsked()
    {
        QFETCH(QString, spec);
        QFETCH(int, from);
        QFETCH(qint64, announced);
        QFETCH(qint64, atLeast);
        QFETCH(qint64, atMost);
        Simulator sim({"--course", course.path(), "--hosts", "0", "--scenario", "0:" + spec});
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        // Does not go through wait(), because an endless answer would not finish by itself and has
        // to be read and stopped while it arrives.
        QNetworkReply *reply = nam.get(QNetworkRequest(
            QUrl("http://" + sim.cdnHost().arg(0) + mediaPath(kAccess) + "?bytes=" + QString::number(from))));
        reply->setParent(this);
        qint64 got = 0;
        connect(reply, &QNetworkReply::readyRead, this, [&] {
            got += reply->readAll().size();
            // The last condition limits the abort to the endless rows. The whole-file row reaches
            // its minimum at exactly 500,000 bytes and must be allowed to finish normally.
            if (got >= atLeast && !reply->isFinished() && got > kMediaSize)
                reply->abort();
        });
        QVERIFY(QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000));
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A missing header is turned into -1 to match the table, since converting the invalid
        // value directly would give 0.
        QCOMPARE(length.isValid() ? length.toLongLong() : -1, announced);
        QVERIFY2(got >= atLeast && got <= atMost, qPrintable(QString::number(got)));
    }

    // A second simulator on a port that the first holds fails to start and says why, instead of
    // sharing the port and half of its connections.
    void aTakenPortIsRefused()
    {
        Simulator first({"--course", course.path()});
        QVERIFY2(first.start(), qPrintable(first.error()));
        QProcess second;
        // The second process takes over only the first one's API port. Port 0 for the media side
        // keeps a clash there from being the reason for the failure.
        second.start(Simulator::program(), {"--course", course.path(), "--cdn-port", "0", "--api-port",
                                            QString::number(QUrl(first.apiOrigin()).port())});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 2);
        QVERIFY2(second.readAllStandardError().contains("is the port taken"), "no reason given");
        // The first simulator must go on answering after the second has tried its port.
        QCOMPARE(status(post(first, refreshBody(5))), 200);
    }

    void withoutHostsOptionServesHostsZeroToNineteen()
    {
        Simulator sim({"--course", course.path()});
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        QVERIFY2(sim.lines().value(0).endsWith(" hosts=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19"),
                 qPrintable(sim.lines().value(0)));
        // Trying both ends of the range shows that the listed hosts really answer. The offset
        // leaves just 10 bytes to transfer.
        for (int host : {0, 19}) {
            QNetworkReply *reply = wait(nam.get(QNetworkRequest(
                QUrl("http://" + sim.cdnHost().arg(host) + mediaPath(kAccess) + "?bytes=499990"))));
            QCOMPARE(status(reply), 200);
        }
    }

    // Stalled answers hold their connections open; more of them than a fixed pool of workers
    // must not keep the host from answering the next request.
    void stalledAnswersNeverStopTheService()
    {
        Simulator sim({"--course", course.path(), "--hosts", "0", "--scenario", "0:stall=0,times=8"});
        QVERIFY2(sim.start(), qPrintable(sim.error()));
        const QUrl url("http://" + sim.cdnHost().arg(0) + mediaPath(kAccess));
        // Raw sockets are used because QNetworkAccessManager opens at most six connections to one
        // host at a time and would queue the other two requests. Keeping them in the vector holds
        // the connections open to the end of the test.
        std::vector<std::unique_ptr<QTcpSocket>> stalled;
        for (int i = 0; i < 8; ++i) {
            stalled.push_back(std::make_unique<QTcpSocket>());
            stalled.back()->connectToHost(url.host(), quint16(url.port()));
            QVERIFY(stalled.back()->waitForConnected(5000));
            // The request is written by hand, so it needs its own Host header, which HTTP/1.1
            // requires, and the empty line that ends the headers.
            stalled.back()->write("GET " + url.path().toLatin1() + " HTTP/1.1\r\nHost: " + url.host().toLatin1()
                                  + "\r\n\r\n");
            QVERIFY(stalled.back()->waitForBytesWritten(5000));
        }
        // All eight must have arrived before the next request is sent. Otherwise that one could be
        // among the first eight and be stalled itself.
        QVERIFY(sim.waitForRequests(8, 5000));
        QNetworkReply *reply = wait(nam.get(QNetworkRequest(url)));
        QCOMPARE(status(reply), 200);
        QCOMPARE(reply->readAll().size(), kMediaSize);
    }

    void helpDocumentsEveryOptionAndBadOptionsFail()
    {
        QProcess help;
        help.start(Simulator::program(), {"--help"});
        QVERIFY(help.waitForFinished());
        QCOMPARE(help.exitCode(), 0);
        const QString text = help.readAllStandardOutput();
        // Scenario keys are listed along with the options. A new option or key has to be added
        // here for its help text to be checked.
        for (const char *option : {"--course", "--api-address", "--api-port", "--version", "--exam-wait", "--exam-check",
                                   "--cdn-pattern", "--cdn-port", "--hosts", "--tls-port", "--cert", "--key",
                                   "--cert-out", "--tls-name", "--scenario", "status=", "times=", "drop=",
                                   "stall=", "rate=", "endless=", "length=", "whole=", "cut="})
            QVERIFY2(text.contains(option), option);
        QProcess bad;
        // An unknown key must end the program with code 2 and a message, not be skipped, or a
        // misspelled scenario would leave a test running against normal answers.
        bad.start(Simulator::program(), {"--scenario", "5:speed=3"});
        QVERIFY(bad.waitForFinished());
        QCOMPARE(bad.exitCode(), 2);
        QVERIFY(bad.readAllStandardError().contains("unknown scenario key"));
        QProcess badCheck;
        badCheck.start(Simulator::program(), {"--exam-check", "fail,soon"});
        QVERIFY(badCheck.waitForFinished());
        QCOMPARE(badCheck.exitCode(), 2);
        // The message must quote the part that was not understood, here the second of the two
        // values.
        QVERIFY(badCheck.readAllStandardError().contains("\"soon\""));
    }
};

// Runs with a QCoreApplication, so these tests need no display, only the event loop that the
// network classes use.
QTEST_GUILESS_MAIN(TestSimulator)
#include "test_simulator.moc"
