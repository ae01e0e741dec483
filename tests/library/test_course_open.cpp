/*
 * Opens a stored course in the real window and checks what the service's answer leaves behind: the
 * courses and metas rows, the visible views, the notice and the picture files. One served course
 * with sync 5 is written at the start and read by each Simulator; a test stores its own row, whose
 * sync makes the served copy newer or not, and then calls Open. Tables, window and storage folder
 * are new for each test, and cleanup puts the host back, so a test may point it elsewhere. Some
 * tests call Metas or CourseLibrary directly, without an opening.
 */
#include "appboot.h"
#include "courserows.h"
#include "part.h"
#include "simulator.h"

#include "base/configs.h"
#include "base/courselibrary.h"
#include "base/globals.h"
#include "base/hosts.h"
#include "base/metas.h"
#include "app/win.h"
#include "engine/decoder.h"
#include "engine/fetcher.h"
#include "library/scourse.h"
#include "library/scourses.h"
#include "library/wsegment.h"
#include "library/wcontent.h"
#include "library/wside.h"
#include "widgets/bbutton.h"
#include "player/merror.h"
#include "player/mimage.h"
#include "player/mload.h"
#include "player/wmain.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// The ids are kept as 12 raw bytes, the form used in the table and the request; paths and JSON
// take them as 24 hex digits.
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabac");
const QString kAccess = "0123456789abcdef0123456789abcdef";
// A loopback port that nothing listens on.
const char *const kDeadOrigin = "http://127.0.0.1:9";

// One heading and two items, so a view of it has two rows. Pictures are named in a text's "imgs"
// and in an exam's questions, and "../q2.png" is the name that has to be refused.
QJsonArray Document()
{
    return QJsonArray{
        QJsonObject{{"type", "seg"}, {"name", "One"}, {"stat", 1}},
        QJsonObject{{"type", "txt"}, {"_id", "0000000000000000000000a1"}, {"name", "Read"}, {"stat", 1},
                    {"imgs", QJsonArray{"t.png"}}},
        QJsonObject{{"type", "exm"}, {"_id", "0000000000000000000000a2"}, {"name", "Quiz"}, {"stat", 1},
                    {"items", QJsonArray{QJsonObject{{"img", "q1.png"}, {"opts", QJsonArray{"a", "b"}}},
                                         QJsonObject{{"img", "../q2.png"}}}}},
    };
}

// Stores the row with "last" at 1. The tests read that column as a mark: still 1 means the opening
// did not count, anything greater means it did.
void Store(const QString &info, const QByteArray &data, qint64 sync, const QString &path)
{
    QSqlQuery query;
    query.prepare("REPLACE INTO courses (lid, cid, info, data, path, sync, last) VALUES (?, ?, ?, ?, ?, ?, 1)");
    query.addBindValue(kLid);
    query.addBindValue(kCid);
    query.addBindValue(info);
    query.addBindValue(data);
    query.addBindValue(path);
    query.addBindValue(sync);
    // A failure here marks the test as failed but returns from this helper alone; the calling test
    // goes on.
    QVERIFY(query.exec());
}

// The tests use the columns by position: 0 info, 1 data, 2 sync, 3 last. The list is empty when
// there is no row; no filter is needed, as a test stores one course at most.
QVariantList Row()
{
    QSqlQuery query("SELECT info, data, sync, last FROM courses");
    if (!query.next())
        return {};
    return {query.value(0), query.value(1), query.value(2), query.value(3)};
}
}

// Opening a course against the simulated course service: the refresh and its answers, the
// offline notice, error statuses, the pictures and hostile names.
class TestCourseOpen : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    std::unique_ptr<Win> win;
    QTemporaryDir service;
    // Held by pointer so that init can replace it: a new, empty folder per test lets the tests
    // compare whole file lists.
    std::unique_ptr<QTemporaryDir> storage;
    QString origin;

    // The caller keeps the returned object while it needs the service and its list of requests. A
    // start that fails is just logged here, and shows in the checks that follow. The extra
    // arguments come after the course folder.
    std::unique_ptr<Simulator> Serve(const QStringList &extra = {})
    {
        auto sim = std::make_unique<Simulator>(QStringList{"--course", service.path()} + extra);
        if (!sim->start())
            qWarning() << sim->error();
        // The hosts are changed first and the API is built after that, the same order as wherever
        // a test sets the origin by hand.
        sim->pointHosts();
        BuildApi();
        return sim;
    }

    // Opens the course and waits until the opening has ended one way or the other.
    void Open()
    {
        // An enabled side is taken as the end of the opening, so Course has to disable it before
        // returning whenever work is still to come; otherwise the wait would pass too early.
        win->Course(kLid, kCid);
        QTRY_VERIFY_WITH_TIMEOUT(win->side->isEnabled(), 10000);
    }

    // The text counts only while the notice is visible, so words left in a hidden notice read as
    // empty.
    QString Notice() const { return Part<MError>(win)->isVisible() ? Part<MError>(win)->message->text() : QString(); }

