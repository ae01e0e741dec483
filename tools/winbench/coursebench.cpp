/*
 * Measures how fast the real window opens large generated courses, driven by timers so that the
 * event loop keeps turning. Run stores two courses, starts a loopback service and schedules Open;
 * Open starts the clock and Poll waits for the view, records the time, leaves the course and
 * schedules the next Open. Meanwhile a ticker tracks the longest pause of the event loop. After
 * the last round Afterwards times the other panes and Finished is emitted, at which point Figures
 * has its numbers. The run counter decides which course is opened and where its time goes.
 */
#include "coursebench.h"
#include "listbench.h"
#include "reviewbench.h"
#include "sliderbench.h"
#include "winbench.h"

#include "base/configs.h"
#include "base/globals.h"
#include "base/hosts.h"
#include "base/watched.h"
#include "app/win.h"
#include "library/scourse.h"
#include "library/wside.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <unistd.h>

// Items per segment of the generated course.
static constexpr int kSegmentSize = 10;
// The course's key.
static const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
static const QByteArray kCid = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabac");
// The same course again under another key and other item ids, with every item marked.
static const QByteArray kMarkedCid = QByteArray::fromHex("b1b2b3b4b5b6b7b8b9babbbc");
// Added to the item numbers of the marked course, which keeps the two sets of ids apart as long as
// a course has fewer than 1048576 items.
static constexpr int kMarkedIds = 0x100000;
// Openings of each course; the fastest of each is printed.
static constexpr int kRounds = 5;
// A search that matches every tenth item: the names end in their number.
static const QString kTenthQuery = QStringLiteral("7 of the");
// The courses list and the download list are timed with this many rows.
static constexpr int kListCourses = 500;
static constexpr int kListDownloads = 1000;
// The Storage pane over this many courses of this many media items in all.
static constexpr int kStorageCourses = 50;
static constexpr int kStorageItems = 5000;
// Review cards due in the Review pane's figure.
static constexpr int kReviewCards = 10000;

// Gives the 12 bytes whose hex form Item writes as "_id". The two must stay in step, or the stored
// marks would belong to no item.
static QByteArray ItemId(int n) { return QByteArray::fromHex(QString("%1").arg(n, 24, 16, QChar('0')).toLatin1()); }
// Answer of the loopback service: the stored document is current.
static const QByteArray kAnswer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Content-Length: 2\r\nConnection: close\r\n\r\n{}";

static double RssMb()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field of statm is the resident size in pages: 25600 pages of 4096 bytes give 100
    // MB.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0) : 0;
}

