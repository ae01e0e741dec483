#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches caption tracks into course folders, one at a time. A track is small and whole or
// nothing: each job names the file's path and the addresses to ask in turn; an answer is kept
// only when it is a 200 (or a 206 from its first byte), ends within kTimeLimitMs, stays under
// kMostBytes and reads as captions (at least one cue). It is then written whole through
// QSaveFile, so a track on disk is never half a track, and nothing is written anywhere else.
// Main thread.
class CaptionFetch : public QObject
{
    Q_OBJECT

public:
    // Why a track could not be fetched.
    enum Failure { Missing, Network, TooLong, NotCaptions, WriteFailed };

    explicit CaptionFetch(QObject *parent = nullptr);

    // Queues the track at `path` (CaptionFile::Path) from `addresses`.
    void Fetch(const QString &path, const QStringList &addresses);
    // The progressive hosts' addresses of `file` (the course prefix and the file name): every
    // host of the item's content-delivery mask, as the media fetcher asks them.
    static QStringList CdnAddresses(const QString &hostPattern, int mask, const QString &file);
    // Whether `path` is queued or being fetched.
    bool Pending(const QString &path) const;

    // Most bytes of a track; an answer past it is ended.
    static constexpr qint64 kMostBytes = 8 * 1024 * 1024;
    // Longest an answer may take, however slowly it trickles.
    static constexpr int kTimeLimitMs = 30000;

signals:
    void Fetched(const QString &path);
    void Failed(const QString &path, int failure);

private:
    struct Job
    {
        QString path;
        QStringList addresses;
        int failure = Missing;
    };

    void Next();
    void Ask();
    void Read();
    void Done();
    bool Keep(const QByteArray &body);

    QNetworkAccessManager *manager;
    QList<Job> jobs;
    QNetworkReply *reply = nullptr;
    QByteArray body;
    int fault = -1; // a failure found while the answer came in, -1 while none
    QTimer limit;
};
