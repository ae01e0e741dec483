#pragma once

#include "engine/wakeup.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

// The progressive fetcher: fetches the missing tail of the item that plays, in one long GET per
// item, appending every chunk to the engine's media file as it arrives. It keeps only answers
// that are the rest of the file (AnswerCheck) and never writes past the item's size: a wrong
// answer is that host's fault, dropped and asked again like a failed request; when every host
// has answered short, the item ends with the short-file error.
//
// Threads:
// - Fetcher thread (this QThread, inherited priority, Qt's event loop; the object lives in it):
//   Start, Download, the ready-read and finished handlers, the queued abort of Stop, the wait
//   before a retry, and Appended after each chunk (Engine connects it to Decoder::DlTimeEmit).
// - Engine thread: Reset and Begin before an item's fetch, Stop in the engine's clean-up, ReadAt,
//   and polling of Bytes, Failure, Ready and Status while it waits for bytes.
//
// busy is set from the start of a request until the item's fetching has ended or paused without
// a request in flight: it stays set across a follow-up request and through the pause before a
// retry, so Stop never returns while a stale retry could still start a request for the next item.
//
// Shared state: busy, halt, ready, error and count are private atomics written by one thread and
// polled by the other through the getters. The engine writes every per-item field (Reset,
// Begin) before it queues Start, so the fetcher sees them through the queued event. `status` is
// read and replaced under statusLock. `fileMutex` is held around every positioned write here
// and every positioned read of the engine (ReadAt); `control` is held while a request starts
// and while Stop runs, so a stop never overlaps the start of a request. No lock is held while
// sleeping or waiting for the network.
class Fetcher : public QThread
{
    Q_OBJECT

public:
    // `host` is the content-delivery host pattern, %1 standing for the host number.
    // `listener` is woken after every chunk appended and whenever `busy` falls.
    Fetcher(const QString &host, Wakeup *listener, QObject *parent = nullptr);
    ~Fetcher() override;

    // The course part of a request path: "/" + hex(lid) + "/" + access + "/" + hex(cid) + "/".
    static QString CoursePrefix(const QByteArray &lid, const QString &access, const QByteArray &cid);
    // Host numbers of a content-delivery mask (bits 0 to 9; 0 or less means host 0), shuffled.
    static QList<int> HostList(int mask);
    // Host number of request `a`: even hosts on the first pass over the list, odd on the next.
    static int HostNumber(const QList<int> &list, int a);

    // Engine thread: clears the per-item state and counts the bytes already in `media`.
    void Reset(QFile *media);
    // Engine thread: builds the host list, sets the request path (course prefix and file name,
    // see CoursePrefix) and the file's size, and queues Start into the fetcher thread.
    void Begin(int mask, const QString &filePath, qint64 fileSize);
    // Engine thread: stops fetching and returns once no request is in flight.
    void Stop();
    // Text for the loading overlay; empty while all is well. Any thread.
    QString Status() const;

    // Fetcher thread.
    void Start();
    void Download();

    // Engine thread: reads `size` bytes of the media file at `position`, never while a chunk is
    // being written; -1 when the file cannot be read there.
    qint64 ReadAt(qint64 position, char *buffer, qint64 size);

    // What the engine thread polls while it waits for bytes: a request is in flight or a retry
    // waits, the first bytes have arrived, the code of a fetch that ended in failure (0: none),
    // and the bytes of the media file on disk. Halted: the item's fetching was stopped (Stop, or
    // a failed write).
    bool Busy() const { return busy; }
    bool Ready() const { return ready; }
    int Failure() const { return error; }
    qint64 Bytes() const { return count; }
    bool Halted() const { return halt; }

signals:
    // Fetcher thread: a chunk was appended to the file; `count` includes it.
    void Appended();

protected:
    void run() override;

private:
    QString Address(int a) const;
    void Chunk();
    bool Append(const QByteArray &data);
    void Drop(int fault);
    bool Short(QNetworkReply *answer) const;
    // Counts a wrong answer; true once every host has answered short.
    bool AllShort(int fault);
    void Finished(QNetworkReply *answer, const QString &address, int position, int listSize);
    void StartOver(int networkError, const QString &address, int listSize);
    void Retry(int networkError, const QString &address, int listSize);
    void SetStatus(const QString &text);
    void Idle();

    // Written by the fetcher thread, polled by the engine thread (Reset clears them on the engine
    // thread before an item's fetch); `halt` is set by Stop on the engine thread and by a failed
    // write here, read by the fetcher.
    std::atomic<bool> busy{false};
    std::atomic<bool> halt{false};
    std::atomic<bool> ready{false};
    std::atomic<int> error{0};
    std::atomic<qint64> count{0};
    // Held around every positioned write here and every positioned read of the engine (ReadAt).
    QMutex fileMutex;

    const QString host; // content-delivery host pattern, %1 = host number

    // Per item, written by the engine thread before Begin queues Start, then the fetcher's.
    QFile *file = nullptr;
    QList<int> hosts;
    QString path;
    qint64 size = 0;
    // Fetcher thread only.
    int revision = 3;
    int attempt = 0;
    QNetworkAccessManager *manager = nullptr;
    QNetworkReply *reply = nullptr;
    qint64 announced = -1; // body bytes the request in flight has announced (-1 = unknown)
    qint64 delivered = 0;  // and delivered so far
    qint64 begun = 0;      // where the request in flight started in the file
    bool checked = false;  // the head of its answer has been checked
    int fault = 0;         // how its answer was wrong (an AnswerFault; 0 while right)
    int shortAnswers = 0;  // answers of this item that ended short of the file
    QMutex control;        // held while a request starts and while Stop runs
    Wakeup *const listener;
    Wakeup halted;         // woken by Stop: ends the pause before a retry

    QString status;
    mutable QMutex statusLock;
};