private slots:
    void initTestCase()
    {
        boot = std::make_unique<AppBoot>();
        origin = Hosts::apiOrigin;
        QDir(service.path()).mkpath("data");
        // q2.png is put there too, although the first test expects that no request ever names it.
        // These files are plain text, which is enough where just their names are checked.
        for (const char *name : {"t.png", "q1.png", "q2.png"}) {
            QFile file(service.filePath(QString("data/") + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("picture ") + name);
        }
        // The cover is a real picture, because a test checks that it is shown at its size of 64 by
        // 48.
        QImage cover(64, 48, QImage::Format_RGB32);
        cover.fill(Qt::darkCyan);
        QVERIFY(cover.save(service.filePath("data/cover.png")));
        // Sync 5 is the number the tests work against: a row stored with 0 takes this document, a
        // row stored with 5 keeps its own.
        QJsonObject course{{"lid", QString(kLid.toHex())}, {"cid", QString(kCid.toHex())}, {"sync", 5},
                           {"info", QJsonObject{{"name", "Served"}, {"img", "cover.png"}}},
                           {"data", Document()},
                           {"user", QJsonObject{{"exams", QJsonArray{"0000000000000000000000a2"}}, {"access", kAccess}}}};
        QFile file(service.filePath("course.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(course).toJson());
    }

    void cleanupTestCase() { boot.reset(); }

    void init()
    {
        storage = std::make_unique<QTemporaryDir>();
        QSqlQuery("DELETE FROM courses").exec();
        QSqlQuery("DELETE FROM metas").exec();
        win = std::make_unique<Win>();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    }

    // Runs after a failed check too, so a host changed by one test does not reach the next.
    void cleanup()
    {
        win.reset();
        Hosts::apiOrigin = origin;
        BuildApi();
    }

    void newerDocumentIsStoredAndShown()
    {
        // Sync 0 is below the served 5, so the document must be taken. The folder "course" does
        // not exist yet and has to be made by the opening.
        Store("{}", "", 0, storage->path() + "/course");
        auto sim = Serve();
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        Open();
        QVERIFY(win->Open()->IsOpen());
        QVERIFY(Part<SCourse>(win)->isVisible());
        QVERIFY(Part<SCourses>(win)->isHidden());
        QCOMPARE(Part<SCourse>(win)->title->text(), QString("Served"));
        QCOMPARE(win->Open()->Name(), QString("Served"));
        // The first request is the one for the course; requests for pictures may already follow
        // it.
        const QList<Simulator::Request> requests = sim->requests();
        QCOMPARE(requests[0].method, QString("POST"));
        // After two leading bytes come the lid and the cid, 12 raw bytes each, the stored sync as
        // 8 bytes and the token, which therefore starts at offset 34.
        QCOMPARE(requests[0].body, QByteArray("\x0b\x02") + kLid + kCid + CourseLibrary::Num2Buf(0) + CONFS->token);
        const QVariantList row = Row();
        // Both sides are compared as parsed JSON, so spacing and the order of keys in the stored
        // text do not matter.
        QCOMPARE(QJsonDocument::fromJson(row[1].toByteArray()).array(), Document());
        QCOMPARE(QJsonDocument::fromJson(row[0].toByteArray()).object().value("name").toString(), QString("Served"));
        QCOMPARE(row[2].toLongLong(), qint64(5));
        // The library row takes the time once the view has been shown.
        QTRY_VERIFY(Row()[3].toLongLong() >= before);
        // The user-state object is kept per lid and decides the exam row and the media paths.
        QSqlQuery user("SELECT buf FROM metas WHERE key = 1");
        QVERIFY(user.next());
        QCOMPARE(QJsonDocument::fromJson(user.value(0).toByteArray()).object().value("access").toString(), kAccess);
        // The order is lid, access, cid, with the access value taken from the user object of the
        // answer.
        QCOMPARE(win->Open()->FetchPrefix(), "/" + kLid.toHex() + "/" + kAccess + "/" + kCid.toHex() + "/");
        QCOMPARE(win->Open()->Folder().absolutePath(), storage->path() + "/course");
        // Pictures arrive in "data", those of exam questions too; a name with ".." is refused.
        const QDir data(storage->path() + "/course/data");
        // The pictures may arrive after the opening has ended, hence the wait. The list is sorted
        // by name and compared whole, so an extra file fails as well as a missing one.
        QTRY_COMPARE(data.entryList(QDir::Files), QStringList({"cover.png", "q1.png", "t.png"}));
        // The course picture is shown once it is in, and again whenever nothing plays.
        QCOMPARE(win->main->cover, QString("cover.png"));
        QVERIFY(Part<MImage>(win)->isVisible());
        QCOMPARE(Part<MImage>(win)->picture.size(), QSize(64, 48));
        QVERIFY(Part<MLoad>(win)->hidden);
        for (const Simulator::Request &request : sim->requests())
            QVERIFY(!request.path.contains("q2"));
        // A second opening while the course is open does nothing.
        const int count = sim->requests().size();
        win->Course(kLid, kCid);
        // Gives a request that should not be made 200 ms to show up before the counts are
        // compared.
        QTest::qWait(200);
        QCOMPARE(sim->requests().size(), count);
        // Leaving the course returns to the list, where it can be opened again.
        Part<SCourse>(win)->back->click();
        QVERIFY(!win->Open()->IsOpen());
        QVERIFY(Part<SCourses>(win)->isVisible());
    }

    void currentDocumentIsKept()
    {
        const QByteArray stored = QJsonDocument(QJsonArray{QJsonObject{{"type", "txt"}, {"stat", 1}, {"name", "Old"}}}).toJson();
        // The stored sync equals the served 5, so the answer has nothing newer. The names "Stored"
        // and "Old" differ from the served ones, which makes a wrong replacement visible.
        Store("{\"name\":\"Stored\"}", stored, 5, storage->path());
        auto sim = Serve();
        Open();
        const QVariantList row = Row();
        QCOMPARE(row[0].toString(), QString("{\"name\":\"Stored\"}"));
        // Compared byte for byte, unlike a document that was taken from the service: the stored
        // one must not even be written anew in another format.
        QCOMPARE(row[1].toByteArray(), stored);
        QCOMPARE(row[2].toLongLong(), qint64(5));
        QTRY_VERIFY(Row()[3].toLongLong() > 1);
        QCOMPARE(Part<SCourse>(win)->title->text(), QString("Stored"));
        QCOMPARE(AllRows(Part<SCourse>(win)).size(), 1);
    }

    void offlineUsesTheStoredCopy()
    {
        Store("{\"name\":\"Stored\"}", QJsonDocument(Document()).toJson(), 5, storage->path());
        Hosts::apiOrigin = kDeadOrigin;
        BuildApi();
        Open();
        QVERIFY(win->Open()->IsOpen());
        QVERIFY(Part<SCourse>(win)->isVisible());
        QCOMPARE(AllRows(Part<SCourse>(win)).size(), 2);
        QVERIFY(Notice().contains("while updating"));
        QVERIFY(Part<MError>(win)->courseRetry->isVisible());
        // An opening from the stored copy counts as a use of the course, so "last" moves on from 1
        // without the service.
        QTRY_VERIFY(Row()[3].toLongLong() > 1);
        // Retry repeats the opening, which reaches the service once it answers.
        auto sim = Serve();
        Part<MError>(win)->courseRetry->click();
        // The request is waited for first, because the side may still be enabled right after the
        // click and would then say nothing about the new opening.
        QTRY_VERIFY_WITH_TIMEOUT(!sim->requests().isEmpty(), 10000);
        QTRY_VERIFY(win->side->isEnabled());
        QTRY_COMPARE(Row()[2].toLongLong(), qint64(5));
        QVERIFY(win->Open()->IsOpen());
    }

    // The segments a learner left open are open again at the next opening, after a restart too.
    void openSegmentsAreKept()
    {
        const QJsonArray data{QJsonObject{{"type", "seg"}, {"_id", "5e0000000000000000000001"}, {"name", "A"}, {"stat", 1}},
                              QJsonObject{{"type", "txt"}, {"name", "Read"}, {"stat", 1}},
                              QJsonObject{{"type", "seg"}, {"_id", "5e0000000000000000000002"}, {"name", "B"}, {"stat", 1}},
                              QJsonObject{{"type", "txt"}, {"name", "More"}, {"stat", 1}}};
        Store("{\"name\":\"Stored\"}", QJsonDocument(data).toJson(), 5, storage->path());
        Hosts::apiOrigin = kDeadOrigin;
        BuildApi();
        // Gives one flag per heading, in the order in which the view holds them: segment A first,
        // then B.
        const auto expanded = [this] {
            QList<bool> open;
            for (const WSegment *segment : Part<SCourse>(win)->content->findChildren<WSegment *>())
                open << segment->expanded;
            return open;
        };
        Open();
        QCOMPARE(expanded(), QList<bool>({false, false}));
        Part<SCourse>(win)->content->findChildren<WSegment *>().at(1)->SetExpanded(true);
        // The course has to be left first, since opening it while it is open does nothing.
        Part<SCourse>(win)->back->click();
        Open();
        QCOMPARE(expanded(), QList<bool>({false, true}));
        // Stands for a restart. The old window is destroyed before the new one is built; the
        // assignment alone would build the new one first and have both alive for a moment.
        win.reset();
        win = std::make_unique<Win>();
        Open();
        QCOMPARE(expanded(), QList<bool>({false, true}));
    }

    // An answer that trickles (a byte a second, each restarting the transfer time-out) is cut
    // off by the whole answer's time: the opening ends with the network notice and the stored
    // copy, and a picture's fetch ends too.
    void tricklingAnswersAreCutOff()
    {
        // The limit is shared by the whole process, so it is saved and put back at the end. At
        // 1500 ms it ends the opening well within the 10 seconds that Open waits.
        const int answerMs = CourseLibrary::answerMs;
        CourseLibrary::answerMs = 1500;
        Store("{\"name\":\"Stored\"}", QJsonDocument(Document()).toJson(), 0, storage->path());
        // At a byte a second just a byte or two arrive in 1.5 seconds, so no answer is complete
        // when the limit cuts it off.
        auto sim = Serve({"--scenario", "api:rate=1"});
        Open();
        QVERIFY(win->Open()->IsOpen());
        QVERIFY(Part<SCourse>(win)->isVisible());
        QVERIFY(Notice().contains("while updating"));
        bool done = false;
        win->courses->Picture(QDir(storage->path()), "t.png", [&done] { done = true; });
        // The callback has to come after a failed fetch too. It writes to a local variable, so the
        // test waits for it, with 5 seconds against the limit of 1.5.
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        QVERIFY(!QFile::exists(storage->filePath("data/t.png")));
        CourseLibrary::answerMs = answerMs;
    }

    // The access segment goes into every fetch path: only 32 lower-case hex digits, the whole
    // string; anything else is the zeros of "no access yet".
    void accessSegmentIsTheWholeString_data()
    {
        // The column holds a JSON value and not a string, so that the last row can pass a number.
        QTest::addColumn<QJsonValue>("access");
        QTest::addColumn<QString>("used");
        QTest::newRow("valid") << QJsonValue(kAccess) << kAccess;
        // In many regular expressions "$" also matches before a final newline, so a pattern ended
        // that way would let these 33 characters through.
        QTest::newRow("final newline") << QJsonValue(kAccess + "\n") << QString(32, '0');
        QTest::newRow("leading newline") << QJsonValue("\n" + kAccess) << QString(32, '0');
        QTest::newRow("upper case") << QJsonValue(kAccess.toUpper()) << QString(32, '0');
        // Thirty good digits followed by "/..", which would step up a folder if it went into a
        // fetch path.
        QTest::newRow("path") << QJsonValue(kAccess.left(30) + "/..") << QString(32, '0');
        QTest::newRow("number") << QJsonValue(12) << QString(32, '0');
    }
    void accessSegmentIsTheWholeString()
    {
        QFETCH(QJsonValue, access);
        QFETCH(QString, used);
        QCOMPARE(Metas::Access(QJsonObject{{"access", access}}), used);
    }

    void errorStatusOpensNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("not found") << 404;
        QTest::newRow("new version required") << 550;
    }

    void errorStatusOpensNothing()
    {
        QFETCH(int, status);
        Store("{}", "", 0, storage->path());
        // With times=1 the status is given once, for example "api:status=404,times=1", so the
        // second opening below gets the normal answer from the same simulator.
        auto sim = Serve({"--scenario", QString("api:status=%1,times=1").arg(status)});
        Open();
        QVERIFY(!win->Open()->IsOpen());
        QVERIFY(Part<SCourse>(win)->isHidden());
        QVERIFY(Part<MError>(win)->isVisible());
        // An opening that failed is no use of the course: "last" keeps the 1 that Store wrote.
        QCOMPARE(Row()[3].toLongLong(), qint64(1));
        if (status == 404)
            QVERIFY(Notice().contains("404"));
        // Opening again is possible at once.
        Open();
        QVERIFY(win->Open()->IsOpen());
        QVERIFY(Part<SCourse>(win)->isVisible());
    }

    void missingRowAndUncreatableFolder()
    {
        // The service is running, so what stops the openings below is the row or the folder and
        // not the network.
        auto sim = Serve();
        Open();
        QVERIFY(!win->Open()->IsOpen());
        QVERIFY(Notice().contains("404"));
        // No request was made, so the 404 in the notice comes from the missing row and not from
        // the service.
        QVERIFY(sim->requests().isEmpty());
        // A file stands in the way of the parent folder, so "below" cannot be made.
        QFile blocker(storage->filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        Store("{}", "", 0, blocker.fileName() + "/below");
        Open();
        QVERIFY(!win->Open()->IsOpen());
        QVERIFY(Part<MError>(win)->isVisible());
        QVERIFY(Part<SCourse>(win)->isHidden());
    }

    void hostileAnswersChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not JSON") << QByteArray("<html>gateway</html>");
        QTest::newRow("array") << QByteArray("[1,2]");
        // Sync 9 is above the stored 5, so a body that was wrongly accepted would show as a 9 in
        // the row. The bodies go wrong one level deeper each time: the text, the outer value,
        // "crs", then its members.
        QTest::newRow("crs not an object") << QByteArray("{\"crs\": 5, \"sync\": 9}");
        QTest::newRow("info not an object") << QByteArray("{\"crs\": {\"info\": \"x\", \"data\": []}, \"sync\": 9}");
        QTest::newRow("data not an array") << QByteArray("{\"crs\": {\"info\": {}, \"data\": {}}, \"sync\": 9}");
        QTest::newRow("user not an object") << QByteArray("{\"user\": \"admin\"}");
    }

    void hostileAnswersChangeNothing()
    {
        QFETCH(QByteArray, body);
        Store("{\"name\":\"Stored\"}", "[]", 5, storage->path());
        QJsonObject info{{"name", "Stored"}};
        QJsonArray data;
        QJsonObject user;
        // Answer works on the info, data and user passed in, so they are given known values first
        // and must come back unchanged.
        CourseLibrary::Answer(kLid, kCid, body, info, data, user);
        QVERIFY(user.isEmpty());
        QCOMPARE(info, QJsonObject({{"name", "Stored"}}));
        QVERIFY(data.isEmpty());
        QCOMPARE(Row()[2].toLongLong(), qint64(5));
        QVERIFY(!QSqlQuery("SELECT * FROM metas").next());
    }

    // Names that are empty or could lead out of the picture folder, with the separators of both
    // Unix and Windows.
    void hostilePictureNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("parent") << "../evil.png";
        QTest::newRow("separator") << "sub/evil.png";
        QTest::newRow("backslash") << "sub\\evil.png";
        QTest::newRow("absolute") << "/tmp/evil.png";
        QTest::newRow("dots") << "..";
    }

    void hostilePictureNames()
    {
        QFETCH(QString, name);
        auto sim = Serve();
        bool done = false;
        win->courses->Picture(QDir(storage->path()), name, [&done] { done = true; });
        // Checked without waiting: for a refused name the callback has to run before Picture
        // returns, so a caller that counts its pictures is not left hanging.
        QVERIFY(done);
        QTest::qWait(100);
        QVERIFY(sim->requests().isEmpty());
        // Not even the folder "data" may be made for a refused name.
        QCOMPARE(QDir(storage->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // Eight bytes, highest first, negative numbers in two's complement: -2 ends in fe after seven
    // ff. The last value has a different number in each byte, so a swapped order would show.
    void num2Buf()
    {
        QCOMPARE(CourseLibrary::Num2Buf(1), QByteArray::fromHex("0000000000000001"));
        QCOMPARE(CourseLibrary::Num2Buf(-2), QByteArray::fromHex("fffffffffffffffe"));
        QCOMPARE(CourseLibrary::Num2Buf(0x0102030405060708), QByteArray::fromHex("0102030405060708"));
    }
};

QTEST_MAIN(TestCourseOpen)
#include "test_course_open.moc"
