#include "simulator.h"
#include "listhome.h"

#include "base/configs.h"
#include "base/database.h"
#include "base/hosts.h"
#include "base/resources.h"
#include "base/wallclock.h"
#include "downloads/nightdownloader.h"
#include "downloads/nightsettings.h"
#include "downloads/sdownloads.h"
#include "downloads/nightdone.h"
#include "downloads/wdonelist.h"
#include "downloads/wdownload.h"
#include "engine/errorcode.h"
#include "engine/fetcher.h"
#include "widgets/bbutton.h"
#include "widgets/wload.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QtTest>

namespace {
// Size of each served media file.
constexpr int kFileSize = 3000000;
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabac");
const QByteArray kMidA = QByteArray::fromHex("00112233445566778899aa01");
const QByteArray kMidB = QByteArray::fromHex("00112233445566778899aa02");
// Longest wait for the queue on loopback when no retry pause is involved.
constexpr int kQueueMs = 20000;
// Time a retry pause is seen to hold the next request back before the clock is moved past it.
constexpr int kHoldMs = 300;
// A weekday without a clock change.
const QDate kDay(2026, 3, 10);

QByteArray pattern(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    for (char &c : bytes)
        c = static_cast<char>(gen.bounded(256));
    return bytes;
}

QString fileName(const QByteArray &mid, bool low = false)
{
    return QString::fromLatin1(mid.toHex()) + (low ? "L" : "") + ".qiro";
}
}

// The download list over a real database, real widgets and a simulator reached through the
// dl<N> names, with the window clock moved into or out of the night window.
class TestSDownloads : public QObject
{
    Q_OBJECT

private:
    ListHome place;
    QTemporaryDir served;
    QMap<QString, QByteArray> content;
    std::unique_ptr<Simulator> sim;
    std::unique_ptr<SDownloads> list;

    void serve(const QStringList &args)
    {
        sim = std::make_unique<Simulator>(QStringList{"--course", served.path(), "--hosts", "0-3"}
                                          + Simulator::dlArgs() + args);
        QVERIFY2(sim->start(), qPrintable(sim->error()));
        QVERIFY(sim->pointDlHosts());
        sim->pointHosts();
    }

    int queue(const QByteArray &mid, bool low = false)
    {
        QSqlQuery q;
        q.prepare("INSERT INTO downloads (lid, cid, mid, low, size, name) VALUES (?, ?, ?, ?, ?, ?)");
        q.addBindValue(kLid);
        q.addBindValue(kCid);
        q.addBindValue(mid);
        q.addBindValue(low ? 1 : 0);
        q.addBindValue(kFileSize);
        q.addBindValue("Lesson " + mid.toHex().right(2));
        return q.exec() ? q.lastInsertId().toInt() : -1;
    }

    // Builds the list over the queued rows with the clock at `time` of the test day.
    void open(int from, int till, const QTime &time)
    {
        WallClock::Set(QDateTime(kDay, time));
        list = std::make_unique<SDownloads>();
        list->Set(from, till);
    }

    QString local(const QByteArray &mid, bool low = false) const { return place.Folder().filePath(fileName(mid, low)); }

