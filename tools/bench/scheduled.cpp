#include "scheduled.h"

#include "base/hosts.h"
#include "downloads/nightdownloader.h"

#include <QElapsedTimer>
#include <QFileInfo>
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

// CPU time of the whole process (every thread), in seconds.
double ProcessCpuSeconds()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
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
    const double cpuAtStart = ProcessCpuSeconds();
    clock.start();
    QMetaObject::invokeMethod(&downloader, [&] { downloader.Start(address, target, size); }, Qt::QueuedConnection);
    while (downloader.busy)
        QThread::msleep(kPollMs);
    const double ms = endNs / 1e6;
    const double cpuMs = (ProcessCpuSeconds() - cpuAtStart) * 1000;
    if (QFileInfo(target).size() != size) {
        err << "kaverlon-bench: the download ended with kind " << kind.load() << " at " << QFileInfo(target).size()
            << " of " << size << " bytes\n";
        return 1;
    }
    const double mb = size / 1e6;
    QTextStream(stdout) << QStringLiteral("dl_ms=%1 dl_mb_s=%2 dl_cpu_ms_per_mb=%3\n")
                               .arg(ms, 0, 'f', 1)
                               .arg(mb / (ms / 1000), 0, 'f', 1)
                               .arg(cpuMs / mb, 0, 'f', 3);
    return 0;
}
