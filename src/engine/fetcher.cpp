#include "engine/fetcher.h"

#include "engine/answercheck.h"
#include "engine/errorcode.h"

#include "buildconfig.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>

#include <algorithm>

namespace {
// File revision asked for with every request (query key f).
constexpr int kRevision = 3;
// Content-delivery numbers are bits 0 to 9 of an item's mask.
constexpr int kMaskBits = 10;
// Transfer time-out: one more second per full round over both hosts of every number, up to 20 s.
constexpr int kTimeoutStepMs = 1000;
constexpr int kTimeoutMaxMs = 20000;
// The retry pause grows by this step each round, for at most ten rounds.
constexpr int kRetryStepMs = 100;
constexpr int kRetryMaxRound = 9;
// From this round on the loading overlay names the failing request.
constexpr int kReportRound = 5;
// Longest sleep of Stop's wait before it looks at `busy` again.
constexpr int kPollMs = 50;
// Most of an answer held in memory before the fetcher takes it: the transport reads no more
// from the host meanwhile, however fast it sends.
constexpr qint64 kReadBuffer = 128 * 1024;
// Most of a failed answer's body read (and thrown away) before the answer is ended.
constexpr qint64 kMaxFailureBody = 64 * 1024;
}

Fetcher::Fetcher(const QString &host, Wakeup *listener, QObject *parent)
    : QThread(parent), host(host), listener(listener)
{
    moveToThread(this);
}

Fetcher::~Fetcher()
{
    quit();
    wait();
}

void Fetcher::run()
{
    manager = new QNetworkAccessManager();
    manager->setAutoDeleteReplies(true);
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    exec();
    delete manager;
    manager = nullptr;
}

QString Fetcher::CoursePrefix(const QByteArray &lid, const QString &access, const QByteArray &cid)
{
    return "/" + QString::fromLatin1(lid.toHex()) + "/" + access + "/" + QString::fromLatin1(cid.toHex()) + "/";
}

QList<int> Fetcher::HostList(int mask)
{
    QList<int> list;
    if (mask <= 0)
        mask = 1;
    for (int bit = 0; bit < kMaskBits; ++bit)
        if (mask & (1 << bit))
            list.append(bit);
    for (int i = list.size() - 1; i > 0; --i)
        list.swapItemsAt(i, QRandomGenerator::global()->bounded(i + 1));
    return list;
}

int Fetcher::HostNumber(const QList<int> &list, int a)
{
    const int n = list.size();
    return 2 * list[a % n] + (a / n) % 2;
}

void Fetcher::Reset(QFile *media)
{
    file = media;
    error = 0;
    attempt = 0;
    halt = false;
    ready = false;
    shortAnswers = 0;
    SetStatus(QString());
    count = media->size();
}

void Fetcher::Begin(int mask, const QString &filePath, qint64 fileSize)
{
    hosts = HostList(mask);
    path = filePath;
    size = fileSize;
    QMetaObject::invokeMethod(this, &Fetcher::Start, Qt::QueuedConnection);
}

void Fetcher::Start()
{
    Download();
}

QString Fetcher::Address(int a) const
{
    return QStringLiteral("http://%1%2?bytes=%3&r=%4&f=%5&v=%6")
        .arg(host.arg(HostNumber(hosts, a)), path)
        .arg(count.load())
        .arg(a)
        .arg(revision)
        .arg(BuildConfig::build);
}

void Fetcher::Download()
{
    // Called only while no request is in flight; busy may still be set by a retry's wait.
    if (halt) {
        Idle();
        return;
    }
    QMutexLocker hold(&control);
    if (halt || hosts.isEmpty()) {
        if (!halt)
            error = kErrNoHost;
        Idle();
        return;
    }
    busy = true;
    const int a = attempt++;
    const int n = hosts.size();
    const QString address = Address(a);
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(std::min(kTimeoutMaxMs, (a / (2 * n)) * kTimeoutStepMs + kTimeoutStepMs));
    // The bytes as stored, so that the announced length is the length of the file's rest.
    request.setRawHeader("Accept-Encoding", "identity");
    reply = manager->get(request);
    reply->setReadBufferSize(kReadBuffer);
    announced = -1;
    delivered = 0;
    begun = count;
    checked = false;
    fault = 0;
    QNetworkReply *answer = reply;
    connect(answer, &QNetworkReply::readyRead, this, &Fetcher::Chunk);
    connect(answer, &QNetworkReply::finished, this,
            [this, answer, address, a, n] { Finished(answer, address, a % n, n); });
}

