#include "coursebench.h"
#include "winbench.h"

#include "base/configs.h"
#include "base/globals.h"
#include "base/hosts.h"
#include "app/win.h"
#include "library/scourse.h"
#include "library/wside.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTimer>
#include <QVariant>
#include <unistd.h>

// Items per segment of the generated course.
static constexpr int kSegmentSize = 10;
// The course's key.
static const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
static const QByteArray kCid = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabac");
// Answer of the loopback service: the stored document is current.
static const QByteArray kAnswer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Content-Length: 2\r\nConnection: close\r\n\r\n{}";

static double RssMb()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0) : 0;
}

// One item of every kind in turn, with a description, a length and pictures.
static QJsonObject Item(int n)
{
    static const char *const kinds[] = {"vid", "aud", "txt", "dls", "exm"};
    const QString kind = kinds[n % 5];
    QJsonObject entry{{"type", kind}, {"_id", QString("%1").arg(n, 24, 16, QChar('0'))},
                      {"name", QString("Item %1 of the benchmark course").arg(n)}, {"stat", 1},
                      {"desc", n % 3 ? QString() : QString("A <b>description</b> of item %1.").arg(n)},
                      {"time", kind == "vid" || kind == "aud" ? 125000 + n : 5}};
    if (kind == "vid" || kind == "aud") {
        entry.insert("cdn", QJsonArray{1, 1});
        entry.insert("size", QJsonArray{5000000, 2000000});
    } else if (kind == "exm") {
        entry.insert("exam", QJsonObject{{"time", 10}, {"preq", n % 10 == 4 ? 1 : 0}, {"mark", 60}});
        entry.insert("items", QJsonArray{QJsonObject{{"desc", "Q"}, {"opts", QJsonArray{"a", "b"}}}});
    } else {
        entry.insert("text", QString("<p>Page %1 <img src='/img/p.png'></p>").arg(n));
    }
    return entry;
}

CourseBench::CourseBench(int items) : items(items) {}

CourseBench::~CourseBench()
{
    win.reset();
    delete CONFS;
    CONFS = nullptr;
}

bool CourseBench::Store()
{
    QJsonArray data;
    for (int n = 0; n < items; ++n) {
        if (n % kSegmentSize == 0)
            data.append(QJsonObject{{"type", "seg"}, {"name", QString("Segment %1").arg(n / kSegmentSize + 1)},
                                    {"stat", 1}});
        data.append(Item(n));
    }
    QSqlQuery query;
    query.prepare("INSERT INTO courses (lid, cid, info, data, path, sync, last) VALUES (?, ?, ?, ?, ?, 5, 0)");
    query.addBindValue(kLid);
    query.addBindValue(kCid);
    query.addBindValue(QString("{\"name\":\"Benchmark course\"}"));
    query.addBindValue(QJsonDocument(data).toJson(QJsonDocument::Compact));
    query.addBindValue(QDir::temp().filePath("kaverlon-coursebench"));
    return query.exec();
}

bool CourseBench::Run()
{
    if (!PrepareBenchWindow())
        return false;
    if (!Store() || !service.listen(QHostAddress::LocalHost))
        return false;
    connect(&service, &QTcpServer::newConnection, this, &CourseBench::Answer);
    Hosts::apiOrigin = QString("http://127.0.0.1:%1").arg(service.serverPort());
    BuildApi();
    win = std::make_unique<Win>();
    win->resize(1100, 700);
    QApplication::processEvents();
    auto *ticker = new QTimer(this);
    ticker->setInterval(1);
    connect(ticker, &QTimer::timeout, this, &CourseBench::Tick);
    ticker->start();
    QTimer::singleShot(200, this, [this] {
        rssBefore = RssMb();
        clock.start();
        win->Course(kLid, kCid);
        Poll();
    });
    return true;
}

void CourseBench::Answer()
{
    while (QTcpSocket *socket = service.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write(kAnswer);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void CourseBench::Tick()
{
    if (!clock.isValid())
        return;
    const qint64 now = clock.elapsed();
    longestGap = qMax(longestGap, now - lastTick);
    lastTick = now;
}

void CourseBench::Poll()
{
    if (!win->side->course->isVisible()) {
        QTimer::singleShot(0, this, &CourseBench::Poll);
        return;
    }
    win->repaint();
    openMs = clock.nsecsElapsed() / 1e6;
    Tick();
    rssAfter = RssMb();
    emit Finished();
}

QString CourseBench::Figures() const
{
    return QString("course_items=%1 course_open_ms=%2 course_freeze_ms=%3 course_rss_mb=%4")
        .arg(items)
        .arg(openMs, 0, 'f', 1)
        .arg(longestGap)
        .arg(rssAfter - rssBefore, 0, 'f', 1);
}
