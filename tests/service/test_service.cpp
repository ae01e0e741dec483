/*
 * Runs the service as a separate process and judges it by its HTTP answers, the records read back
 * from its store and its report. The helpers at the top build the player's binary messages byte by
 * byte, which lets the tests cut or alter them at known offsets. Setup writes one course folder
 * for all tests and tries to start PostgreSQL; cases that need that server are skipped when no
 * address was kept. The tests start their own service, except the one with repeated kills, which
 * leaves that to the servicebench program.
 */
#include "postgresserver.h"
#include "serviceprocess.h"
#include "testpaths.h"

#include <httplib.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Ids are 24 hex digits here and in the report, but 12 raw bytes in the messages.
const QByteArray kLid = "0a0b0c0d0e0f101112131415";
const QByteArray kCid = "a1a2a3a4a5a6a7a8a9aaabac";
const QByteArray kVideo1 = "b00000000000000000000001";
const QByteArray kVideo2 = "b00000000000000000000002";
const QByteArray kExam = "e00000000000000000000001";
// Two videos and an exam of five questions that 60% passes.
const QByteArray kCourseData = R"([{"name": "Part", "items": [
  {"_id": "b00000000000000000000001", "type": "video", "name": "First video"},
  {"_id": "b00000000000000000000002", "type": "video", "name": "Second video"},
  {"_id": "e00000000000000000000001", "type": "exam", "name": "Quiz", "exam": {"mark": 60},
   "items": [{"_id": "c1"}, {"_id": "c2"}, {"_id": "c3"}, {"_id": "c4"}, {"_id": "c5"}]}]}])";
constexpr int kRunMs = 600000;

// One letter repeated to the 16 bytes of a learner's token, so different letters are different
// learners.
QByteArray token(char learner) { return QByteArray(16, learner); }

// Puts the kind at offset 0, the format at 1, the token at 2, the two course ids at 18 and 30, and
// the payload at 42. Another lid can be given to name a course the service does not have.
QByteArray envelope(int kind, char learner, const QByteArray &payload, const QByteArray &lid = kLid)
{
    return QByteArray(1, char(kind)) + char(2) + token(learner) + QByteArray::fromHex(lid) + QByteArray::fromHex(kCid)
        + payload;
}

// A viewing record of stretches given in seconds.
QByteArray viewing(char learner, const QByteArray &item, const QList<QPair<int, int>> &seconds)
{
    QByteArray payload = QByteArray::fromHex(item);
    // Each end of a stretch is a count of five-second units in two bytes, high byte first: 300 to
    // 305 s becomes 60 and 61, or 00 3c 00 3d. The division drops remainders, so times should be
    // multiples of five.
    for (const auto &[start, end] : seconds)
        for (int unit : {start / 5, end / 5})
            payload += char(unit >> 8) + QByteArray(1, char(unit & 0xff));
    return envelope(110, learner, payload);
}

// After the exam's id comes the count of correct answers, then 13 bytes for each answer: a 12-byte
// question id and a byte of 1. The number answered is not written; only the length tells it. The
// correct count is taken as given, not worked out from the answers.
QByteArray examResult(char learner, int correct, int answered)
{
    QByteArray payload = QByteArray::fromHex(kExam) + char(correct);
    for (int q = 0; q < answered; ++q)
        payload += QByteArray(12, char(0x30 + q)) + char(1);
    return envelope(111, learner, payload);
}

// Status 0 means that no HTTP answer came at all, so a comparison with an expected status fails on
// its own. The wait text is the x-wait header, filled by post only.
struct Answer
{
    int status = 0;
    std::string body;
    std::string wait;
};

Answer post(const ServiceProcess &service, const QByteArray &body)
{
    httplib::Client client(service.apiOrigin().toStdString());
    const auto res = client.Post("/?p=2&v=31&u=5f3a9c0e7b21d4486a1c0f93", body.toStdString(), "application/octet-stream");
    return res ? Answer{res->status, res->body, res->get_header_value("x-wait")} : Answer{};
}

Answer get(const ServiceProcess &service, const std::string &path)
{
    httplib::Client client(service.apiOrigin().toStdString());
    const auto res = client.Get(path.c_str());
    return res ? Answer{res->status, res->body, {}} : Answer{};
}

// The sync number goes out as eight bytes, high byte first, so 1 is seven zero bytes and 01.
// Unlike in envelope, the learner's token comes last, which makes 50 bytes in all.
QByteArray refresh(qint64 sync)
{
    QByteArray body = QByteArray(1, char(11)) + char(2) + QByteArray::fromHex(kLid) + QByteArray::fromHex(kCid);
    for (int shift = 56; shift >= 0; shift -= 8)
        body += char((sync >> shift) & 0xff);
    return body + token('t');
}
}

