#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Debian's nginx with the configuration of dist/nginx moved to loopback
// (dist/nginx/loopback-config), serving the content-delivery links of a kaverlon-service data
// folder on a free port of every loopback address, for one test.
class NginxProcess
{
public:
    NginxProcess() = default;
    ~NginxProcess();
    NginxProcess(const NginxProcess &) = delete;
    NginxProcess &operator=(const NginxProcess &) = delete;

    static bool installed();
    // Starts nginx and waits until it answers. False (with a message) on failure.
    bool start(const QString &cdnRoot);
    QString error() const { return failure; }
    int port() const { return listening; }

private:
    QTemporaryDir web;
    QProcess process;
    QString failure;
    int listening = 0;
};
