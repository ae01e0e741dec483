#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Runs kaverlon-service as a child process on a free port, for one test, over the course
// folders given and a data folder of its own (or a PostgreSQL address), and reads the records
// it stored straight from its database.
class ServiceProcess
{
public:
    // `args` are extra options (--course DIR ..., --database ADDRESS, --version TEXT ...).
    explicit ServiceProcess(const QStringList &args);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess &) = delete;
    ServiceProcess &operator=(const ServiceProcess &) = delete;

    // Starts the process (again, on the same port and data, after a kill) and waits for its
    // first line. False (with a message) on failure.
    bool start();
    // SIGKILL, and waits for the process to end.
    void kill();
    QString error() const { return failure; }
    QString apiOrigin() const { return api; }
    QString dataFolder() const { return data.path(); }
    // Points Hosts::apiOrigin, and the player's API, at this service (kaverlon_testkit_service_app).
    void pointHosts() const;
    // The service started over one course folder, with the player pointed at it
    // (kaverlon_testkit_service_app).
    static std::unique_ptr<ServiceProcess> forPlayer(const QString &courseFolder);

    // The envelopes stored, of one kind (0: every kind), in the order they were received.
    QList<QByteArray> records(int kind = 0) const;
    // Writes DIR/course.json of a course with these ids (hex) and entries, as kaverlon-course
    // does, so that the service serves it.
    static bool writeCourse(const QString &folder, const QByteArray &lid, const QByteArray &cid,
                            const QByteArray &dataJson = "[]");
    static QString program();

private:
    QProcess process;
    QTemporaryDir data;
    QStringList extra;
    QString failure;
    QString api;
    int port = 0;
};