    QByteArray onDisk(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    int storedRows()
    {
        QSqlQuery q("SELECT COUNT(*) FROM downloads");
        return q.next() ? q.value(0).toInt() : -1;
    }

    QStringList requestedFiles()
    {
        QStringList out;
        for (const auto &r : sim->requests())
            out << r.path.section('/', -1);
        return out;
    }

private slots:
    void initTestCase()
    {
        InitResources();
        QVERIFY2(Simulator::dlNamesResolve(), "dl<N> names do not resolve: run under ctest (nss_wrapper)");
        quint32 seed = 1;
        for (const QString &name : {fileName(kMidA), fileName(kMidB), fileName(kMidA, true)}) {
            content[name] = pattern(kFileSize, seed++);
            QFile f(served.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(content[name]), qint64(kFileSize));
        }
    }

    void init()
    {
        QVERIFY(place.Open(kLid, kCid));
    }

    void cleanup()
    {
        list.reset();
        sim.reset();
        WallClock::Reset();
        place.Close();
    }

    void windowDecidesAndArmsTheTimer_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("till");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<qint64>("timerMs");
        const qint64 minute = 60000;
        // The timer fires a second past the next edge, or after five minutes when that is sooner,
        // so that a clock set forward or back moves the edges.
        const qint64 recheck = 5 * minute;
        QTest::newRow("1-5 at 00:59 waits for 01:00:01") << 1 << 5 << QTime(0, 59) << false << minute + 1000;
        QTest::newRow("1-5 at 00:30 looks again in five minutes") << 1 << 5 << QTime(0, 30) << false << recheck;
        QTest::newRow("1-5 at 04:58 runs until 05:00:01") << 1 << 5 << QTime(4, 58) << true << 2 * minute + 1000;
        QTest::newRow("1-5 at 05:00:01 waits for tomorrow") << 1 << 5 << QTime(5, 0, 1) << false << recheck;
        QTest::newRow("22-24 at 23:59 ends at 00:00:01") << 22 << 24 << QTime(23, 59) << true << minute + 1000;
        QTest::newRow("22-6 at 03:00 is open") << 22 << 6 << QTime(3, 0) << true << recheck;
        QTest::newRow("0-24 is always open") << 0 << 24 << QTime(12, 0) << true << recheck;
    }
    void windowDecidesAndArmsTheTimer()
    {
        QFETCH(int, from);
        QFETCH(int, till);
        QFETCH(QTime, now);
        QFETCH(bool, inside);
        QFETCH(qint64, timerMs);
        open(from, till, now);
        QCOMPARE(list->inWindow, inside);
        QVERIFY(list->timer.isActive());
        // The clock runs on while the pane is built (slowly under a sanitizer): well under the
        // second that tells the edge from one second past it.
        QVERIFY2(qAbs(list->timer.interval() - timerMs) < 500, qPrintable(QString::number(list->timer.interval())));
        QVERIFY(list->off->isHidden());
        QVERIFY(!list->pauseButton->isHidden());
    }

