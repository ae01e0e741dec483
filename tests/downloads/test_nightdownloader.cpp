#include "simulator.h"

#include "base/hosts.h"
#include "base/wallclock.h"
#include "downloads/nightdownloader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {
// Size of the served media file.
constexpr int kFileSize = 3000000;
const QString kLid = "0a0b0c0d0e0f101112131415";
const QString kCid = "a1a2a3a4a5a6a7a8a9aaabac";
const QString kName = "00112233445566778899aabb.qiro";
// Longest wait for a transfer on loopback that involves no retry pause.
constexpr int kTransferMs = 20000;
// Time a retry pause is seen to hold the next request back before the clock is moved past it.
constexpr int kHoldMs = 300;
// Environment variable that turns this executable into the child of the kill test.
const char kChildVariable[] = "KAVERLON_SDOWNLOADER_CHILD";

QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (char &c : bytes)
        c = static_cast<char>(gen.bounded(256));
    return bytes;
}

QString addressTemplate()
{
    return "http%1://dl%2." + Hosts::dlDomain + "/" + kLid + "/" + QString(32, '0') + "/" + kCid + "/" + kName;
}

struct Report
{
    double progress;
    int kind;
    int code;
};
}

// The scheduled downloader against a real simulator reached through dl<N> names over plain and
// TLS. Each test plays the list's part: set busy and running, queue Start, collect the reports.
class TestNightDownloader : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir served;
    QTemporaryDir local;
    QByteArray content = pattern(kFileSize);
    QMutex lock;
    QList<Report> reports;
    NightDownloader downloader{[this](double p, int k, int c) {
        QMutexLocker hold(&lock);
        reports.append({p, k, c});
    }};

    std::unique_ptr<Simulator> simulator(const QStringList &args)
    {
        auto sim = std::make_unique<Simulator>(QStringList{"--course", served.path(), "--hosts", "0-19"}
                                               + Simulator::dlArgs() + args);
        if (!sim->start() || !sim->pointDlHosts())
            qWarning() << "simulator:" << sim->error();
        return sim;
    }

    QString localFile() const { return local.filePath(kName); }

    void prefill(const QByteArray &bytes)
    {
        QFile f(localFile());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    void start(qint64 size = kFileSize, const QString &path = QString(), const QString &at = addressTemplate())
    {
        {
            QMutexLocker hold(&lock);
            reports.clear();
        }
        downloader.busy = true;
        downloader.running = true;
        const QString file = path.isEmpty() ? localFile() : path;
        QMetaObject::invokeMethod(&downloader, [=] { downloader.Start(at, file, size); }, Qt::QueuedConnection);
    }

    bool ended(int ms = kTransferMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (downloader.busy && timer.elapsed() < ms)
            QTest::qWait(10);
        return !downloader.busy;
    }

    // The last report says the transfer waits for its retry.
    bool retrying()
    {
        const QList<Report> now = got();
        return !now.isEmpty() && (now.last().kind == kDlRetrying || now.last().kind == kDlWrongAnswer);
    }

    // Moves the clock on by a retry pause, again until the request that follows it arrives.
    bool passRetryPause(Simulator &sim, int requests)
    {
        QElapsedTimer timer;
        timer.start();
        while (sim.requests().size() < requests && timer.elapsed() < kTransferMs) {
            WallClock::Set(WallClock::Now().addMSecs(NightDownloader::kRetryMs));
            QTest::qWait(50);
        }
        return sim.requests().size() >= requests;
    }

    QList<Report> got()
    {
        QMutexLocker hold(&lock);
        return reports;
    }

    QByteArray onDisk(const QString &path = QString())
    {
        QFile f(path.isEmpty() ? localFile() : path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs this executable as a downloader of its own for the local file, under a file size
    // limit when `limit` is above 0.
    void runChild(QProcess &child, qint64 limit)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildVariable, addressTemplate() + "\n" + localFile() + "\n" + QString::number(limit));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted());
    }

    static QStringList column(const QList<Simulator::Request> &requests, const QString &key)
    {
        QStringList out;
        for (const auto &r : requests)
            out << (key == "host" ? r.host : key == "scheme" ? r.scheme : r.param(key));
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(Simulator::dlNamesResolve(), "dl<N> names do not resolve: run under ctest (nss_wrapper)");
        QFile f(served.filePath(kName));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), content.size());
    }

    void cleanup()
    {
        downloader.Stop(false);
        QVERIFY(ended());
        QFile::remove(localFile());
        WallClock::Reset();
    }

    void newFileIsFetchedFromByteZeroOverPlainOnHostZero()
    {
        auto sim = simulator({});
        start();
        QVERIFY(ended());
        QCOMPARE(onDisk(), content);
        const auto requests = sim->requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].host, QString("0"));
        QCOMPARE(requests[0].scheme, QString("http"));
        QCOMPARE(requests[0].path, "/" + kLid + "/" + QString(32, '0') + "/" + kCid + "/" + kName);
        QCOMPARE(requests[0].query, QString("r=0&f=3&v=31&bytes=0"));
        const auto r = got();
        QCOMPARE(r.first().progress, 0.0);
        QCOMPARE(r.last().progress, 1.0);
        QCOMPARE(r.last().kind, int(kDlEnded));
        // Progress is reported as the row's whole percent changes, not for every piece.
        QVERIFY2(r.size() <= 102, qPrintable(QString::number(r.size())));
    }

    void partFileResumesFromItsLength()
    {
        auto sim = simulator({});
        prefill(content.left(1000000));
        start();
        QVERIFY(ended());
        QCOMPARE(int(got().first().progress * 100), 33);
        QCOMPARE(got().first().kind, int(kDlProgress));
        QCOMPARE(sim->requests().value(0).param("bytes"), QString("1000000"));
        QCOMPARE(onDisk(), content);
    }

    void completeFileIsReportedWithoutARequest()
    {
        auto sim = simulator({});
        prefill(content);
        start();
        QVERIFY(ended());
        QCOMPARE(got().size(), 1);
        QCOMPARE(got().first().progress, 1.0);
        QCOMPARE(got().first().kind, int(kDlEnded));
        QVERIFY(sim->requests().isEmpty());
    }

    // Two broken answers (1000 bytes each, then the connection closes): r=1 over TLS after the
    // retry pause, verified against the throwaway certificate, then r=2 plain, each from the
    // file's length. The pause holds the next request back until the clock has moved past it.
    void brokenTransfersRetryAlternatingPlainAndTls()
    {
        auto sim = simulator({"--scenario", "*:drop=1000,times=2"});
        start();
        for (int broken = 1; broken <= 2; ++broken) {
            QTRY_VERIFY_WITH_TIMEOUT(retrying(), kTransferMs);
            QTest::qWait(kHoldMs);
            QCOMPARE(sim->requests().size(), broken);
            QVERIFY(passRetryPause(*sim, broken + 1));
        }
        QVERIFY(ended());
        QCOMPARE(onDisk(), content);
        const auto requests = sim->requests();
        QCOMPARE(column(requests, "r"), (QStringList{"0", "1", "2"}));
        QCOMPARE(column(requests, "scheme"), (QStringList{"http", "https", "http"}));
        QCOMPARE(column(requests, "bytes"), (QStringList{"0", "1000", "2000"}));
        QCOMPARE(column(requests, "host"), (QStringList{"0", "0", "0"}));
    }

    void redirectMovesToTheNamedHostFromTheCurrentLength()
    {
        auto sim = simulator({"--scenario", "0:status=302"});
        prefill(content.left(500000));
        start();
        QVERIFY(ended());
        QCOMPARE(onDisk(), content);
        const auto requests = sim->requests();
        QCOMPARE(column(requests, "host"), (QStringList{"0", "2"}));
        QCOMPARE(column(requests, "r"), (QStringList{"0", "0"}));
        QCOMPARE(column(requests, "bytes"), (QStringList{"500000", "500000"}));
    }

    void status400EmptiesTheFileAndStartsOver()
    {
        auto sim = simulator({"--scenario", "*:status=400,times=1"});
        prefill(QByteArray(1000000, 'x'));
        start();
        QVERIFY(ended());
        QCOMPARE(onDisk(), content);
        const auto requests = sim->requests();
        QCOMPARE(column(requests, "f"), (QStringList{"3", "0"}));
        QCOMPARE(column(requests, "bytes"), (QStringList{"1000000", "0"}));
    }

    // A host that answers 400 (or redirects) for ever gets a few quick requests, then one per
    // retry pause.
    void hostAnswering400ForEverIsNotHammered()
    {
        auto sim = simulator({"--scenario", "*:status=400"});
        start();
        QTRY_COMPARE_WITH_TIMEOUT(sim->requests().size(), 4, kTransferMs);
        QTest::qWait(kHoldMs);
        QCOMPARE(sim->requests().size(), 4);
        QVERIFY(downloader.busy);
        downloader.Stop(false);
        QVERIFY(ended(1000));
        QCOMPARE(got().last().kind, int(kDlEnded));
        QCOMPARE(sim->requests().size(), 4);
    }

    // Answers that are not the rest of the file are that host's fault: none of their bytes stay,
    // the file never grows past its size, the row says why, and the next request waits the retry
    // pause instead of following at once.
    void wrongAnswersAreDroppedAndRetried_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("head");
        QTest::addColumn<int>("fault");
        QTest::newRow("endless chunked") << "endless=1" << 0 << int(kFaultOverrun);
        QTest::newRow("endless with a wrong length") << "endless=1,length=900000000" << 0 << int(kFaultLength);
        QTest::newRow("from byte 0 on resume") << "whole=1" << 1000000 << int(kFaultLength);
        QTest::newRow("short complete") << "cut=1000" << 0 << int(kFaultShort);
    }
    void wrongAnswersAreDroppedAndRetried()
    {
        QFETCH(QString, scenario);
        QFETCH(int, head);
        QFETCH(int, fault);
        auto sim = simulator({"--scenario", "*:" + scenario});
        if (head > 0)
            prefill(content.left(head));
        start();
        QTRY_VERIFY_WITH_TIMEOUT(!got().isEmpty() && got().last().kind == kDlWrongAnswer, kTransferMs);
        QCOMPARE(got().last().code, fault);
        QCOMPARE(int(got().last().progress * kFileSize + 0.5), head);
        QCOMPARE(onDisk(), content.left(head));
        QTest::qWait(kHoldMs);
        QCOMPARE(sim->requests().size(), 1);
        QVERIFY(downloader.busy);
        downloader.Stop(false);
        QVERIFY(ended(1000));
        QCOMPARE(got().last().kind, int(kDlEnded));
        // Nothing was written, so a new file leaves nothing behind.
        QCOMPARE(QFileInfo::exists(localFile()), head > 0);
    }

    // Requests that fail without an answer say why, each time, while the retries go on.
    void failedRequestsSayWhyWhileRetrying_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("error");
        QTest::newRow("name not found") << "http%1://nowhere%2.invalid/" + kName << int(QNetworkReply::HostNotFoundError);
        QTest::newRow("connection refused") << "http%1://dl%2." + Simulator::dlDomain + ":1/" + kName
                                            << int(QNetworkReply::ConnectionRefusedError);
    }
    void failedRequestsSayWhyWhileRetrying()
    {
        QFETCH(QString, address);
        QFETCH(int, error);
        start(kFileSize, QString(), address);
        QTRY_VERIFY_WITH_TIMEOUT(!got().isEmpty() && got().last().kind == kDlRetrying, kTransferMs);
        QCOMPARE(got().last().code, error);
        QVERIFY(downloader.busy);
        downloader.Stop(false);
        QVERIFY(ended(1000));
        QVERIFY(!QFileInfo::exists(localFile()));
    }

    // A file deleted from outside while it downloads is noticed at the next chunk: the transfer
    // ends short (progress 0), never complete, and the next start fetches it afresh. A file grown
    // past its size is fetched afresh too.
    void fileDeletedMidwayIsFetchedAfresh()
    {
        auto sim = simulator({"--scenario", "*:rate=2000000"});
        start();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(localFile()).size() > 500000, kTransferMs);
        QVERIFY(QFile::remove(localFile()));
        QVERIFY(ended());
        QCOMPARE(got().last().kind, int(kDlEnded));
        QCOMPARE(got().last().progress, 0.0);
        QVERIFY(!QFileInfo::exists(localFile()));
        prefill(content + QByteArray(5000, 'x'));
        start();
        QVERIFY(ended());
        QCOMPARE(got().last().progress, 1.0);
        QCOMPARE(sim->requests().last().param("bytes"), QString("0"));
        QCOMPARE(onDisk(), content);
    }

    void refusalsEndTheTransferWithTheirStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("404") << 404;
        QTest::newRow("498 expired") << int(kDlExpired);
        QTest::newRow("499 limited") << int(kDlLimited);
        QTest::newRow("503") << 503;
    }
    void refusalsEndTheTransferWithTheirStatus()
    {
        QFETCH(int, status);
        auto sim = simulator({"--scenario", "*:status=" + QString::number(status)});
        start();
        QVERIFY(ended());
        QCOMPARE(got().last().kind, status);
        QCOMPARE(sim->requests().size(), 1);
        QVERIFY2(!QFileInfo::exists(localFile()), "a refused file left an empty file behind");
    }

    void localFailuresEndTheTransferWithoutARequest_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("no space") << QString() << (qint64(1) << 52) << int(kDlNoSpace) << 0;
        QTest::newRow("cannot open") << "/nonexistent-folder/x.qiro" << qint64(kFileSize)
                                     << int(kDlOpenFailed) << int(QFileDevice::OpenError);
    }
    void localFailuresEndTheTransferWithoutARequest()
    {
        QFETCH(QString, path);
        QFETCH(qint64, size);
        QFETCH(int, kind);
        QFETCH(int, code);
        auto sim = simulator({});
        start(size, path);
        QVERIFY(ended());
        QCOMPARE(got().last().kind, kind);
        QCOMPARE(got().last().code, code);
        QCOMPARE(got().last().progress, 0.0);
        QTest::qWait(200);
        QVERIFY(sim->requests().isEmpty());
    }

    // A full disk (here a file size limit on a child process) ends the row with kind 3 at once
    // instead of retrying the write for ever.
    void writeFailureEndsTheTransfer()
    {
        auto sim = simulator({});
        QProcess child;
        runChild(child, 1000000);
        QVERIFY(child.waitForFinished(kTransferMs));
        QCOMPARE(QString(child.readAllStandardOutput()).trimmed(),
                 QString("%1 %2").arg(int(kDlWriteFailed)).arg(int(QFileDevice::WriteError)));
        QCOMPARE(QFileInfo(localFile()).size(), qint64(1000000));
        QCOMPARE(sim->requests().size(), 1);
    }

    void stopAbortsAndTheNextStartResumesFromTheLength()
    {
        auto sim = simulator({"--scenario", "*:rate=2000000"});
        start();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(localFile()).size() > 500000, kTransferMs);
        downloader.Stop(false);
        QVERIFY(ended(1000));
        const Report last = got().last();
        QCOMPARE(last.kind, int(kDlEnded));
        QVERIFY(last.progress < 1);
        const qint64 have = QFileInfo(localFile()).size();
        QCOMPARE(qint64(last.progress * kFileSize + 0.5), have);
        start();
        QVERIFY(ended());
        QCOMPARE(sim->requests().last().param("bytes"), QString::number(have));
        QCOMPARE(onDisk(), content);
    }

    void stopBeforeTheStartRunsSendsNoRequest()
    {
        auto sim = simulator({});
        start();
        downloader.Stop(false);
        QVERIFY(ended());
        QTest::qWait(200);
        QCOMPARE(got().last().kind, int(kDlEnded));
        QVERIFY(sim->requests().size() <= 1);
    }

    // A downloading process killed outright leaves a part file that the next start completes
    // byte for byte.
    void killedDownloadResumesToAnIdenticalFile()
    {
        auto sim = simulator({"--scenario", "*:rate=2000000"});
        QProcess child;
        runChild(child, 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(localFile()).size() > 1000000, kTransferMs);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        const qint64 have = QFileInfo(localFile()).size();
        QVERIFY(have < kFileSize);
        start();
        QVERIFY(ended());
        QCOMPARE(sim->requests().last().param("bytes"), QString::number(have));
        QCOMPARE(onDisk(), content);
    }
};

// A child downloads the file its environment names, under a file size limit when one is given,
// and prints the kind and code of its last report.
static int runChild(const QString &spec)
{
    const QStringList parts = spec.split('\n');
    const rlim_t limit = parts.value(2).toULongLong();
    if (limit > 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
    }
    int kind = 0;
    int code = 0;
    NightDownloader downloader([&](double, int k, int c) {
        kind = k;
        code = c;
    });
    downloader.busy = true;
    downloader.running = true;
    QMetaObject::invokeMethod(&downloader, [&] { downloader.Start(parts[0], parts[1], kFileSize); },
                              Qt::QueuedConnection);
    while (downloader.busy)
        QThread::msleep(10);
    std::printf("%d %d\n", kind, code);
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString child = qEnvironmentVariable(kChildVariable);
    if (!child.isEmpty())
        return runChild(child);
    TestNightDownloader test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_nightdownloader.moc"
