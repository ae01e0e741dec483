/*
 * Runs nginx for a test: picks a free loopback port, has a script write the configuration for it
 * into a temporary folder, then starts the server and polls the port until a connection succeeds.
 * The destructor stops the server.
 */
#include "nginxprocess.h"
#include "testpaths.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
const char kNginx[] = "/usr/sbin/nginx";
constexpr int kStartTimeoutMs = 30000;
constexpr int kProbeMs = 200;

// Port 0 lets the system choose. The probe closes on return, leaving the port for nginx; 0 means
// none was found.
int freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

bool answers(int port)
{
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    return probe.waitForConnected(kProbeMs);
}
}

NginxProcess::~NginxProcess()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(kStartTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
}

bool NginxProcess::installed()
{
    return QFileInfo(kNginx).isExecutable();
}

bool NginxProcess::start(const QString &cdnRoot)
{
    listening = freePort();
    QProcess make;
    // The script prints the configuration, which lands in this file.
    make.setStandardOutputFile(web.filePath("nginx.conf"));
    make.start(QStringLiteral(KAVERLON_SOURCE_DIR) + "/dist/nginx/loopback-config",
               {web.path(), cdnRoot, QString::number(listening)});
    if (!make.waitForFinished() || make.exitCode() != 0) {
        failure = QStringLiteral("dist/nginx/loopback-config failed");
        return false;
    }
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(kNginx, {"-p", web.path() + "/", "-c", web.filePath("nginx.conf"), "-e", "stderr"});
    QElapsedTimer timer;
    timer.start();
    while (!answers(listening)) {
        if (process.state() == QProcess::NotRunning || timer.elapsed() > kStartTimeoutMs) {
            failure = QStringLiteral("nginx did not start: %1").arg(process.errorString());
            return false;
        }
        // Serves as the pause between probes, as a refused connection returns at once, and ends
        // early if nginx exits.
        process.waitForFinished(kProbeMs);
    }
    return true;
}
