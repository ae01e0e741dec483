/*
 * Drives the service executable as a child process and reads what it stored through a database
 * connection of the test's own. start() passes the port and the data folder, then takes the origin
 * and the real port from the child's first output line. The port begins as 0 and is kept once
 * known, so a start after kill() asks for the same one. The destructor ends a child that still
 * runs.
 */
#include "serviceprocess.h"

#include "databaseaddress.h"
#include "recordstore.h"
#include "testpaths.h"

#include <QFile>
#include <QSqlQuery>
#include <QVariant>

#include <csignal>

namespace {
constexpr int kStartTimeoutMs = 30000;
}

ServiceProcess::ServiceProcess(const QStringList &args) : extra(args)
{
}

ServiceProcess::~ServiceProcess()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(kStartTimeoutMs))
        kill();
}

QString ServiceProcess::program()
{
    return QStringLiteral(KAVERLON_BUILD_DIR) + "/tools/service/kaverlon-service";
}

bool ServiceProcess::start()
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program(), QStringList{"--port", QString::number(port), "--data", data.path()} + extra);
    if (!process.waitForReadyRead(kStartTimeoutMs)) {
        failure = "kaverlon-service did not start: " + process.errorString();
        return false;
    }
    const QString first = QString::fromUtf8(process.readLine()).trimmed();
    if (!first.startsWith("listening ")) {
        failure = "kaverlon-service said: " + first;
        return false;
    }
    // For a first line "listening api=ORIGIN:4100", the second word without its key is
    // "ORIGIN:4100", and the text after its last colon gives port 4100.
    api = first.section(' ', 1, 1).section('=', 1);
    port = api.section(':', -1).toInt();
    return true;
}

void ServiceProcess::kill()
{
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    // Waiting here lets QProcess notice the end, so that start() can use the same object again.
    process.waitForFinished(kStartTimeoutMs);
}

QList<QByteArray> ServiceProcess::records(int kind) const
{
    DatabaseAddress address = DatabaseAddress::sqlite(data.filePath("records.db"));
    const int at = extra.indexOf("--database");
    QString why;
    if (at >= 0 && !DatabaseAddress::postgres(extra.value(at + 1), address, why))
        return {};
    RecordStore store(address);
    QSqlQuery query(store.database(why));
    // The kind is bound twice: when it is 0 the second test holds for any row, so the filter falls
    // away.
    query.prepare("SELECT body FROM records WHERE kind = ? OR ? = 0 ORDER BY received, digest");
    query.addBindValue(kind);
    query.addBindValue(kind);
    QList<QByteArray> out;
    if (query.exec())
        while (query.next())
            out << query.value(0).toByteArray();
    return out;
}

bool ServiceProcess::writeCourse(const QString &folder, const QByteArray &lid, const QByteArray &cid,
                                 const QByteArray &dataJson)
{
    QFile file(folder + "/course.json");
    const QByteArray text = "{\"lid\": \"" + lid + "\", \"cid\": \"" + cid
        + "\", \"sync\": 1, \"info\": {\"name\": \"Course\"}, \"data\": " + dataJson + "}";
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}
