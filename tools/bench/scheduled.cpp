#include "scheduled.h"

#include "base/hosts.h"
#include "downloads/nightdownloader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <sys/resource.h>

#include <atomic>

namespace {
// Ids in the address: any course serves a folder without a course description.
const QString kLid = QStringLiteral("0a0b0c0d0e0f101112131415");
const QString kCid = QStringLiteral("a1a2a3a4a5a6a7a8a9aaabac");
// Poll step while the download runs (the end is timed by the final report itself).
constexpr int kPollMs = 10;

// CPU time of the whole process (every thread), or of its children that ended, in seconds.
double CpuSeconds(int who)
{
    rusage usage = {};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A download's figures.
struct Figures {
    double ms = 0;
    double cpuMs = 0;
};

// curl fetches the same file from the same host into `target`, its host name resolved to
// loopback; false when it cannot run or fails.
bool Curl(const QString &url, const QString &host, const QString &target, Figures *figures)
{
    QProcess curl;
    const double cpuAtStart = CpuSeconds(RUSAGE_CHILDREN);
    // Its own time from the request to the end, as ours is timed (its start-up left out); its CPU
    // time, start-up included, as the time(1) of a shell would give it.
    curl.start(QStringLiteral("curl"),
               {"-s", "-f", "-o", target, "-w", "%{time_total}", "--resolve", host + ":127.0.0.1", url});
    if (!curl.waitForFinished(-1) || curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0)
        return false;
    figures->ms = curl.readAllStandardOutput().toDouble() * 1000;
    figures->cpuMs = (CpuSeconds(RUSAGE_CHILDREN) - cpuAtStart) * 1000;
    return figures->ms > 0;
}
}

int RunScheduled(const QString &domain, const QString &file)
{
    QTextStream err(stderr);
    const QFileInfo source(file);
    QTemporaryDir folder;
    if (!source.isFile() || !folder.isValid()) {
        err << "kaverlon-bench: cannot read " << file << " or make a folder\n";
        return 1;
    }
    Hosts::dlDomain = domain;
    const QString address = "http%1://dl%2." + domain + "/" + kLid + "/" + QString(32, '0') + "/" + kCid + "/"
        + source.fileName();
    QElapsedTimer clock;
    std::atomic<qint64> endNs{0};
    std::atomic<int> kind{0};
    NightDownloader downloader([&](double, int k, int) {
        if (k != kDlProgress) {
            endNs = clock.nsecsElapsed();
            kind = k;
        }
    });
    downloader.busy = true;
    downloader.running = true;
    const QString target = folder.filePath(source.fileName());
    const qint64 size = source.size();
    const double cpuAtStart = CpuSeconds(RUSAGE_SELF);
    clock.start();
    QMetaObject::invokeMethod(&downloader, [&] { downloader.Start(address, target, size); }, Qt::QueuedConnection);
    while (downloader.busy)
        QThread::msleep(kPollMs);
    const Figures ours{endNs / 1e6, (CpuSeconds(RUSAGE_SELF) - cpuAtStart) * 1000};
    if (QFileInfo(target).size() != size) {
        err << "kaverlon-bench: the download ended with kind " << kind.load() << " at " << QFileInfo(target).size()
            << " of " << size << " bytes\n";
        return 1;
    }
    QFile::remove(target);
    const double mb = size / 1e6;
    QTextStream out(stdout);
    out << QStringLiteral("dl_ms=%1 dl_mb_s=%2 dl_cpu_ms_per_mb=%3")
               .arg(ours.ms, 0, 'f', 1)
               .arg(mb / (ours.ms / 1000), 0, 'f', 1)
               .arg(ours.cpuMs / mb, 0, 'f', 3);
    // The same file by curl, from the first download host over plain HTTP.
    const QString host = QStringLiteral("dl0.") + domain;
    const QString url = QStringLiteral("http://") + host + "/" + kLid + "/" + QString(32, '0') + "/" + kCid + "/"
        + source.fileName() + QStringLiteral("?bytes=0");
    Figures theirs;
    if (!Curl(url, host, target, &theirs)
        || QFileInfo(target).size() != size) {
        out << " curl=failed\n";
        return 0;
    }
    out << QStringLiteral(" curl_ms=%1 curl_mb_s=%2 curl_cpu_ms_per_mb=%3 throughput_ratio=%4 cpu_ratio=%5\n")
               .arg(theirs.ms, 0, 'f', 1)
               .arg(mb / (theirs.ms / 1000), 0, 'f', 1)
               .arg(theirs.cpuMs / mb, 0, 'f', 3)
               .arg(theirs.ms / ours.ms, 0, 'f', 2)
               .arg(ours.cpuMs / theirs.cpuMs, 0, 'f', 2);
    return 0;
}
