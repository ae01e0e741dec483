#include "downloads/nightdownloader.h"

#include "base/wallclock.h"
#include "engine/answercheck.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStorageInfo>

namespace {
// File revision asked for with every request (query key f), and after the host asked for a restart.
constexpr int kRevision = 3;
constexpr int kRestartRevision = 0;
// Protocol number of this client (query key v).
constexpr int kProtocol = 31;
// Poll step of the wait before a retry.
constexpr int kPollMs = 100;
// Requests answered without data (redirects, restarts) that may follow each other at once; after
// that each waits the retry pause, so that a host that always answers so is never hammered.
constexpr int kQuickHops = 3;
// Largest piece read from the reply and written at once.
constexpr qint64 kPiece = 1024 * 1024;
// Bytes the reply holds before the transport waits for them to be read. Each time the reply is
// read the transport's thread is woken to read on: at 128 KiB those wake-ups and the small writes
// cost about 1.5 ms of CPU per MB on loopback (curl: 1.4), at 1 MiB 0.9 ms; 4 MiB costs more
// again. It bounds what an answer faster than the disk piles up in memory.
constexpr qint64 kReadBuffer = 1024 * 1024;
}

NightDownloader::NightDownloader(Report report) : report(std::move(report))
{
    moveToThread(this);
    start(QThread::InheritPriority);
}

NightDownloader::~NightDownloader()
{
    running = false;
    quit();
    wait();
}

void NightDownloader::run()
{
    manager = new QNetworkAccessManager();
    manager->setAutoDeleteReplies(true);
    manager->setTransferTimeout(kTransferTimeoutMs);
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    file = new QFile();
    exec();
    delete manager;
    manager = nullptr;
    delete file;
    file = nullptr;
}

bool NightDownloader::Final(int kind)
{
    return kind != kDlProgress && kind != kDlRetrying && kind != kDlWrongAnswer;
}

void NightDownloader::Start(const QString &addressTemplate, const QString &path, qint64 size)
{
    kind = kDlEnded;
    address = addressTemplate;
    expected = size;
    hops = 0;
    shown = -1;
    failure = 0;
    vanished = false;
    if (!Open(path))
        return;
    const qint64 have = file->size();
    // A file already complete is a final report like any other, so the list moves on at once.
    if (have == expected) {
        file->close();
        report(1, kDlEnded, 0);
        busy = false;
        return;
    }
    // A file grown past its size is damaged: it is fetched afresh.
    if ((have > expected && !file->resize(0)) || !file->seek(file->size())) {
        kind = kDlOpenFailed;
        End(file->error());
        return;
    }
    const QStorageInfo volume(path);
    if (volume.isValid() && volume.bytesAvailable() < expected - file->size()) {
        kind = kDlNoSpace;
        End(0);
        return;
    }
    Send(kDlProgress, 0);
    Download(kRevision, 0, 0);
}

