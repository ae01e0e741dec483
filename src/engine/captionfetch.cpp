/*
 * Works through a queue of caption downloads in which the first job is the one being fetched. Ask
 * takes that job's next address, Read gathers the body, and Done either keeps the file or records
 * the failure and asks again. A job leaves the queue through Next, which starts the following one
 * before the finished job's signal goes out. The reply, body and fault members belong to the
 * single request in flight.
 */
#include "engine/captionfetch.h"

#include "engine/fetcher.h"

#include "captions/captionreader.h"
#include "buildconfig.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>

namespace {
// File revision and protocol asked for with every request, as the media fetcher does.
constexpr int kCaptionRevision = 3;
// A request that receives nothing for this long is given up.
constexpr int kCaptionTransferTimeoutMs = 10000;
}

CaptionFetch::CaptionFetch(QObject *parent) : QObject(parent), manager(new QNetworkAccessManager(this))
{
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    limit.setSingleShot(true);
    limit.setInterval(kTimeLimitMs);
    connect(&limit, &QTimer::timeout, this, [this] {
        if (reply) {
            // The fault is set first because abort() emits finished, and Done reads it there.
            fault = TooLong;
            reply->abort();
        }
    });
}

QStringList CaptionFetch::CdnAddresses(const QString &hostPattern, int mask, const QString &file)
{
    const QList<int> hosts = Fetcher::HostList(mask);
    QStringList out;
    // Three hosts give six addresses, with r running from 0 to 5. No hosts give an empty list,
    // which Ask reports as a failure.
    for (int a = 0; a < 2 * hosts.size(); ++a)
        out << QStringLiteral("http://%1%2?bytes=0&r=%3&f=%4&v=%5")
                   .arg(hostPattern.arg(Fetcher::HostNumber(hosts, a)), file)
                   .arg(a)
                   .arg(kCaptionRevision)
                   .arg(BuildConfig::build);
    return out;
}

bool CaptionFetch::Pending(const QString &path) const
{
    for (const Job &job : jobs)
        if (job.path == path)
            return true;
    return false;
}

void CaptionFetch::Fetch(const QString &path, const QStringList &addresses)
{
    if (path.isEmpty() || Pending(path))
        return;
    jobs.append({ path, addresses, Missing });
    // A longer queue means a request is already running, and Next will reach this job.
    if (jobs.size() == 1)
        Ask();
}

void CaptionFetch::Next()
{
    jobs.removeFirst();
    if (!jobs.isEmpty())
        Ask();
}

void CaptionFetch::Ask()
{
    Job &job = jobs.first();
    if (job.addresses.isEmpty()) {
        // Copied because Next removes the job. The signal comes last, so a slot may queue the same
        // path again without Pending refusing it.
        const Job ended = job;
        Next();
        emit Failed(ended.path, ended.failure);
        return;
    }
    QNetworkRequest request{QUrl(job.addresses.takeFirst())};
    request.setTransferTimeout(kCaptionTransferTimeoutMs);
    request.setRawHeader("Accept-Encoding", "identity");
    body.clear();
    fault = -1;
    reply = manager->get(request);
    reply->setReadBufferSize(kMostBytes);
    connect(reply, &QNetworkReply::readyRead, this, &CaptionFetch::Read);
    connect(reply, &QNetworkReply::finished, this, &CaptionFetch::Done);
    limit.start();
}

void CaptionFetch::Read()
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool fromStart = status == 200
        || (status == 206 && reply->rawHeader("Content-Range").startsWith("bytes 0-"));
    if (!fromStart) {
        fault = Missing;
        // Done runs inside abort() and may already have started the next request, with a new reply
        // and an empty body, so neither may be touched after this.
        reply->abort();
        return;
    }
    body += reply->readAll();
    if (body.size() > kMostBytes) {
        fault = TooLong;
        reply->abort();
    }
}

void CaptionFetch::Done()
{
    limit.stop();
    QNetworkReply *answer = reply;
    reply = nullptr;
    // Deleted later because this slot runs inside the reply's own signal.
    answer->deleteLater();
    Job &job = jobs.first();
    if (fault < 0 && answer->error() == QNetworkReply::NoError) {
        // Takes what arrived after the last readyRead, so the size has to be checked again.
        body += answer->readAll();
        if (body.size() > kMostBytes)
            fault = TooLong;
        else if (Keep(body)) {
            const QString path = job.path;
            Next();
            emit Fetched(path);
            return;
        }
    }
    // The worst that happened decides what the learner is told: a host that answered at
    // all says more than one that did not.
    const int failure = fault >= 0 ? fault
        : answer->error() == QNetworkReply::ContentNotFoundError || answer->error() == QNetworkReply::ContentAccessDenied
            ? int(Missing) : int(Network);
    // The enum's order is the ranking: NotCaptions (3) followed by Network (1) stays NotCaptions.
    job.failure = std::max(job.failure, failure);
    // Another host cannot help when the disk refuses the file, so the emptied list makes Ask
    // report the failure at once.
    if (failure == WriteFailed)
        job.addresses.clear();
    Ask();
}

bool CaptionFetch::Keep(const QByteArray &bytes)
{
    CaptionReader reader;
    if (reader.Read(bytes).IsEmpty()) {
        fault = NotCaptions;
        return false;
    }
    QSaveFile file(jobs.first().path);
    // Without a successful commit, QSaveFile leaves a file already at the path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        fault = WriteFailed;
        return false;
    }
    return true;
}