void Fetcher::Chunk()
{
    if (!reply)
        return;
    if (halt) {
        reply->abort();
        return;
    }
    const int s = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || s > 299 || fault != 0) {
        // The body of a failed or dropped answer is of no use: read and thrown away, up to a
        // bound past which the answer is ended.
        delivered += reply->skip(reply->bytesAvailable());
        if (delivered > kMaxFailureBody)
            reply->abort();
        return;
    }
    if (!checked) {
        checked = true;
        if (const int wrong = AnswerCheck::Head(reply, begun, size)) {
            Drop(wrong);
            return;
        }
    }
    SetStatus(QString());
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced < 0 && length.isValid())
        announced = length.toLongLong();
    const QByteArray data = reply->readAll();
    if (data.isEmpty())
        return;
    // More than the answer announced means the transport replayed the request: drop it and let
    // the completion handler ask again from the bytes on disk.
    if (announced >= 0 && delivered + data.size() > announced) {
        reply->abort();
        return;
    }
    if (count + data.size() > size) {
        Drop(kFaultOverrun);
        return;
    }
    if (!Append(data)) {
        halt = true;
        error = kErrFileWrite;
        reply->abort();
    }
}

bool Fetcher::Append(const QByteArray &data)
{
    {
        QMutexLocker hold(&fileMutex);
        if (!file->seek(count) || file->write(data) != data.size() || !file->flush())
            return false;
    }
    delivered += data.size();
    count += data.size();
    ready = true;
    emit Appended();
    listener->Wake();
    return true;
}

// A wrong answer is that host's fault: nothing of it stays in the file. (The abort runs the
// completion handler at once, so the file is cut back first.)
void Fetcher::Drop(int wrong)
{
    fault = wrong;
    if (count > begun) {
        QMutexLocker hold(&fileMutex);
        if (!file->resize(begun)) {
            halt = true;
            error = kErrFileWrite;
        }
        count = begun;
    }
    reply->abort();
}

bool Fetcher::AllShort(int wrong)
{
    return wrong == kFaultShort && ++shortAnswers >= 2 * hosts.size();
}

qint64 Fetcher::ReadAt(qint64 position, char *buffer, qint64 size)
{
    QMutexLocker hold(&fileMutex);
    return file->seek(position) ? file->read(buffer, size) : -1;
}

bool Fetcher::Short(QNetworkReply *answer) const
{
    return answer == reply && announced >= 0 && delivered < announced;
}

void Fetcher::Finished(QNetworkReply *answer, const QString &address, int position, int listSize)
{
    if (answer == reply && !halt && answer->bytesAvailable() > 0)
        Chunk();
    QNetworkReply::NetworkError e = answer->error();
    const int s = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An answer that ends before the length it announced was cut off, whatever the transport says.
    if (e == QNetworkReply::NoError && s < 300 && Short(answer))
        e = QNetworkReply::RemoteHostClosedError;
    // One that ends complete before the end of the file is short: that host's fault.
    if (answer == reply && e == QNetworkReply::NoError && s < 300 && count < size)
        fault = kFaultShort;
    if (answer == reply && fault != 0)
        e = QNetworkReply::UnknownContentError;
    const bool allShort = answer == reply && AllShort(fault);
    if (answer == reply)
        reply = nullptr;
    // busy stays set through a follow-up request or a retry's wait, so that Stop returns only
    // when nothing of this item can start a request any more.
    if (allShort) {
        error = kErrReadPacket;
        Idle();
    } else if (halt || (e == QNetworkReply::NoError && s < 300)) {
        Idle();
    } else if (s >= 300 && s <= 399) {
        if (position < hosts.size())
            hosts.removeAt(position);
        Download();
    } else if (s == 500) {
        StartOver(e, address, listSize);
    } else if (s > 500) {
        error = s;
        Idle();
    } else {
        Retry(e, address, listSize);
    }
}

// The host asks for the file from its start. A host that answers so every time is asked again
// only after the pause of any other failed request, so that it is never hammered.
void Fetcher::StartOver(int networkError, const QString &address, int listSize)
{
    count = 0;
    revision = kRevision;
    bool truncated = false;
    {
        QMutexLocker hold(&fileMutex);
        truncated = file->resize(0);
    }
    if (!truncated) {
        error = kErrFileWrite;
        Idle();
        return;
    }
    Retry(networkError, address, listSize);
}

void Fetcher::Retry(int networkError, const QString &address, int listSize)
{
    const int round = attempt / (2 * listSize);
    const int k = std::min(round, kRetryMaxRound);
    if (round >= kReportRound)
        SetStatus(tr("Error %1 while downloading from %2").arg(networkError).arg(address));
    const QDeadlineTimer pause(kRetryStepMs * (k + 1));
    while (!halt && !pause.hasExpired())
        halted.Sleep(int(pause.remainingTime()));
    Download();
}

void Fetcher::Stop()
{
    QMutexLocker hold(&control);
    halt = true;
    halted.Wake();
    QMetaObject::invokeMethod(this, [this] {
        if (reply)
            reply->abort();
    }, Qt::QueuedConnection);
    while (busy)
        listener->Sleep(kPollMs);
}

void Fetcher::Idle()
{
    busy = false;
    listener->Wake();
}

QString Fetcher::Status() const
{
    QMutexLocker hold(&statusLock);
    return status;
}

void Fetcher::SetStatus(const QString &text)
{
    QMutexLocker hold(&statusLock);
    status = text;
}
