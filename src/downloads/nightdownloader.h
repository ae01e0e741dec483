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
// resuming from the file's length, into the course folder. It keeps only answers that are the
// rest of the file (AnswerCheck), never writes past the file's size, and calls a transfer
// complete only when the file on disk has that size.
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
// wait is a loop of short sleeps that ends early when running is cleared. The retry pause is
// measured on WallClock's steady time, which tests move on.
class NightDownloader : public QThread
{
    Q_OBJECT

public:
    // Receives progress (file length / expected length), a kind (`DownloadKind`, or a host status
    // above 400) and a code: the file's error code, the network error of kDlRetrying or the
    // AnswerFault of kDlWrongAnswer. Called on the downloader thread.
    using Report = std::function<void(double progress, int kind, int code)>;
    // Whether a report of this kind is the last of its row's transfer.
    static bool Final(int kind);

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
    bool Open(const QString &path);
    void Download(int f, int host, int attempt);
    void Chunk();
    bool Write(qint64 got);
    void Drop(int fault);
    void Finished(QNetworkReply *answer, int f, int host, int attempt);
    bool FollowUp(int f, int host, int attempt, int status, int networkError);
    bool Retry(int f, int host, int attempt, int networkError);
    bool Pause();
    bool Wait();
    // Whether the file at its path is the one being written, with every byte written so far.
    bool OnDisk() const;
    void Send(int kind, int code);
    void End(int code);

    const Report report;
    qint64 expected = 0;
    int kind = kDlEnded;
    QString address;
    QNetworkAccessManager *manager = nullptr;
    QNetworkReply *reply = nullptr;
    QFile *file = nullptr;
    // The file did not exist before this row's Start: an attempt that wrote nothing removes it.
    bool created = false;
    // The file is gone from its path (deleted or replaced while it was written).
    bool vanished = false;
    // Where the answer in flight started in the file, whether its head has been checked, and how
    // it was wrong (an AnswerFault, 0 while it is right).
    qint64 begun = 0;
    bool checked = false;
    int fault = 0;
    // Requests answered without data since the last that delivered some (redirects, restarts).
    int hops = 0;
    // Whole percent of the last progress report, so that reports follow what the row shows.
    int shown = -1;
    // File error code of the failure that ends the transfer (write, or emptying after a 400).
    int failure = 0;
    QByteArray buffer;
};
