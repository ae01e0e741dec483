#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs kaverlon-simulator as a child process on free ports, for one test. The content-delivery
// hosts listen on 127.0.0.N (N = host number) at one port chosen at start, so tests running in
// parallel never collide. Reads the simulator's request log as it arrives.
class Simulator
{
public:
    struct Request
    {
        QString host;    // host number, or "api"
        QString scheme;
        QString method;
        QString path;
        QString query;
        QByteArray body;
        // The value of one query key, or an empty string.
        QString param(const QString &key) const;
    };

    // `args` are extra options (courses, scenarios, --hosts, --tls-port ...).
    explicit Simulator(const QStringList &args);
    ~Simulator();
    Simulator(const Simulator &) = delete;
    Simulator &operator=(const Simulator &) = delete;

    // Starts the process and waits for its first line. False (with a message) on failure.
    bool start();
    QString error() const { return failure; }
    // Points Hosts::apiOrigin and Hosts::cdnHost at this simulator (kaverlon_testkit_app).
    void pointHosts() const;

    // The scheduled downloads' hosts: dl<N>.kaverlon.test resolves to 127.0.0.N in tests run
    // under nss_wrapper with tests/data/dl-hosts (CTest sets that up), so requests go through
    // real name resolution. Options that serve them over plain and TLS on one port, with a
    // throwaway certificate naming them:
    static QStringList dlArgs();
    static const QString dlDomain;
    // True when dl<N> names resolve to the simulator's addresses in this process.
    static bool dlNamesResolve();
    // Points Hosts::dlDomain at this simulator's mixed port and trusts its certificate in this
    // process only (the default TLS configuration). False when either is missing.
    bool pointDlHosts() const; // kaverlon_testkit_app

    QString apiOrigin() const { return api; }
    QString cdnHost() const { return cdn; }     // "127.0.0.%1:PORT"
    QString tlsHost() const { return tls; }     // empty unless --tls-port was given
    QString certificate() const { return cert; }
    QString dlPort() const { return dl; }

    // Every request logged so far, in arrival order (reads what the pipe holds).
    QList<Request> requests();
    // Every output line so far, the first (listening) line included.
    QStringList lines();
    // Waits up to `ms` for at least `n` requests.
    bool waitForRequests(int n, int ms);

    // Path of the simulator executable in the build tree.
    static QString program();

private:
    void drain();

    QProcess process;
    QStringList extra;
    QByteArray pending;
    QStringList output;
    QString failure;
    QString api;
    QString cdn;
    QString tls;
    QString cert;
    QString dl;
};
