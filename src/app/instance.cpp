/*
 * Lets one player run per user: the lock file decides who is first, and the local socket carries a
 * later start's argument to it. Claim tries both in turn until one works or the time is up. On the
 * first's side Accept, Read and Deliver bring an argument to Arrived, or to pending until Take has
 * been called. They need a running event loop.
 */
#include "app/instance.h"

#include "app/runtimefolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <utility>

// Pause between a later start's attempts to reach the first, which may be between its lock and
// its socket.
static constexpr int kAttemptPauseMs = 100;
// The longest line taken: a course link, percent-encoded, is far shorter.
static constexpr qint64 kMaxLine = 16384;
// Connections the first keeps open at once; any more are closed at once.
static constexpr int kMaxPeers = 16;
// The first's answer once it has an argument.
static const char kTaken = '+';

int Instance::ioMs = 3000;
int Instance::claimMs = 5000;

static QString Name(const QString &folder, const char *suffix)
{
    // For user id 1000 and "lock" the file is named kaverlon-1000.lock.
    return QDir(folder).filePath(QStringLiteral("kaverlon-%1.%2").arg(geteuid()).arg(suffix));
}

QString Instance::Folder() { return RuntimeFolder::Find(); }

Instance::Instance() : folder(Folder())
{
    if (folder.isEmpty())
        return;
    lock = std::make_unique<QLockFile>(Name(folder, "lock"));
    // With 0 the lock does not go stale by age, so a player that runs for hours keeps it.
    lock->setStaleLockTime(0);
}

Instance::~Instance()
{
    // The socket goes first: once the lock is free, the next start may have put its own socket
    // file under that name.
    server.close();
    if (lock)
        lock->unlock();
}

Instance::Claimed Instance::Claim(const QString &argument)
{
    if (!lock) {
        std::fprintf(stderr, "kaverlon: no folder of this user's alone for the player's lock; "
                             "set XDG_RUNTIME_DIR to one\n");
        return NoFolder;
    }
    const QDeadlineTimer deadline(claimMs);
    do {
        if (lock->tryLock(0)) {
            if (!argument.isEmpty())
                pending << argument;
            Listen();
            return First;
        }
        // A failed hand-over leads back to the lock, as its holder may have quit meanwhile.
        if (HandOver(argument, deadline))
            return HandedOver;
        // With 40 ms left it sleeps 40, not 100.
        QThread::msleep(ulong(std::clamp<qint64>(deadline.remainingTime(), 0, kAttemptPauseMs)));
    } while (!deadline.hasExpired());
    std::fprintf(stderr, "kaverlon: another player holds %s but does not answer\n",
                 qUtf8Printable(Name(folder, "lock")));
    return Unanswered;
}

void Instance::Listen()
{
    const QString name = Name(folder, "socket");
    // Claim holds the lock by now, so a socket file found here is a leftover, and listen would
    // fail on it.
    QLocalServer::removeServer(name);
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, &Instance::Accept);
    if (!server.listen(name))
        std::fprintf(stderr, "kaverlon: later starts cannot reach this player (%s)\n",
                     qUtf8Printable(server.errorString()));
}

bool Instance::HandOver(const QString &argument, const QDeadlineTimer &deadline)
{
    const QString name = Name(folder, "socket");
    if (!RuntimeFolder::Ours(name))
        return false;
    // At least 1 ms, since Qt takes a negative time-out as no limit.
    const auto left = [&deadline] { return int(std::max<qint64>(1, deadline.remainingTime())); };
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(left()))
        return false;
    socket.write(argument.toUtf8().toPercentEncoding() + '\n');
    if (!socket.waitForBytesWritten(left()))
        return false;
    // Bytes written may still sit unread; the '+' shows that the first has read the line.
    return socket.waitForReadyRead(left()) && socket.read(1) == QByteArray(1, kTaken);
}

void Instance::Accept()
{
    while (QLocalSocket *socket = server.nextPendingConnection()) {
        if (peers >= kMaxPeers) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++peers;
        // Counted down when the socket object is destroyed, whichever way the connection ended.
        connect(socket, &QObject::destroyed, this, [this] { --peers; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        // A peer that does not send its line in time loses its connection, however it trickles.
        QTimer::singleShot(ioMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
    }
}

void Instance::Read(QLocalSocket *socket)
{
    // An incomplete line stays in the socket's buffer until the next readyRead.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxLine)
            socket->abort();
        return;
    }
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const QByteArray line = socket->readLine(kMaxLine).trimmed();
    socket->write(QByteArray(1, kTaken));
    // Qt sends the pending '+' before it closes the connection; abort would drop it.
    socket->disconnectFromServer();
    const QString argument = QString::fromUtf8(QByteArray::fromPercentEncoding(line));
    // Whatever the argument leads to (a course opening, a dialog) runs once this handler is left.
    QMetaObject::invokeMethod(this, [this, argument] { Deliver(argument); }, Qt::QueuedConnection);
}

void Instance::Deliver(const QString &argument)
{
    if (taking)
        emit Arrived(argument);
    else
        pending << argument;
}

QStringList Instance::Take()
{
    // From now on Deliver emits, so the caller has to be connected to Arrived before the event
    // loop runs again.
    taking = true;
    return std::exchange(pending, {});
}
