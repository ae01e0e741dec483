/*
 * Runs the simulator as a child process and turns its standard output into lines that tests can
 * query. start() waits for the listening line and takes the addresses from it. Later output is
 * drained from the pipe when lines() or requests() is called and is kept, so a repeated call
 * returns the whole log again.
 */
#include "simulator.h"
#include "testpaths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QThread>
#include <QUrlQuery>

namespace {
// Longest wait for the simulator's first line.
constexpr int kStartTimeoutMs = 10000;
// Poll step while waiting for output.
constexpr int kPollMs = 10;

// Finds the value after KEY= among tokens separated by spaces, or an empty string: in "request
// host=3 path=/a", the key "path" gives "/a". A value therefore ends at the first space.
QString field(const QString &line, const QString &key)
{
    for (const QString &token : line.split(' ', Qt::SkipEmptyParts))
        if (token.startsWith(key + "="))
            return token.mid(key.size() + 1);
    return {};
}
}

QString Simulator::Request::param(const QString &key) const
{
    return QUrlQuery(query).queryItemValue(key);
}

Simulator::Simulator(const QStringList &args) : extra(args)
{
}

Simulator::~Simulator()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(kStartTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
}

QString Simulator::program()
{
    return QStringLiteral(KAVERLON_BUILD_DIR) + "/tools/simulator/kaverlon-simulator";
}

bool Simulator::start()
{
    QStringList args{"--api-port", "0", "--cdn-port", "0", "--cdn-pattern", "127.0.0.%1"};
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program(), args + extra);
    QElapsedTimer timer;
    timer.start();
    // A pass waits up to 100 ms, and a child that exits without output ends the loop early instead
    // of using up the whole 10 seconds.
    while (output.isEmpty() && timer.elapsed() < kStartTimeoutMs) {
        if (!process.waitForReadyRead(kPollMs * 10) && process.state() == QProcess::NotRunning)
            break;
        drain();
    }
    if (output.isEmpty() || !output.first().startsWith("listening ")) {
        failure = "simulator did not start: " + process.errorString();
        return false;
    }
    const QString first = output.first();
    api = field(first, "api");
    cdn = field(first, "cdn");
    tls = field(first, "tls");
    cert = field(first, "cert");
    dl = field(first, "dl");
    return true;
}

const QString Simulator::dlDomain = QStringLiteral("kaverlon.test");

QStringList Simulator::dlArgs()
{
    return {"--dl-port", "0", "--tls-name", "*." + dlDomain};
}

bool Simulator::dlNamesResolve()
{
    const QList<QHostAddress> found = QHostInfo::fromName("dl7." + dlDomain).addresses();
    return found.contains(QHostAddress("127.0.0.7"));
}

void Simulator::drain()
{
    pending += process.readAllStandardOutput();
    int end = 0;
    // Output can arrive cut at any byte, so text after the last newline stays in `pending` until
    // the rest of its line comes.
    while ((end = pending.indexOf('\n')) >= 0) {
        output.append(QString::fromUtf8(pending.left(end)));
        pending.remove(0, end + 1);
    }
}

QStringList Simulator::lines()
{
    // A zero wait takes in what the pipe already holds, without blocking and without an event
    // loop.
    process.waitForReadyRead(0);
    drain();
    return output;
}

QList<Simulator::Request> Simulator::requests()
{
    QList<Request> out;
    for (const QString &line : lines()) {
        if (!line.startsWith("request "))
            continue;
        out.append({field(line, "host"), field(line, "scheme"), field(line, "method"), field(line, "path"),
                    field(line, "query"), QByteArray::fromHex(field(line, "body").toLatin1())});
    }
    return out;
}

bool Simulator::waitForRequests(int n, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (requests().size() < n) {
        if (timer.elapsed() > ms)
            return false;
        // Events must run between polls, or network code under test on this thread could not send
        // the requests awaited.
        QCoreApplication::processEvents();
        QThread::msleep(kPollMs);
    }
    return true;
}
