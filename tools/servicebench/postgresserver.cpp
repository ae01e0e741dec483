#include "postgresserver.h"

#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>

#include <pwd.h>
#include <unistd.h>

namespace {
const char *const kBin = "/usr/lib/postgresql/15/bin/";
const char *const kUser = "kaverlon";
const char *const kRunAs = "nobody";
constexpr int kStepMs = 120000;

int freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}
}

PostgresServer::~PostgresServer()
{
    if (running) {
        QString ignored;
        run("pg_ctl", {"-D", folder.filePath("data"), "-m", "immediate", "-w", "stop"}, ignored);
    }
}

bool PostgresServer::run(const QString &tool, const QStringList &arguments, QString &why) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = QString::fromLatin1(kBin) + tool;
    if (geteuid() == 0)
        process.start("runuser", QStringList{"-u", kRunAs, "--", program} + arguments);
    else
        process.start(program, arguments);
    if (!process.waitForFinished(kStepMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        why = QStringLiteral("%1 failed: %2 %3").arg(tool, process.errorString(), QString::fromLocal8Bit(process.readAll()).trimmed());
        return false;
    }
    return true;
}

bool PostgresServer::start(QString &why)
{
    if (!QFileInfo(QString::fromLatin1(kBin) + "initdb").isExecutable()) {
        why = QStringLiteral("PostgreSQL 15 is not installed (%1initdb)").arg(kBin);
        return false;
    }
    if (!folder.isValid()) {
        why = QStringLiteral("no temporary folder");
        return false;
    }
    if (geteuid() == 0) {
        const passwd *user = getpwnam(kRunAs);
        if (!user || chown(folder.path().toLocal8Bit().constData(), user->pw_uid, user->pw_gid) != 0) {
            why = QStringLiteral("cannot hand a folder to the user %1").arg(kRunAs);
            return false;
        }
    }
    port = freePort();
    const QString data = folder.filePath("data");
    if (!run("initdb", {"-D", data, "-U", kUser, "--auth=trust", "-E", "UTF8", "--no-sync"}, why))
        return false;
    if (!run("pg_ctl", {"-D", data, "-l", folder.filePath("log"), "-o", options(), "-w", "start"}, why))
        return false;
    running = true;
    return true;
}

QString PostgresServer::options() const
{
    return QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c max_connections=400").arg(port).arg(folder.path());
}

bool PostgresServer::restart(QString &why)
{
    return run("pg_ctl", {"-D", folder.filePath("data"), "-l", folder.filePath("log"), "-o", options(), "-m",
                          "immediate", "-w", "restart"},
               why);
}

QString PostgresServer::address() const
{
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/postgres").arg(kUser).arg(port);
}