// One item of every kind in turn, with a description, a length and pictures.
static QJsonObject Item(int n, int idBase)
{
    static const char *const kinds[] = {"vid", "aud", "txt", "dls", "exm"};
    const QString kind = kinds[n % 5];
    QJsonObject entry{{"type", kind}, {"_id", QString("%1").arg(n + idBase, 24, 16, QChar('0'))},
                      {"name", QString("Item %1 of the benchmark course").arg(n)}, {"stat", 1},
                      {"desc", n % 3 ? QString() : QString("A <b>description</b> of item %1.").arg(n)},
                      {"time", kind == "vid" || kind == "aud" ? 125000 + n : 5}};
    if (kind == "vid" || kind == "aud") {
        entry.insert("cdn", QJsonArray{1, 1});
        entry.insert("size", QJsonArray{5000000, 2000000});
    } else if (kind == "exm") {
        // Exams fall on n = 4, 9, 14 and so on, so the test on n % 10 sets "preq" on every other
        // one.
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
    // The window is destroyed by hand because members outlive the destructor's body: it would
    // otherwise still exist when CONFS is deleted.
    win.reset();
    delete CONFS;
    CONFS = nullptr;
}

bool CourseBench::Store(const QByteArray &cid, int idBase)
{
    QJsonArray data;
    for (int n = 0; n < items; ++n) {
        // Segment rows come on top of the item count: 25 items give segments before items 0, 10
        // and 20, hence 28 rows.
        if (n % kSegmentSize == 0)
            data.append(QJsonObject{{"type", "seg"}, {"name", QString("Segment %1").arg(n / kSegmentSize + 1)},
                                    {"stat", 1}});
        data.append(Item(n, idBase));
    }
    QSqlQuery query;
    query.prepare("INSERT INTO courses (lid, cid, info, data, path, sync, last) VALUES (?, ?, ?, ?, ?, 5, 0)");
    query.addBindValue(kLid);
    query.addBindValue(cid);
    query.addBindValue(QString("{\"name\":\"Benchmark course\"}"));
    query.addBindValue(QJsonDocument(data).toJson(QJsonDocument::Compact));
    query.addBindValue(QDir::temp().filePath("kaverlon-coursebench"));
    return query.exec();
}

bool CourseBench::Run()
{
    if (!PrepareBenchWindow())
        return false;
    if (!Store(kCid, 0) || !Store(kMarkedCid, kMarkedIds) || !service.listen(QHostAddress::LocalHost))
        return false;
    connect(&service, &QTcpServer::newConnection, this, &CourseBench::Answer);
    // listen picked a free port, so the origin is known only now; it is set before BuildApi and
    // the window.
    Hosts::apiOrigin = QString("http://127.0.0.1:%1").arg(service.serverPort());
    BuildApi();
    win = std::make_unique<Win>();
    win->resize(1100, 700);
    QApplication::processEvents();
    auto *ticker = new QTimer(this);
    // A timer fires only when the event loop turns, so a late tick shows how long the loop was
    // held up.
    ticker->setInterval(1);
    connect(ticker, &QTimer::timeout, this, &CourseBench::Tick);
    ticker->start();
    StoreMarks();
    // Taken once the window and the marks exist, so that the difference reported later leaves them
    // out.
    rssBefore = RssMb();
    QTimer::singleShot(200, this, &CourseBench::Open);
    return true;
}

void CourseBench::Open()
{
    clock.start();
    // Tick times count from the clock's restart; a value left from the previous opening would
    // distort the first gap.
    lastTick = 0;
    // The first opening warms up; then the two courses take turns.
    win->Course(kLid, run % 2 == 0 ? kCid : kMarkedCid);
    Poll();
}

void CourseBench::StoreMarks()
{
    // Groups what is written on the default connection into one commit.
    QSqlDatabase::database().transaction();
    for (int n = 0; n < items; ++n) {
        const QByteArray id = ItemId(n + kMarkedIds);
        // Follows the order of kinds in Item: remainders 2 and 3 are "txt" and "dls", which get an
        // opened record, while the others get a watched one.
        if (n % 5 == 2 || n % 5 == 3)
            Watched::Open(id);
        else
            Watched::Add(id, {0, 60 + n % 100});
    }
    QSqlDatabase::database().commit();
}

void CourseBench::Answer()
{
    // One signal may stand for several waiting connections, so the queue is emptied each time.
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
    // The clock is invalid between openings, which keeps leaving a course and the pause after it
    // out of the longest gap.
    if (!clock.isValid())
        return;
    const qint64 now = clock.elapsed();
    longestGap = qMax(longestGap, now - lastTick);
    lastTick = now;
}

void CourseBench::Poll()
{
    // Asks again through a zero timer instead of a loop, so events that bring the view up can be
    // handled in between.
    if (!win->side->course->isVisible()) {
        QTimer::singleShot(0, this, &CourseBench::Poll);
        return;
    }
    // repaint paints before it returns, so the time read next includes the painting.
    win->repaint();
    const double ms = clock.nsecsElapsed() / 1e6;
    // Closes the last stretch by hand, since the ticker could not fire during the repaint.
    Tick();
    // The warm-up opening supplies the memory figure and its time is discarded, though its pauses
    // still count towards the longest gap.
    if (run == 0) {
        rssAfter = RssMb();
    } else {
        double &fastest = run % 2 == 0 ? openMs : openMarksMs;
        // Zero means no time yet, so the first one is taken as it is and later ones only if
        // smaller.
        fastest = fastest > 0 ? std::min(fastest, ms) : ms;
    }
    // That is 11 openings: run 0 warms up, odd runs 1 to 9 open the marked course and even runs 2
    // to 10 the plain one.
    if (++run == 1 + 2 * kRounds) {
        // The openings are over: what follows is timed on its own.
        clock.invalidate();
        Afterwards();
        emit Finished();
        return;
    }
    // Back to the courses list, as the learner leaves a course; the view is hidden again. The
    // freeze is that of the opening: leaving is not part of it.
    clock.invalidate();
    win->side->Leave();
    QTimer::singleShot(200, this, &CourseBench::Open);
}

double CourseBench::Timed(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    win->repaint();
    return timer.nsecsElapsed() / 1e6;
}

// The order matters: the last opening was not left, so searching and expanding still have a course
// on screen.
void CourseBench::Afterwards()
{
    SCourse *view = win->side->course;
    searchMs = Timed([view] { view->Search(kTenthQuery); });
    // Clears the search, untimed, so that expanding works on the unfiltered course.
    Timed([view] { view->Search(QString()); });
    expandAllMs = Timed([view] { view->Expand(true); });
    win->side->Leave();
    largeListMs = Timed([this] { win->side->Home(); });
    // Home is timed once with the table as it stands and once after emptying it, so the first
    // timing has to precede this line.
    QSqlQuery("DELETE FROM course_list").exec();
    largeListFirstMs = Timed([this] { win->side->Home(); });
    coursesListMs = CoursesListMs(*win, kListCourses);
    downloadsListMs = DownloadsListMs(kListDownloads);
    storagePaneMs = StoragePaneMs(*win, kStorageCourses, kStorageItems);
    reviewPaneMs = ReviewPaneMs(*win, kReviewCards);
    studyPaneMs = StudyPaneMs(*win);
}

QString CourseBench::Figures() const
{
    // Each piece numbers its places from %1 again. The slider figure is obtained during this call,
    // not in Afterwards.
    return QString("course_items=%1 course_open_ms=%2 course_open_marks_ms=%3 course_freeze_ms=%4 "
                   "course_rss_mb=%5 course_search_ms=%6 course_expand_all_ms=%7 courses_list_ms=%8 "
                   "downloads_list_ms=%9 ")
               .arg(items)
               .arg(openMs, 0, 'f', 1)
               .arg(openMarksMs, 0, 'f', 1)
               .arg(longestGap)
               .arg(rssAfter - rssBefore, 0, 'f', 1)
               .arg(searchMs, 0, 'f', 1)
               .arg(expandAllMs, 0, 'f', 1)
               .arg(coursesListMs, 0, 'f', 1)
               .arg(downloadsListMs, 0, 'f', 1) +
           QString("review_pane_%1_cards_ms=%2 study_pane_ms=%3 ").arg(kReviewCards).arg(reviewPaneMs, 0, 'f', 1).arg(studyPaneMs, 0, 'f', 1) +
           QString("storage_pane_%1_courses_%2_items_ms=%3 ").arg(kStorageCourses).arg(kStorageItems).arg(storagePaneMs, 0, 'f', 1) +
           QString("courses_list_large_ms=%1 courses_list_large_first_ms=%2 ")
               .arg(largeListMs, 0, 'f', 1)
               .arg(largeListFirstMs, 0, 'f', 1) +
           QString("slider_draw_us=%1").arg(SliderDrawMicros(), 0, 'f', 1);
}
