#pragma once

#include <QString>
#include <QTemporaryDir>

// A throwaway PostgreSQL server from Debian's postgresql package: its own data folder in a
// temporary folder, on a free loopback port, trusting local connections, stopped and removed
// when the object goes. Run as root, the server runs as the user "nobody" (PostgreSQL refuses
// to run as root).
class PostgresServer
{
public:
    PostgresServer() = default;
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    // False, with the reason, when the server cannot be made or started here.
    bool start(QString &why);
    // Stops the server at once, as a crash would, and starts it again on the same port.
    bool restart(QString &why);
    // postgresql://kaverlon@127.0.0.1:PORT/postgres
    QString address() const;

private:
    bool run(const QString &tool, const QStringList &arguments, QString &why) const;
    QString options() const;

    QTemporaryDir folder{QStringLiteral("/tmp/kaverlon-pg-XXXXXX")};
    int port = 0;
    bool running = false;
};
