#pragma once

#include "engine/errorcode.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

// The scheduled downloader: fetches one queued media file at a time for the download list,
// resuming from the file's length, into the course folder.
//
// Threads:
// - Fetcher thread (this QThread, inherited priority, Qt's event loop; the object lives in
//   it): Start, Download, the ready-read and finished handlers, the queued abort of Stop, the
//   wait before a retry, and every report.
// - GUI thread: sets busy and running before it queues Start, and calls Stop.
//
// busy is set by the list before it queues Start and cleared here after the row's final report;
// running is set by the list with busy and cleared by Stop; this thread reads it between steps.
// Both are atomics, written by one thread and read by the other. Reports are made on this
// thread, in order; the list queues them to the GUI thread. No lock is held anywhere, and every
// wait is a loop of short sleeps that ends early when running is cleared.
class NightDownloader : public QThread
{
    Q_OBJECT

public:
    // Result kinds of a report.
    // Receives progress (file length / expected length), a kind (`DownloadKind`, or a host status
    // above 400) and the file's error code. Called on the downloader thread.
    using Report = std::function<void(double progress, int kind, int code)>;

    explicit NightDownloader(Report report);
    ~NightDownloader() override;

    // Fetcher thread, queued by the list after it has set busy and running. `address` is
    // the address template: %1 the scheme suffix, %2 the host number.
    void Start(const QString &address, const QString &path, qint64 size);
    // Any thread: sets running and aborts the transfer in progress, if there is one.
    void Stop(bool keepRunning);

    // Time-out of a transfer that receives no data.
    static constexpr int kTransferTimeoutMs = 30000;
    // Pause before a new attempt after a network failure.
    static constexpr int kRetryMs = 15000;

    std::atomic<bool> busy{false};
    std::atomic<bool> running{false};

protected:
    void run() override;

private:
    void Download(int f, int host, int attempt);
    void Chunk();
    void Finished(QNetworkReply *answer, int f, int host, int attempt);
    bool FollowUp(int f, int host, int attempt, int status, bool failed);
    bool Pause();
    bool Wait();
    void Send(int kind, int code);
    void End(int code);

    const Report report;
    qint64 expected = 0;
    int kind = kDlEnded;
    QString address;
    QNetworkAccessManager *manager = nullptr;
    QNetworkReply *reply = nullptr;
    QFile *file = nullptr;
    // Requests answered without data since the last that delivered some (redirects, restarts).
    int hops = 0;
    // Whole percent of the last progress report, so that reports follow what the row shows.
    int shown = -1;
    // File error code of the failure that ends the transfer (write, or emptying after a 400).
    int failure = 0;
    QByteArray buffer;
};