bool NightDownloader::Open(const QString &path)
{
    created = !QFileInfo::exists(path);
    file->setFileName(path);
    if (file->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return true;
    report(0, kDlOpenFailed, file->error());
    busy = false;
    return false;
}

void NightDownloader::Download(int f, int host, int attempt)
{
    // A stop that came before the request (or during a wait) ends the row's transfer here.
    if (!running) {
        End(failure);
        return;
    }
    begun = file->pos();
    checked = false;
    fault = 0;
    const QString url = address.arg(attempt % 2 ? QStringLiteral("s") : QString(), QString::number(host))
        + QStringLiteral("?r=%1&f=%2&v=%3&bytes=%4").arg(attempt).arg(f).arg(kProtocol).arg(begun);
    QNetworkRequest request{QUrl(url)};
    // The bytes as stored, so that the announced length is the length of the file's rest.
    request.setRawHeader("Accept-Encoding", "identity");
    reply = manager->get(request);
    reply->setReadBufferSize(kReadBuffer);
    QNetworkReply *answer = reply;
    connect(answer, &QNetworkReply::readyRead, this, &NightDownloader::Chunk);
    connect(answer, &QNetworkReply::finished, this, [=] { Finished(answer, f, host, attempt); });
}

void NightDownloader::Chunk()
{
    if (!reply || !running || kind == kDlWriteFailed || fault != 0 || reply->error() != QNetworkReply::NoError
        || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() > 299)
        return;
    if (!checked) {
        checked = true;
        if (const int wrong = AnswerCheck::Head(reply, begun, expected)) {
            Drop(wrong);
            return;
        }
    }
    buffer.resize(kPiece);
    qint64 got = 0;
    while ((got = reply->read(buffer.data(), kPiece)) > 0) {
        if (file->pos() + got > expected) {
            Drop(kFaultOverrun);
            return;
        }
        if (!Write(got))
            return;
        hops = 0;
    }
    if (!OnDisk()) {
        vanished = true;
        reply->abort();
        return;
    }
    Send(kDlProgress, 0);
}

bool NightDownloader::Write(qint64 got)
{
    if (file->write(buffer.constData(), got) == got)
        return true;
    kind = kDlWriteFailed;
    // A short write (the disk filled up during it) leaves no error on the file.
    failure = file->error() != QFileDevice::NoError ? file->error() : QFileDevice::WriteError;
    reply->abort();
    return false;
}

// A wrong answer is that host's fault: nothing of it stays in the file. (The abort runs the
// completion handler at once, so the file is cut back first.)
void NightDownloader::Drop(int wrong)
{
    fault = wrong;
    shown = -1;
    if (file->pos() != begun && (!file->resize(begun) || !file->seek(begun))) {
        kind = kDlWriteFailed;
        failure = file->error();
    }
    reply->abort();
}

void NightDownloader::Finished(QNetworkReply *answer, int f, int host, int attempt)
{
    if (answer == reply && answer->bytesAvailable() > 0)
        Chunk();
    const int networkError = answer->error();
    const int status = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (answer == reply)
        reply = nullptr;
    if (running && kind != kDlWriteFailed && !vanished && FollowUp(f, host, attempt, status, networkError))
        return;
    End(failure);
}

bool NightDownloader::FollowUp(int f, int host, int attempt, int status, int networkError)
{
    // An answer that ends short of the file without an error is retried like a broken one:
    // choosing the row again at once would ask again at once, for ever if the host always does so.
    if (fault == 0 && networkError == QNetworkReply::NoError && status < 300 && file->pos() < expected)
        fault = kFaultShort;
    if (fault == 0 && networkError == QNetworkReply::NoError && status < 300) {
        vanished = !OnDisk();
        return false;
    }
    if (status >= 300 && status <= 399) {
        if (!Pause())
            return false;
        Download(f, status - 300, 0);
        return true;
    }
    if (status < 300)
        return Retry(f, host, attempt, networkError);
    if (status == 400) {
        if (!file->resize(0) || !file->seek(0)) {
            kind = kDlRefused400;
            failure = file->error();
            return false;
        }
        shown = -1;
        Send(kDlProgress, 0);
        if (!Pause())
            return false;
        Download(kRestartRevision, 0, 0);
        return true;
    }
    kind = status;
    return false;
}

// The row shows why its transfer does not go on while the pause before the next request runs.
bool NightDownloader::Retry(int f, int host, int attempt, int networkError)
{
    if (fault != 0)
        Send(kDlWrongAnswer, fault);
    else
        Send(kDlRetrying, networkError);
    shown = -1;
    if (!Wait())
        return false;
    Download(f, host, attempt + 1);
    return true;
}

bool NightDownloader::Pause()
{
    return hops++ < kQuickHops || Wait();
}

bool NightDownloader::Wait()
{
    const qint64 until = WallClock::SteadyMs() + kRetryMs;
    while (running && WallClock::SteadyMs() < until)
        QThread::msleep(kPollMs);
    return running;
}

bool NightDownloader::OnDisk() const
{
    const QFileInfo onDisk(file->fileName());
    return onDisk.exists() && onDisk.size() == file->pos();
}

void NightDownloader::Send(int reportKind, int code)
{
    // A file gone from its path counts as empty: the row is chosen again and fetched afresh.
    const qint64 have = vanished ? 0 : file->pos();
    const double progress = expected > 0 ? double(have) / double(expected) : 1.0;
    const int percent = int(progress * 100);
    if (reportKind == kDlProgress && percent == shown && progress < 1)
        return;
    shown = percent;
    report(progress, reportKind, code);
}

void NightDownloader::End(int code)
{
    Send(kind, code);
    const bool empty = file->size() == 0;
    file->close();
    // An attempt that wrote nothing leaves no empty file behind.
    if (created && empty && !vanished)
        QFile::remove(file->fileName());
    busy = false;
}

void NightDownloader::Stop(bool keepRunning)
{
    running = keepRunning;
    QMetaObject::invokeMethod(this, [this] {
        if (reply)
            reply->abort();
    }, Qt::QueuedConnection);
}
