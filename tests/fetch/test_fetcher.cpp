#include "simulator.h"

#include "engine/errorcode.h"
#include "engine/fetcher.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

namespace {
// Size of the served media file.
constexpr int kFileSize = 3000000;
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabac");
const QString kAccess(32, '0');
const QString kName = "00112233445566778899aabb.qiro";
// Longest wait for a transfer on loopback.
constexpr int kTransferMs = 20000;

// The process's resident memory, in bytes.
qint64 ResidentBytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(42);
    for (char &c : bytes)
        c = static_cast<char>(gen.bounded(256));
    return bytes;
}
}

// The fetcher against a real simulator: each test plays the engine's part (open the file, Reset,
// Begin, poll the atomics, Stop) around one item.
class TestFetcher : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir served;
    QTemporaryDir local;
    QByteArray content = pattern(kFileSize);
    Wakeup wakeup; // the engine's part: woken by the fetcher
    std::unique_ptr<Fetcher> fetcher; // one per simulator, fetching from its hosts
    QFile media;

    // Starts a simulator serving the course folder with the given extra options.
    std::unique_ptr<Simulator> simulator(const QStringList &args)
    {
        auto sim = std::make_unique<Simulator>(QStringList{"--course", served.path(), "--hosts", "0-19"} + args);
        if (!sim->start())
            qWarning() << sim->error();
        fetcher = std::make_unique<Fetcher>(sim->cdnHost(), &wakeup);
        fetcher->start();
        return sim;
    }

    // Opens the local copy holding the first `have` bytes (or `prefill` when given) and begins.
    void begin(int mask, const QByteArray &prefill)
    {
        media.close();
        media.setFileName(local.filePath(kName));
        QVERIFY(media.open(QIODevice::ReadWrite | QIODevice::Truncate));
        QCOMPARE(media.write(prefill), prefill.size());
        fetcher->Reset(&media);
        fetcher->Begin(mask, Path(), kFileSize);
    }

    // The request path of the file: the course prefix and the file name.
    static QString Path() { return Fetcher::CoursePrefix(kLid, kAccess, kCid) + kName; }

    bool finished(int ms = kTransferMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            if (!fetcher->Busy() && (fetcher->Bytes() == kFileSize || fetcher->Failure() != 0))
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    QByteArray onDisk()
    {
        QFile f(media.fileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QFile f(served.filePath(kName));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), content.size());
    }

    void cleanup()
    {
        if (fetcher)
            fetcher->Stop();
    }

    void hostListFollowsTheMask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("zero means host 0") << 0 << QList<int>{0};
        QTest::newRow("negative means host 0") << -7 << QList<int>{0};
        QTest::newRow("bits 1 and 3") << 0b1010 << QList<int>{1, 3};
        QTest::newRow("bits above 9 ignored") << ((1 << 10) | (1 << 9)) << QList<int>{9};
        QTest::newRow("all ten") << 0x3ff << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    }
    void hostListFollowsTheMask()
    {
        QFETCH(int, mask);
        QFETCH(QList<int>, numbers);
        QList<int> list = Fetcher::HostList(mask);
        std::sort(list.begin(), list.end());
        QCOMPARE(list, numbers);
    }

    void hostNumbersAlternateEvenAndOdd()
    {
        const QList<int> list{3, 1};
        QList<int> got;
        for (int a = 0; a < 6; ++a)
            got.append(Fetcher::HostNumber(list, a));
        QCOMPARE(got, (QList<int>{6, 2, 7, 3, 6, 2}));
        std::set<QList<int>> orders;
        for (int i = 0; i < 200; ++i)
            orders.insert(Fetcher::HostList(0b1010));
        QCOMPARE(orders.size(), size_t(2));
    }

    void missingFileIsFetchedWhole()
    {
        auto sim = simulator({});
        begin(1, {});
        QVERIFY(finished());
        QCOMPARE(fetcher->Failure(), 0);
        QVERIFY(fetcher->Ready());
        QCOMPARE(onDisk(), content);
        const auto reqs = sim->requests();
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].host, QString("0"));
        QCOMPARE(reqs[0].path, Path());
        QCOMPARE(reqs[0].query, QString("bytes=0&r=0&f=3&v=31"));
    }

    void partialFileResumesFromItsLength()
    {
        auto sim = simulator({});
        begin(1, content.left(1000000));
        QVERIFY(finished());
        QCOMPARE(onDisk(), content);
        QCOMPARE(sim->requests().value(0).param("bytes"), QString("1000000"));
    }

    void droppedConnectionResumesFromBytesOnDisk()
    {
        auto sim = simulator({"--scenario", "*:drop=700000,times=1"});
        begin(1, {});
        QVERIFY(finished());
        QCOMPARE(fetcher->Failure(), 0);
        QCOMPARE(onDisk(), content);
        // The transport may replay the first request once by itself; ours are told apart by r.
        const auto reqs = sim->requests();
        QCOMPARE(reqs.last().param("r"), QString("1"));
        // From the bytes on disk: what the host sent before the drop, less what the transport
        // still held back (its read buffer is bounded) when the connection went.
        const qint64 resumed = reqs.last().param("bytes").toLongLong();
        QVERIFY2(resumed > 0 && resumed <= 700000, qPrintable(QString::number(resumed)));
        QCOMPARE(reqs.last().host, QString("1"));
    }

    // Answers that are not the rest of the file are that host's fault: none of their bytes stay,
    // the file never grows past the item's size, and the next host is asked. Short answers from
    // every host of the item end it with the short-file error; the others are asked again.
    void wrongAnswersAreDroppedAndRetried_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("head");
        QTest::addColumn<int>("failure");
        QTest::newRow("endless chunked") << "endless=1" << 0 << 0;
        QTest::newRow("endless with a wrong length") << "endless=1,length=900000000" << 0 << 0;
        QTest::newRow("from byte 0 on resume") << "whole=1" << 1000000 << 0;
        QTest::newRow("short complete") << "cut=1000" << 0 << int(kErrReadPacket);
    }
    void wrongAnswersAreDroppedAndRetried()
    {
        QFETCH(QString, scenario);
        QFETCH(int, head);
        QFETCH(int, failure);
        auto sim = simulator({"--scenario", "*:" + scenario});
        begin(0b11, content.left(head));
        // Two numbers, two hosts each: the fourth request has gone to every host.
        QVERIFY(sim->waitForRequests(4, kTransferMs));
        QTRY_VERIFY_WITH_TIMEOUT(!failure || fetcher->Failure() == failure, kTransferMs);
        QVERIFY(onDisk().size() <= kFileSize);
        if (!failure) {
            QVERIFY(fetcher->Busy());
            QCOMPARE(fetcher->Failure(), 0);
            fetcher->Stop();
        }
        QVERIFY(!fetcher->Busy());
        // What stays is the file's own start: the head, and perhaps the right bytes of an answer
        // the stop cut off before it went wrong.
        const QByteArray kept = onDisk();
        QVERIFY(kept.size() >= head);
        QCOMPARE(kept, content.left(kept.size()));
        QCOMPARE(fetcher->Bytes(), qint64(kept.size()));
    }

    // An answer without end, after the file or as the body of a failure, never piles up in
    // memory: the process stays within a few MiB of where it began while every host is asked.
    void endlessAnswersStayOutOfMemory_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("failure");
        QTest::newRow("after the file") << "endless=1" << 0;
        QTest::newRow("as a missing file's page") << "status=404,endless=1" << 0;
        QTest::newRow("as a server failure's page") << "status=503,endless=1" << 503;
    }
    void endlessAnswersStayOutOfMemory()
    {
        QFETCH(QString, scenario);
        QFETCH(int, failure);
        auto sim = simulator({"--scenario", "*:" + scenario});
        const qint64 before = ResidentBytes();
        qint64 most = before;
        begin(0b11, QByteArray());
        QElapsedTimer timer;
        timer.start();
        const auto over = [&] { return failure ? fetcher->Failure() == failure : sim->requests().size() >= 4; };
        while (!over() && timer.elapsed() < kTransferMs) {
            QTest::qWait(20);
            most = std::max(most, ResidentBytes());
        }
        QVERIFY(over());
        QVERIFY2(most - before < 64 * 1024 * 1024, qPrintable(QString("grew by %1 MiB").arg((most - before) >> 20)));
        QVERIFY(onDisk().size() <= kFileSize);
    }

    void stalledAnswerTimesOutAfterOneSecondAndRetries()
    {
        auto sim = simulator({"--scenario", "*:stall=0,times=1"});
        QElapsedTimer timer;
        timer.start();
        begin(1, {});
        QVERIFY(sim->waitForRequests(2, 5000));
        QVERIFY2(timer.elapsed() >= 1000 && timer.elapsed() < 4000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(finished());
        QCOMPARE(onDisk(), content);
    }

    void failedRequestsRotateEvenHostsThenOdd()
    {
        auto sim = simulator({"--scenario", "*:status=404"});
        begin(0b1010, {});
        QVERIFY(sim->waitForRequests(6, 5000));
        fetcher->Stop();
        QStringList hosts;
        QStringList rounds;
        for (const auto &r : sim->requests().mid(0, 6)) {
            hosts << r.host;
            rounds << r.param("r");
        }
        QCOMPARE(rounds, (QStringList{"0", "1", "2", "3", "4", "5"}));
        QCOMPARE(QSet<QString>(hosts.begin(), hosts.begin() + 2), (QSet<QString>{"2", "6"}));
        QCOMPARE(QSet<QString>(hosts.begin() + 2, hosts.begin() + 4), (QSet<QString>{"3", "7"}));
        QCOMPARE(hosts[4], hosts[0]);
        QCOMPARE(hosts[2].toInt(), hosts[0].toInt() + 1);
        QCOMPARE(fetcher->Failure(), 0);
    }

    void redirectDropsTheHostAndTheLastOneEndsWith580_data()
    {
        QTest::addColumn<QStringList>("scenario");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("complete");
        QTest::newRow("every host redirects") << QStringList{"--scenario", "*:status=302"} << 580 << false;
        QTest::newRow("one host redirects") << QStringList{"--scenario", "2:status=302"} << 0 << true;
    }
    void redirectDropsTheHostAndTheLastOneEndsWith580()
    {
        QFETCH(QStringList, scenario);
        QFETCH(int, error);
        QFETCH(bool, complete);
        auto sim = simulator(scenario);
        begin(0b110, {});
        QVERIFY(finished());
        QCOMPARE(fetcher->Failure(), error);
        QCOMPARE(onDisk() == content, complete);
        const auto reqs = sim->requests();
        QVERIFY(reqs.size() <= 2);
        QCOMPARE(reqs.size(), complete && reqs[0].host == "4" ? 1 : 2);
        if (reqs.size() == 2)
            QVERIFY(reqs[0].host != reqs[1].host && reqs[1].param("r") == "1");
    }

    void status500StartsTheFileOver()
    {
        auto sim = simulator({"--scenario", "*:status=500,times=1"});
        begin(1, QByteArray(1200000, 'x'));
        QVERIFY(finished());
        QCOMPARE(fetcher->Failure(), 0);
        QCOMPARE(onDisk(), content);
        const auto reqs = sim->requests();
        QCOMPARE(reqs.size(), 2);
        QCOMPARE(reqs[0].param("bytes"), QString("1200000"));
        QCOMPARE(reqs[1].param("bytes"), QString("0"));
        QCOMPARE(reqs[1].param("f"), QString("3"));
    }

    // A host that answers 500 every time is asked again after the growing pause of any other
    // failed request: a few requests in two seconds, not thousands.
    void status500EveryTimeBacksOff()
    {
        auto sim = simulator({"--scenario", "*:status=500"});
        begin(1, content.left(1000));
        QTest::qWait(2000);
        fetcher->Stop();
        const auto reqs = sim->requests();
        QVERIFY2(reqs.size() >= 4 && reqs.size() <= 12, qPrintable(QString::number(reqs.size())));
        for (const auto &r : reqs.mid(1))
            QCOMPARE(r.param("bytes"), QString("0"));
        QCOMPARE(fetcher->Failure(), 0);
        QCOMPARE(onDisk(), QByteArray());
    }

    void statusAbove500EndsTheItemWithIt()
    {
        auto sim = simulator({"--scenario", "*:status=583"});
        begin(1, content.left(10));
        QVERIFY(finished());
        QCOMPARE(fetcher->Failure(), 583);
        QCOMPARE(sim->requests().size(), 1);
        QCOMPARE(onDisk(), content.left(10));
    }

    void writeFailureEndsWithCode13()
    {
        auto sim = simulator({});
        QFile readOnly(local.filePath("readonly.qiro"));
        QVERIFY(readOnly.open(QIODevice::WriteOnly));
        readOnly.close();
        QVERIFY(readOnly.open(QIODevice::ReadOnly));
        fetcher->Reset(&readOnly);
        fetcher->Begin(1, Path(), kFileSize);
        QVERIFY(finished());
        QCOMPARE(fetcher->Failure(), 13);
        QVERIFY(fetcher->Halted());
        QCOMPARE(fetcher->Bytes(), 0);
    }

    void statusNamesTheFailureFromRoundFive()
    {
        auto sim = simulator({"--scenario", "*:status=404"});
        begin(1, {});
        QVERIFY(sim->waitForRequests(9, 10000));
        QCOMPARE(fetcher->Status(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!fetcher->Status().isEmpty(), 5000);
        const auto reqs = sim->requests();
        QVERIFY(reqs.size() >= 10);
        QVERIFY2(fetcher->Status().startsWith("Error 203 while downloading from http://127.0.0."),
                 qPrintable(fetcher->Status()));
        QVERIFY(fetcher->Status().contains("bytes=0&r=9&f=3&v=31"));
    }

    void stopWhileRetryingLeavesThePartialFileForTheNextStart()
    {
        auto sim = simulator({"--scenario", "*:status=404,times=3"});
        begin(0b11, content.left(500000));
        QVERIFY(sim->waitForRequests(3, 5000));
        QElapsedTimer timer;
        timer.start();
        fetcher->Stop();
        QVERIFY(timer.elapsed() < 1000);
        QVERIFY(!fetcher->Busy());
        QCOMPARE(fetcher->Failure(), 0);
        const QByteArray partial = onDisk();
        QCOMPARE(partial, content.left(500000));
        // Started again at once: only the new item's single request may follow.
        begin(0b11, partial);
        QVERIFY(finished());
        QCOMPARE(onDisk(), content);
        QTest::qWait(300);
        const auto reqs = sim->requests();
        QCOMPARE(reqs.size(), 4);
        QCOMPARE(reqs[3].param("r"), QString("0"));
        QCOMPARE(reqs[3].param("bytes"), QString("500000"));
    }

    void stopDuringATransferResumesAtTheNextStart()
    {
        auto sim = simulator({"--scenario", "*:stall=400000,times=1"});
        begin(1, {});
        QTRY_COMPARE_WITH_TIMEOUT(fetcher->Bytes(), qint64(400000), 5000);
        fetcher->Stop();
        QVERIFY(!fetcher->Busy());
        QCOMPARE(fetcher->Failure(), 0);
        const QByteArray partial = onDisk();
        QCOMPARE(partial, content.left(400000));
        begin(1, partial);
        QVERIFY(finished());
        QCOMPARE(onDisk(), content);
        QCOMPARE(sim->requests().last().param("bytes"), QString("400000"));
    }
};

QTEST_GUILESS_MAIN(TestFetcher)
#include "test_fetcher.moc"
