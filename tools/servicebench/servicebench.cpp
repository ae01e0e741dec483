#include "servicebench.h"

#include "databaseaddress.h"
#include "recordstore.h"

#include <httplib.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTcpServer>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

namespace {
constexpr int kStartMs = 30000;
// A client's pause before it posts again after a failure (the instance may be restarting).
constexpr auto kRetryPause = std::chrono::milliseconds(20);
constexpr int kPollMs = 5;
// Time-outs of one post.
constexpr time_t kConnectSeconds = 2;
constexpr time_t kReadSeconds = 30;

int freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

std::string digest(const std::string &body)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(body), QCryptographicHash::Sha256).toHex().toStdString();
}

double percentile(std::vector<double> sorted, double p)
{
    if (sorted.empty())
        return 0;
    std::sort(sorted.begin(), sorted.end());
    const size_t at = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
    return sorted[at];
}
}

ServiceBench::ServiceBench(const Settings &settings) : settings(settings)
{
    const quint64 tag = QRandomGenerator::system()->generate64();
    runTag = QByteArray(reinterpret_cast<const char *>(&tag), sizeof tag).toStdString();
}

ServiceBench::~ServiceBench()
{
    for (Instance &instance : instances)
        if (instance.process) {
            instance.process->terminate();
            instance.process->waitForFinished(kStartMs);
        }
}

// A viewing record of client-chosen bytes: the learner is the run's tag and the record's
// number, the stretch's start and end are unique to the number.
std::string ServiceBench::record(int n) const
{
    std::string body;
    body += static_cast<char>(110);
    body += static_cast<char>(2);
    body += runTag;
    for (int shift = 56; shift >= 0; shift -= 8)
        body += static_cast<char>((static_cast<quint64>(n) >> shift) & 0xff);
    body += QByteArray::fromHex(QByteArray::fromStdString(lid + cid)).toStdString();
    body += std::string(12, '\x42');
    const int start = n % 30000;
    const int end = start + 1 + n / 30000;
    for (int unit : {start, end}) {
        body += static_cast<char>((unit >> 8) & 0xff);
        body += static_cast<char>(unit & 0xff);
    }
    return body;
}

bool ServiceBench::startInstance(Instance &instance, QString &why)
{
    instance.process = std::make_unique<QProcess>();
    instance.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{"--course", settings.course, "--data", settings.data, "--port", QString::number(instance.port),
                     "--threads", QString::number(settings.threads)};
    if (!settings.database.isEmpty())
        args << "--database" << settings.database;
    instance.process->start(settings.service, args);
    if (!instance.process->waitForReadyRead(kStartMs) || !instance.process->readLine().startsWith("listening ")) {
        why = QStringLiteral("%1 did not start: %2").arg(settings.service, instance.process->errorString());
        return false;
    }
    return true;
}

void ServiceBench::client(int number)
{
    const Instance &instance = instances[static_cast<size_t>(number % settings.instances)];
    httplib::Client http("127.0.0.1", instance.port);
    http.set_keep_alive(true);
    http.set_connection_timeout(kConnectSeconds);
    http.set_read_timeout(kReadSeconds);
    std::vector<double> mine;
    std::vector<std::string> acked;
    for (int n = next++; n < settings.records; n = next++) {
        const std::string body = record(n);
        for (;;) {
            ++posts;
            const auto begun = std::chrono::steady_clock::now();
            const auto answer = http.Post("/?p=2&v=31", body, "application/octet-stream");
            if (answer && answer->status == 200) {
                mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count());
                acked.push_back(digest(body));
                ++acknowledged;
                break;
            }
            ++failedPosts;
            std::this_thread::sleep_for(kRetryPause);
        }
    }
    std::lock_guard<std::mutex> hold(lock);
    acknowledgedBodies.insert(acked.begin(), acked.end());
    latencies.insert(latencies.end(), mine.begin(), mine.end());
}

bool ServiceBench::run(Figures &out, QString &why)
{
    QFile course(settings.course + "/course.json");
    const QJsonObject doc = course.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(course.readAll()).object() : QJsonObject();
    lid = doc.value("lid").toString().toStdString();
    cid = doc.value("cid").toString().toStdString();
    if (lid.size() != 24 || cid.size() != 24) {
        why = settings.course + ": no course.json with lid and cid";
        return false;
    }
    QDir().mkpath(settings.data);
    instances.resize(static_cast<size_t>(settings.instances));
    for (Instance &instance : instances) {
        instance.port = freePort();
        if (!startInstance(instance, why))
            return false;
    }
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> clients;
    for (int c = 0; c < settings.clients; ++c)
        clients.emplace_back([this, c] { client(c); });
    // Kills spread evenly over the run, each at its share of the acknowledgements, round the
    // instances in turn; the killed one is started again at once on its port.
    for (int k = 1; k <= settings.kills; ++k) {
        const int due = settings.records * k / (settings.kills + 1);
        while (acknowledged < due)
            QThread::msleep(kPollMs);
        Instance &victim = instances[static_cast<size_t>((k - 1) % settings.instances)];
        ::kill(static_cast<pid_t>(victim.process->processId()), SIGKILL);
        victim.process->waitForFinished(kStartMs);
        ++out.kills;
        if (!startInstance(victim, why)) {
            next = settings.records;
            for (std::thread &t : clients)
                t.join();
            return false;
        }
    }
    for (std::thread &t : clients)
        t.join();
    out.seconds = timer.elapsed() / 1000.0;
    out.acknowledged = acknowledged;
    out.posts = posts;
    out.failedPosts = failedPosts;
    out.p50Ms = percentile(latencies, 0.50);
    out.p99Ms = percentile(latencies, 0.99);
    return check(out, why);
}

bool ServiceBench::check(Figures &out, QString &why) const
{
    DatabaseAddress address = DatabaseAddress::sqlite(settings.data + "/records.db");
    if (!settings.database.isEmpty() && !DatabaseAddress::postgres(settings.database, address, why))
        return false;
    RecordStore store(address);
    QSqlDatabase db = store.database(why);
    if (!db.isValid())
        return false;
    QSqlQuery rows(db);
    rows.prepare("SELECT digest FROM records WHERE learner LIKE ?");
    rows.addBindValue(QString::fromLatin1(QByteArray::fromStdString(runTag).toHex()) + "%");
    if (!rows.exec()) {
        why = QStringLiteral("cannot read the records");
        return false;
    }
    std::set<std::string> seen;
    while (rows.next()) {
        ++out.stored;
        seen.insert(rows.value(0).toString().toStdString());
    }
    for (const std::string &d : acknowledgedBodies)
        out.missing += !seen.count(d);
    // Every record was posted until acknowledged: any row beyond the acknowledged ones found is
    // one too many (a record stored twice, or one never posted).
    out.extra = out.stored - (static_cast<long long>(acknowledgedBodies.size()) - out.missing);
    return true;
}