// kaverlon-service over a course folder: what it answers the player, the records it keeps in
// SQLite or PostgreSQL (once each, whatever is posted again, and whatever kills it), what it
// refuses, and the publisher's report.
class TestService : public QObject
{
    Q_OBJECT

    QTemporaryDir course;
    PostgresServer postgres;
    QString postgresAddress;  // empty when no server could start here
    QString postgresWhy;

    // The service's options for a backend: "sqlite", or "postgresql" (skips without a server).
    QStringList backend(const QString &name)
    {
        if (name == "sqlite")
            return {"--course", course.path()};
        // An empty list is the sign to skip. The caller must do it, since QSKIP only leaves the
        // function it stands in.
        if (postgresAddress.isEmpty())
            return {};
        return {"--course", course.path(), "--database", postgresAddress};
    }

    std::unique_ptr<ServiceProcess> serve(const QStringList &args)
    {
        auto service = std::make_unique<ServiceProcess>(args);
        // A failed start is only logged, as QVERIFY cannot be used in a function that returns a
        // value. The test then fails at its first request.
        if (!service->start())
            qWarning() << service->error();
        return service;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ServiceProcess::writeCourse(course.path(), kLid, kCid, kCourseData));
        QDir(course.path()).mkpath("data");
        QDir(course.path()).mkpath("files");
        // The two files are asked for under different paths: data/cover.png as /img/cover.png,
        // files/sheet.pdf as /files/sheet.pdf.
        QFile picture(course.filePath("data/cover.png"));
        QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write("picture bytes") > 0);
        picture.close();
        QFile sheet(course.filePath("files/sheet.pdf"));
        QVERIFY(sheet.open(QIODevice::WriteOnly) && sheet.write("sheet bytes") > 0);
        sheet.close();
        // A server that does not start is no failure here: the address stays empty and the SQLite
        // cases still run.
        if (postgres.start(postgresWhy))
            postgresAddress = postgres.address();
    }

    void answersThePlayersRequests()
    {
        auto service = serve({"--course", course.path(), "--version", "30-32"});
        // The player says which sync it holds. With 0 it is behind the course's 1 and gets the
        // whole course; with 1, below, the answer leaves out "crs".
        const Answer stale = post(*service, refresh(0));
        QCOMPARE(stale.status, 200);
        const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(stale.body)).object();
        QCOMPARE(answer.value("crs").toObject().value("info").toObject().value("name").toString(), QString("Course"));
        QCOMPARE(answer.value("sync").toInt(), 1);
        const Answer current = post(*service, refresh(1));
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(current.body)).object().contains("crs"), false);

        // This request carries neither a token nor the second course id, just the kind, the
        // format, the library id and the exam's id.
        const QByteArray check = QByteArray(1, char(0x32)) + char(2) + QByteArray::fromHex(kLid);
        const Answer known = post(*service, check + QByteArray::fromHex(kExam));
        QCOMPARE(known.status, 200);
        QCOMPARE(known.wait, std::string("0"));
        // Changing the last digit from 1 to f gives a well-formed id that the course does not
        // have, so the answer is 404 and not 400.
        QCOMPARE(post(*service, check + QByteArray::fromHex(kVideo1.left(23) + "f")).status, 404);

        QCOMPARE(get(*service, "/player/?p=2&v=31").body, std::string("30-32"));
        QCOMPARE(get(*service, "/img/cover.png?p=2").body, std::string("picture bytes"));
        QCOMPARE(get(*service, "/files/sheet.pdf?p=2").body, std::string("sheet bytes"));
        for (const char *hostile : {"/img/..%2Fcourse.json", "/img/missing.png", "/files/../course.json"}) {
            const Answer refused = get(*service, hostile);
            // An error status is not enough: the body must not carry the text "lid" either.
            QVERIFY2(refused.status >= 400 && refused.body.find("lid") == std::string::npos, hostile);
        }
    }

    void badRequestsStoreNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // A valid record of 58 bytes: 42 of envelope, 12 of item id and 4 for one stretch. The
        // rows below spoil one thing at a time, so each refusal has a single cause.
        const QByteArray whole = viewing('a', kVideo1, {{0, 60}});
        QTest::newRow("over 64 KiB") << whole + QByteArray(65536, '\0') << 400;
        QTest::newRow("JSON") << QByteArray(R"({"kind": 110, "item": "b00000000000000000000001"})") << 400;
        QTest::newRow("malformed JSON") << QByteArray(R"({"kind": 110, "item": )") << 400;
        QTest::newRow("empty") << QByteArray() << 400;
        QTest::newRow("unknown kind") << QByteArray(1, char(112)) + whole.mid(1) << 400;
        QTest::newRow("unknown format") << whole.left(1) + char(3) + whole.mid(2) << 400;
        // Leaves the start of the stretch without its end.
        QTest::newRow("cut inside a stretch") << whole.chopped(2) << 400;
        // Byte 30 is where the first course id ends, so the second is missing entirely.
        QTest::newRow("cut inside the ids") << whole.left(30) << 400;
        QTest::newRow("exam result without its count") << examResult('a', 0, 0).chopped(1) << 400;
        // Takes 5 of the second answer's 13 bytes; the first one stays whole.
        QTest::newRow("exam answer cut short") << examResult('a', 1, 2).chopped(5) << 400;
        // The course id is passed in the library's place too. The message is well formed but names
        // an unknown pair, hence 404 where the cut ones get 400.
        QTest::newRow("course not served") << envelope(110, 'a', QByteArray::fromHex(kVideo1), kCid) << 404;
        QTest::newRow("refresh cut short") << refresh(0).left(20) << 400;
        QTest::newRow("exam check cut short") << QByteArray(1, char(0x32)) + char(2) + QByteArray(12, 'x') << 400;
    }

    void badRequestsStoreNothing()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        auto service = serve({"--course", course.path()});
        QCOMPARE(post(*service, body).status, status);
        // The service goes on answering, and stored nothing.
        QCOMPARE(post(*service, refresh(0)).status, 200);
        // The row has a service of its own, so a count of zero speaks for this one body.
        QCOMPARE(service->records().size(), 0);
    }

    // A records file that is not a database stops the start, and is left as it was.
    void damagedDatabaseIsLeftAlone()
    {
        // The data folder can be used before the start, which lets the test put the bad file where
        // the service will look for it.
        ServiceProcess service({"--course", course.path()});
        const QByteArray garbage(8192, '\x5a');
        QFile file(service.dataFolder() + "/records.db");
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(garbage) == garbage.size());
        file.close();
        QVERIFY(!service.start());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), garbage);
    }

    void recordPostedAgainIsStoredOnce_data()
    {
        QTest::addColumn<QString>("backendName");
        QTest::newRow("SQLite") << "sqlite";
        QTest::newRow("PostgreSQL") << "postgresql";
    }

    void recordPostedAgainIsStoredOnce()
    {
        QFETCH(QString, backendName);
        const QStringList args = backend(backendName);
        if (args.isEmpty())
            QSKIP(qPrintable("no PostgreSQL server could start here: " + postgresWhy));
        auto service = serve(args);
        // The second stretch is a single unit of five seconds, the shortest that can be written.
        const QByteArray watched = viewing('r', kVideo1, {{0, 60}, {300, 305}});
        const QByteArray result = examResult('r', 3, 4);
        QCOMPARE(post(*service, watched).status, 200);
        QCOMPARE(post(*service, result).status, 200);
        // Its answer was lost: the player's queue posts it again, and again after a restart.
        QCOMPARE(post(*service, watched).status, 200);
        // The same object is started again with the same options, so the record posted next meets
        // the store written before the kill.
        service->kill();
        QVERIFY(service->start());
        QCOMPARE(post(*service, watched).status, 200);
        const QList<QByteArray> stored = service->records();
        QVERIFY(stored.contains(watched));
        QVERIFY(stored.contains(result));
        QCOMPARE(stored.count(watched), 1);
        // Expects no other exam result in the store. The PostgreSQL server is shared by the tests,
        // which run in the order they are declared, so an earlier test that posts a result there
        // would break this.
        QCOMPARE(service->records(111), QList<QByteArray>{result});
    }

    // A database that went away and came back (a crash, a restart) takes the next record on a
    // new connection: the player sees no failure.
    void postgresRestartedUnderTheService()
    {
        if (postgresAddress.isEmpty())
            QSKIP(qPrintable("no PostgreSQL server could start here: " + postgresWhy));
        // One thread: the record after the restart meets the connection of the one before.
        auto service = serve(backend("postgresql") + QStringList{"--threads", "1"});
        // The two records differ in their stretch; equal ones would count as one record posted
        // again.
        const QByteArray before = viewing('p', kVideo2, {{0, 10}});
        const QByteArray after = viewing('p', kVideo2, {{20, 30}});
        QCOMPARE(post(*service, before).status, 200);
        QString why;
        QVERIFY2(postgres.restart(why), qPrintable(why));
        // Posted once, with no second try in the test, so the service itself has to replace the
        // lost connection within this request.
        QCOMPARE(post(*service, after).status, 200);
        const QList<QByteArray> stored = service->records(110);
        QVERIFY(stored.contains(before));
        QVERIFY(stored.contains(after));
    }

    // Records posted by many clients while the service is killed with SIGKILL: every record
    // acknowledged is in the database exactly once (kaverlon-servicebench checks it).
    void killedWhileRecordsArriveKeepsEachAcknowledgedOnce_data()
    {
        QTest::addColumn<QString>("backendName");
        QTest::addColumn<int>("instances");
        QTest::newRow("SQLite") << "sqlite" << 1;
        QTest::newRow("PostgreSQL") << "postgresql" << 1;
        // Both instances write to the one database, so a record must also stay single when
        // different processes receive it.
        QTest::newRow("two instances on PostgreSQL") << "postgresql" << 2;
    }

    void killedWhileRecordsArriveKeepsEachAcknowledgedOnce()
    {
        QFETCH(QString, backendName);
        QFETCH(int, instances);
        // Called only to learn whether to skip; the bench program gets its own options below.
        if (backend(backendName).isEmpty())
            QSKIP(qPrintable("no PostgreSQL server could start here: " + postgresWhy));
        QTemporaryDir data;
        QStringList args{"--service", ServiceProcess::program(), "--course", course.path(), "--data", data.path(),
                         "--records", "600", "--clients", "12", "--kills", "3", "--instances", QString::number(instances),
                         "--threads", "8"};
        if (backendName == "postgresql")
            args << "--database" << postgresAddress;
        QProcess bench;
        bench.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        bench.start(QStringLiteral(KAVERLON_BUILD_DIR) + "/tools/servicebench/kaverlon-servicebench", args);
        QVERIFY(bench.waitForFinished(kRunMs));
        const QString figures = QString::fromUtf8(bench.readAllStandardOutput());
        QVERIFY2(bench.exitCode() == 0, qPrintable(figures));
        // The space after 3 keeps a count such as 30 from matching.
        QVERIFY2(figures.contains("kills=3 ") && figures.contains("missing=0 extra=0 exactly_once=yes"), qPrintable(figures));
    }

    void reportShowsEachCourseAndExportsCsv()
    {
        auto service = serve({"--course", course.path()});
        // Learner a: the first video's first minute and half a minute again over it, then the
        // second minute (90 s in all). Learner b: half a minute of each video (60 s).
        const QList<QByteArray> records{
            viewing('a', kVideo1, {{0, 60}}), viewing('a', kVideo1, {{30, 90}}), viewing('b', kVideo1, {{0, 30}}),
            viewing('b', kVideo2, {{0, 30}}), examResult('a', 4, 5), examResult('b', 2, 5), examResult('b', 3, 5)};
        for (const QByteArray &record : records)
            QCOMPARE(post(*service, record).status, 200);
        QTemporaryDir out;
        QProcess report;
        // The report is a second process reading the data folder while the service is still
        // running.
        report.start(ServiceProcess::program(), {"report", "--data", service->dataFolder(), "--course", course.path(),
                                                 "--csv", out.filePath("records.csv")});
        QVERIFY(report.waitForFinished(60000));
        QCOMPARE(report.exitCode(), 0);
        const QString text = QString::fromUtf8(report.readAllStandardOutput());
        QVERIFY2(text.contains("course " + kLid + "-" + kCid + " \"Course\"\n"), qPrintable(text));
        // Time watched twice counts once: learner a covers 0 to 90 s and learner b 30 s of each
        // video, so 90 + 60 = 150 s, or 2.5 minutes. The sum of all stretches would be 180 s.
        QVERIFY2(text.contains("  learners: 2\n  items watched: 2\n  minutes watched: 2.5\n"), qPrintable(text));
        // With a mark of 60, 4 of 5 (80%) passes, 2 of 5 (40%) does not, and 3 of 5 passes exactly
        // on the mark. Two of three is 66.7%, shown as 67%.
        QVERIFY2(text.contains("  exam " + kExam + " \"Quiz\": 3 results, 2 passed (67%)\n"), qPrintable(text));

        QFile csv(out.filePath("records.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
        // One header line and one line for each record, in contrast to the report's totals.
        QCOMPARE(lines.size(), 1 + records.size());
        QCOMPARE(lines[0], QString("received,course,learner,kind,item,title,stretches,seconds_watched,correct,answered,passed"));
        const QString course = kLid + "-" + kCid;
        // A line shows its own record alone: 30 to 90 is 60 s here, although half of it was
        // already watched. The last three columns belong to exams and stay empty.
        QVERIFY(lines.filter(QRegularExpression(",viewing," + kVideo1 + ",First video,30-90,60,,,$")).size() == 1);
        // For an exam the two viewing columns are empty instead, and the learner appears as the
        // token in hex.
        QVERIFY(lines.filter(QRegularExpression("," + course + "," + token('b').toHex() + ",exam," + kExam + ",Quiz,,,2,5,no$")).size() == 1);
        QCOMPARE(lines.filter(",yes").size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestService)
#include "test_service.moc"
