#include "app/instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>
#include <unistd.h>
#include <utility>

// How long a later start tries to reach the first, which may be between its lock and its socket.
static constexpr int kAttempts = 50;
static constexpr int kAttemptPauseMs = 100;
// How long either side waits for the other's bytes, in milliseconds.
static constexpr int kIoTimeoutMs = 3000;
// The longest argument taken: a course link is far shorter.
static constexpr qint64 kMaxArgument = 4096;
// The first's answer once it has an argument.
static const char kTaken = '+';

static QString Name(const char *suffix)
{
    return QDir(Instance::Folder()).filePath(QStringLiteral("kaverlon-%1.%2").arg(getuid()).arg(suffix));
}

QString Instance::Folder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QFileInfo info(runtime);
    if (!runtime.isEmpty() && info.isDir() && info.isWritable())
        return runtime;
    static bool told = false;
    if (!told)
        std::fprintf(stderr, "kaverlon: the runtime folder %s cannot be written; using %s\n",
                     qUtf8Printable(runtime), qUtf8Printable(QDir::tempPath()));
    told = true;
    return QDir::tempPath();
}

Instance::Instance() : lock(Name("lock")) { lock.setStaleLockTime(0); }

Instance::~Instance()
{
    server.close();
    lock.unlock();
}

Instance::Claimed Instance::Claim(const QString &argument)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (lock.tryLock(0)) {
            if (!argument.isEmpty())
                pending << argument;
            Listen();
            return First;
        }
        if (HandOver(argument))
            return HandedOver;
        QThread::msleep(kAttemptPauseMs);
    }
    std::fprintf(stderr, "kaverlon: another player holds %s but does not answer\n",
                 qUtf8Printable(Name("lock")));
    return Unanswered;
}

void Instance::Listen()
{
    const QString name = Name("socket");
    QLocalServer::removeServer(name);
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, &Instance::Accept);
    if (!server.listen(name))
        std::fprintf(stderr, "kaverlon: later starts cannot reach this player (%s)\n",
                     qUtf8Printable(server.errorString()));
}

bool Instance::HandOver(const QString &argument)
{
    QLocalSocket socket;
    socket.connectToServer(Name("socket"));
    if (!socket.waitForConnected(kIoTimeoutMs))
        return false;
    socket.write(argument.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kIoTimeoutMs))
        return false;
    return socket.waitForReadyRead(kIoTimeoutMs) && socket.read(1) == QByteArray(1, kTaken);
}

void Instance::Accept()
{
    while (QLocalSocket *socket = server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxArgument)
                    socket->abort();
                return;
            }
            const QString argument = QString::fromUtf8(socket->readLine(kMaxArgument).trimmed());
            socket->write(QByteArray(1, kTaken));
            socket->disconnectFromServer();
            if (taking)
                emit Arrived(argument);
            else
                pending << argument;
        });
    }
}

QStringList Instance::Take()
{
    taking = true;
    return std::exchange(pending, {});
}