    void timerOpensTheWindowAndTheQueueRuns()
    {
        serve({});
        queue(kMidA);
        open(1, 5, QTime(0, 59, 59));
        QVERIFY(!list->inWindow);
        QVERIFY(!list->downloader->busy);
        QTRY_VERIFY_WITH_TIMEOUT(list->inWindow, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(storedRows(), 0, kQueueMs);
        QCOMPARE(onDisk(local(kMidA)), content[fileName(kMidA)]);
    }

    void rowsDownloadOneAfterAnotherAndTheListEmpties()
    {
        serve({});
        queue(kMidA);
        queue(kMidB);
        queue(kMidA, true);
        open(0, 24, QTime(12, 0));
        QVERIFY(list->empty->isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(list->Rows().size(), 0, kQueueMs);
        QCOMPARE(storedRows(), 0);
        // The finished files stay in the Done section until it is cleared.
        QCOMPARE(list->done->Count(), 3);
        QVERIFY(list->empty->isHidden());
        list->done->clearButton->click();
        QCOMPARE(list->done->Count(), 0);
        QVERIFY(list->done->isHidden());
        QVERIFY(!list->empty->isHidden());
        QCOMPARE(requestedFiles(), (QStringList{fileName(kMidA), fileName(kMidB), fileName(kMidA, true)}));
        for (const bool low : {false, true})
            QCOMPARE(onDisk(local(kMidA, low)), content[fileName(kMidA, low)]);
        QCOMPARE(onDisk(local(kMidB)), content[fileName(kMidB)]);
    }

    void offStopsEverything()
    {
        serve({"--scenario", "*:rate=1000000"});
        queue(kMidA);
        open(0, 24, QTime(12, 0));
        QTRY_VERIFY(QFileInfo(local(kMidA)).size() > 0);
        list->Set(-1, 24);
        QVERIFY(!list->off->isHidden());
        QVERIFY(list->pauseButton->isHidden());
        QVERIFY(!list->timer.isActive());
        QTRY_VERIFY(!list->downloader->busy);
        const int asked = sim->requests().size();
        QTest::qWait(300);
        QCOMPARE(sim->requests().size(), asked);
        QCOMPARE(list->Rows().size(), 1);
        QVERIFY(list->Rows().first()->error == nullptr);
    }

    // A refused row keeps its place with the error icon, and the Done section lists it with the
    // reason; the next row goes on; Reset clears the icons and the failed line and starts again
    // from the first row.
    void failedRowIsSkippedUntilReset()
    {
        serve({"--scenario", "*:status=498,times=1"});
        queue(kMidA);
        queue(kMidB);
        open(0, 24, QTime(12, 0));
        QTRY_COMPARE_WITH_TIMEOUT(list->Rows().size(), 1, kQueueMs);
        WDownload *failed = list->Rows().first();
        QCOMPARE(failed->mid, kMidA);
        QCOMPARE(failed->state, 498);
        QVERIFY(failed->error && !failed->error->isHidden());
        QVERIFY(failed->error->toolTip().contains(WDownload::Tip(498, 0).toHtmlEscaped()));
        QVERIFY(!failed->error->toolTip().isEmpty());
        QVERIFY(!list->resetButton->isHidden());
        QCOMPARE(onDisk(local(kMidB)), content[fileName(kMidB)]);
        QCOMPARE(list->done->Count(), 2);
        const QLabel *reason = list->done->findChild<QLabel *>("reason");
        QVERIFY(reason);
        QCOMPARE(reason->text(), "Failed: " + WDownload::Tip(498, 0));
        list->Reset();
        QVERIFY(list->resetButton->isHidden());
        QVERIFY(failed->error->isHidden());
        QCOMPARE(list->done->Count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(list->Rows().size(), 0, kQueueMs);
        QCOMPARE(onDisk(local(kMidA)), content[fileName(kMidA)]);
        QCOMPARE(list->done->Count(), 2);
        QVERIFY(!list->done->findChild<QLabel *>("reason"));
    }

    // A long queue builds the rows of about a screen; the queue goes on past them, each row built
    // as the queue reaches it. Here the first files belong to a course that left the library, so
    // each fails at once, and the last one is fetched.
    void longQueueBuildsRowsAsTheQueueReachesThem()
    {
        serve({});
        const int gone = 200;
        QSqlQuery q;
        q.prepare("INSERT INTO downloads (lid, cid, mid, low, size, name) VALUES (?, ?, ?, 0, ?, 'Gone')");
        for (int n = 0; n < gone; ++n) {
            q.addBindValue(QByteArray::fromHex("0000000000000000000000dd"));
            q.addBindValue(kCid);
            q.addBindValue(QByteArray::number(n));
            q.addBindValue(kFileSize);
            QVERIFY(q.exec());
        }
        queue(kMidA);
        open(1, 5, QTime(12, 0));
        QVERIFY(list->Rows().size() < gone);
        QVERIFY(list->empty->isHidden());
        list->Set(0, 24);
        QTRY_COMPARE_WITH_TIMEOUT(onDisk(local(kMidA)), content[fileName(kMidA)], kQueueMs);
        QTRY_COMPARE(list->Rows().size(), gone);
        QCOMPARE(list->Rows().last()->state, int(kDlOpenFailed));
    }

    // Under the name: the size, then while it runs the bytes done, the speed and the time left
    // (on the steady clock); a stop takes speed and time away.
    void rowShowsSizeSpeedAndTimeLeft()
    {
        const QDateTime t0(kDay, QTime(3, 0));
        WDownload row(nullptr, 1, kLid, kCid, kMidA, 0, 10000000, "Lesson");
        QCOMPARE(row.detail->text(), QString("10.0 MB"));
        WallClock::Set(t0);
        row.Progress(0.1);
        QCOMPARE(row.detail->text(), QString("1.0 MB of 10.0 MB"));
        WallClock::Set(t0.addSecs(2));
        row.Progress(0.3);
        // The clock runs on from where it was set: a loaded machine adds a little to the 2 s.
        static const QRegularExpression speed("^3\\.0 MB of 10\\.0 MB · (1\\.0 MB|99\\d\\.\\d kB)/s · 0:07 left$");
        QVERIFY2(speed.match(row.detail->text()).hasMatch(), qPrintable(row.detail->text()));
        row.Pause(true);
        QCOMPARE(row.detail->text(), QString("3.0 MB of 10.0 MB"));
        QCOMPARE(WDownload::Clock(3725), QString("1:02:05"));
        WDownload unknown(nullptr, 2, kLid, kCid, kMidB, 0, -1, "Odd");
        unknown.Progress(0.5);
        QCOMPARE(unknown.detail->text(), QString("Size unknown"));
    }

    void failureShowsThePercentReachedAndABareStatusHasNoTip()
    {
        serve({"--scenario", "*:status=503"});
        QFile part(local(kMidA));
        QVERIFY(part.open(QIODevice::WriteOnly));
        part.write(content[fileName(kMidA)].left(1000000));
        part.close();
        queue(kMidA);
        open(0, 24, QTime(12, 0));
        WDownload *row = list->Rows().first();
        QTRY_COMPARE_WITH_TIMEOUT(row->state, 503, kQueueMs);
        QCOMPARE(row->progress->text(), QString("33%"));
        QVERIFY(row->error && row->error->toolTip().isEmpty());
        QVERIFY(row->spinner && row->spinner->isHidden());
    }

    // A wrong answer shows the row's error icon with its reason instead of the spinner while the
    // row waits for the next request; the row is not failed, and the retry completes it.
    void failingRequestShowsItsReasonWhileRetrying()
    {
        serve({"--scenario", "*:cut=1000,times=1"});
        queue(kMidA);
        open(0, 24, QTime(12, 0));
        WDownload *row = list->Rows().first();
        QTRY_VERIFY_WITH_TIMEOUT(row->error && !row->error->isHidden(), kQueueMs);
        QVERIFY(row->error->toolTip().contains(WDownload::Tip(kDlWrongAnswer, kFaultShort).toHtmlEscaped()));
        QVERIFY(!row->error->toolTip().isEmpty());
        QVERIFY(row->spinner == nullptr || row->spinner->isHidden());
        QCOMPARE(row->state, 0);
        QVERIFY(list->resetButton->isHidden());
        QTest::qWait(kHoldMs);
        QCOMPARE(sim->requests().size(), 1);
        QElapsedTimer timer;
        timer.start();
        while (sim->requests().size() < 2 && timer.elapsed() < kQueueMs) {
            WallClock::Set(WallClock::Now().addMSecs(NightDownloader::kRetryMs));
            QTest::qWait(50);
        }
        QTRY_COMPARE_WITH_TIMEOUT(list->Rows().size(), 0, kQueueMs);
        QCOMPARE(onDisk(local(kMidA)), content[fileName(kMidA)]);
    }

    // A file deleted while it downloads, by the player ("Delete Files", which has the downloader
    // let go first) or from outside, never leaves a row completed with nothing on disk: the row
    // fetches the file afresh.
    void fileDeletedWhileDownloadingIsFetchedAfresh_data()
    {
        QTest::addColumn<bool>("byThePlayer");
        QTest::newRow("Delete Files") << true;
        QTest::newRow("from outside") << false;
    }
    void fileDeletedWhileDownloadingIsFetchedAfresh()
    {
        QFETCH(bool, byThePlayer);
        serve({"--scenario", "*:rate=1000000"});
        queue(kMidA);
        open(0, 24, QTime(12, 0));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(local(kMidA)).size() > 100000, kQueueMs);
        const QString path = local(kMidA);
        if (byThePlayer)
            list->WithoutFiles([&] { QVERIFY(QFile::remove(path)); });
        else
            QVERIFY(QFile::remove(path));
        QTRY_COMPARE_WITH_TIMEOUT(list->Rows().size(), 0, 2 * kQueueMs);
        QCOMPARE(onDisk(path), content[fileName(kMidA)]);
        QCOMPARE(sim->requests().last().param("bytes"), QString("0"));
        QCOMPARE(sim->requests().size(), 2);
    }

    void deletingTheRunningRowAbortsItAndTheNextStarts()
    {
        serve({"--scenario", "*:rate=1000000"});
        const int first = queue(kMidA);
        queue(kMidB);
        open(0, 24, QTime(12, 0));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(local(kMidA)).size() > 100000, kQueueMs);
        QCOMPARE(list->current->id, first);
        list->Delete(list->current);
        QCOMPARE(storedRows(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(requestedFiles().value(1), fileName(kMidB), kQueueMs);
        QVERIFY(QFileInfo(local(kMidA)).size() < kFileSize);
        QTRY_COMPARE_WITH_TIMEOUT(list->Rows().size(), 0, kQueueMs);
        QCOMPARE(list->done->Count(), 1);
    }

    // The night's finished files, with their sizes, outlive a restart during the night and the
    // morning, and go when the next window opens.
    void doneSectionLastsUntilTheNextWindow()
    {
        serve({});
        queue(kMidA);
        open(1, 5, QTime(2, 0));
        QTRY_COMPARE_WITH_TIMEOUT(list->done->Count(), 1, kQueueMs);
        QCOMPARE(list->done->head->text(), QString("Done (1)"));
        QCOMPARE(list->done->findChild<QLabel *>("size")->text(), QString("3.0 MB"));
        list.reset();
        open(1, 5, QTime(9, 0));
        QCOMPARE(list->done->Count(), 1);
        QVERIFY(!list->done->isHidden() && list->empty->isHidden());
        list.reset();
        WallClock::Set(QDateTime(kDay.addDays(1), QTime(1, 30)));
        list = std::make_unique<SDownloads>();
        list->Set(1, 5);
        QCOMPARE(list->done->Count(), 0);
        QVERIFY(!list->empty->isHidden());
    }

    // The night's files kept by a build whose table had no reasons are kept through its rebuild.
    void doneOfAnOlderBuildIsKept()
    {
        QSqlQuery q;
        QVERIFY(q.exec("CREATE TABLE night_done (id INTEGER PRIMARY KEY AUTOINCREMENT, night INTEGER NOT NULL, "
                       "name TEXT NOT NULL DEFAULT '', size INTEGER NOT NULL DEFAULT 0)"));
        q.prepare("INSERT INTO night_done (night, name, size) VALUES (?, 'Lesson 1', 3000000)");
        q.addBindValue(QDateTime(kDay, QTime(1, 0)).toMSecsSinceEpoch());
        QVERIFY(q.exec());
        open(1, 5, QTime(2, 0));
        QCOMPARE(list->done->Count(), 1);
        QCOMPARE(NightDone::All().first().kind, 0);
        QVERIFY(!list->done->findChild<QLabel *>("reason"));
    }

    void completeFileIsRemovedWithoutARequest()
    {
        serve({});
        QFile whole(local(kMidA));
        QVERIFY(whole.open(QIODevice::WriteOnly));
        whole.write(content[fileName(kMidA)]);
        whole.close();
        queue(kMidA);
        open(0, 24, QTime(12, 0));
        QTRY_COMPARE_WITH_TIMEOUT(list->Rows().size(), 0, kQueueMs);
        QVERIFY(sim->requests().isEmpty());
    }

    void rowOfACourseOutsideTheLibraryFails()
    {
        serve({});
        QSqlQuery("DELETE FROM courses").exec();
        queue(kMidA);
        open(0, 24, QTime(12, 0));
        WDownload *row = list->Rows().first();
        QCOMPARE(row->state, int(kDlOpenFailed));
        QVERIFY(!list->resetButton->isHidden());
        QCOMPARE(list->done->findChild<QLabel *>("reason")->text(), "Failed: " + WDownload::Tip(kDlOpenFailed, 5));
        QVERIFY(!list->downloader->busy);
    }

    // A file whose rest would leave the disk less than the reserve is not asked for.
    void rowThatWouldEatTheReserveFails()
    {
        serve({});
        NightSettings().SetReserveGb(1024);
        queue(kMidA);
        open(0, 24, QTime(12, 0));
        WDownload *row = list->Rows().first();
        QCOMPARE(row->state, int(kDlNoSpace));
        QCOMPARE(row->detail->text(), QString("File Space."));
        QVERIFY(!list->downloader->busy);
        QVERIFY(sim->requests().isEmpty());
    }

    // Playback of the file being downloaded: the list lets go of it before Pause returns, the
    // progressive fetcher completes it, and the bytes on disk are one consistent file.
    void playbackTakesOverTheFileBeingDownloaded()
    {
        serve({"--scenario", "*:rate=1000000"});
        queue(kMidA);
        open(0, 24, QTime(12, 0));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(local(kMidA)).size() > 300000, kQueueMs);
        list->Pause(true, kMidA);
        QVERIFY(!list->downloader->busy);
        WDownload *row = list->Rows().first();
        QTRY_VERIFY(row->state < 0);
        QVERIFY(row->error == nullptr);

        Wakeup wakeup; // the engine's part: woken by the fetcher
        Fetcher fetcher(sim->cdnHost(), &wakeup);
        fetcher.start();
        QFile media(local(kMidA));
        QVERIFY(media.open(QIODevice::ReadWrite));
        fetcher.Reset(&media);
        fetcher.Begin(1, Fetcher::CoursePrefix(kLid, QString(32, '0'), kCid) + fileName(kMidA), kFileSize);
        QTRY_VERIFY_WITH_TIMEOUT(!fetcher.Busy() && fetcher.Bytes() == kFileSize, kQueueMs);
        fetcher.Stop();
        fetcher.quit();
        fetcher.wait();
        media.close();
        QCOMPARE(onDisk(local(kMidA)), content[fileName(kMidA)]);

        list->Pause(false, QByteArray());
        QTRY_COMPARE_WITH_TIMEOUT(list->Rows().size(), 0, kQueueMs);
        QCOMPARE(onDisk(local(kMidA)), content[fileName(kMidA)]);
    }

    void pausedQueueResumesFromTheFileLength()
    {
        serve({"--scenario", "*:rate=1000000"});
        queue(kMidA);
        open(0, 24, QTime(12, 0));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(local(kMidA)).size() > 300000, kQueueMs);
        list->pauseButton->click();
        QVERIFY(list->paused);
        QTRY_VERIFY(!list->downloader->busy);
        const qint64 have = QFileInfo(local(kMidA)).size();
        list->pauseButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(list->Rows().size(), 0, kQueueMs);
        QCOMPARE(sim->requests().last().param("bytes"), QString::number(have));
        QCOMPARE(onDisk(local(kMidA)), content[fileName(kMidA)]);
    }
};

QTEST_MAIN(TestSDownloads)
#include "test_sdownloads.moc"
