/*
 * Fills the library tables with made-up courses and downloads, then times how long a view over
 * them takes to be shown and painted. Each measurement stores its rows before the clock starts, so
 * writing them is not counted. The rows go in through the default database connection, which must
 * already be open with its tables created.
 */
#include "listbench.h"

#include "app/win.h"
#include "downloads/sdownloads.h"
#include "library/wside.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

// Items in each stored course's document; their progress is worked out for the list.
static constexpr int kCourseItems = 40;
// Size of the side panel in which the download list is drawn.
static constexpr int kPanelWidth = 380;
static constexpr int kPanelHeight = 700;

// The kind fills the first byte and n the other eleven, 24 hex digits in all, so equal numbers of
// different kinds stay distinct: Key(5, 3) starts with 03 and ends with 05.
static QByteArray Key(int n, int kind) { return QByteArray::fromHex(QString("%1%2").arg(kind, 2, 16, QChar('0')).arg(n, 22, 16, QChar('0')).toLatin1()); }

// Items are numbered in strides of kCourseItems: item 3 of course 2 gets 2 * 40 + 3 = 83.
static QByteArray Document(int course, int items = kCourseItems)
{
    QJsonArray data{QJsonObject{{"type", "seg"}, {"name", "Segment"}, {"stat", 1}}};
    for (int n = 0; n < items; ++n)
        data.append(QJsonObject{{"type", "vid"}, {"_id", QString::fromLatin1(Key(course * kCourseItems + n, 3).toHex())},
                                {"name", QString("Lesson %1").arg(n)}, {"stat", 1}, {"time", 300000},
                                {"cdn", QJsonArray{1}}, {"size", QJsonArray{1000000, 0}}});
    return QJsonDocument(data).toJson(QJsonDocument::Compact);
}

static void StoreCourses(int courses, int items = kCourseItems)
{
    // One transaction gives a single commit for the whole batch instead of one per row.
    QSqlDatabase::database().transaction();
    QSqlQuery query;
    query.prepare("INSERT INTO courses (lid, cid, info, data, path, sync, last) VALUES (?, ?, ?, ?, ?, 1, ?)");
    for (int n = 0; n < courses; ++n) {
        query.addBindValue(Key(n, 1));
        query.addBindValue(Key(n, 2));
        query.addBindValue(QString::fromUtf8(QJsonDocument(QJsonObject{
            {"name", QString("Library course %1").arg(n)},
            {"desc", QString("What course %1 teaches, with <b>a word</b> in bold.").arg(n)}}).toJson(QJsonDocument::Compact)));
        query.addBindValue(Document(n, items));
        query.addBindValue(QString("/tmp/kaverlon-listbench/%1").arg(n));
        query.addBindValue(n);
        query.exec();
    }
    QSqlDatabase::database().commit();
}

double CoursesListMs(Win &win, int courses)
{
    StoreCourses(courses);
    QElapsedTimer clock;
    clock.start();
    win.side->Home();
    // Paints before returning, so the painting is timed; update() would only queue it.
    win.repaint();
    return clock.nsecsElapsed() / 1e6;
}

static void QueueFiles(int files)
{
    QSqlDatabase::database().transaction();
    QSqlQuery query;
    query.prepare("INSERT INTO downloads (lid, cid, mid, low, size, name) VALUES (?, ?, ?, 0, 1000000, ?)");
    for (int n = 0; n < files; ++n) {
        // Every file shares the ids of the first course StoreCourses writes; only the third key
        // varies.
        query.addBindValue(Key(0, 1));
        query.addBindValue(Key(0, 2));
        query.addBindValue(Key(n, 4));
        query.addBindValue(QString("Queued lesson %1 of the library course").arg(n));
        query.exec();
    }
    QSqlDatabase::database().commit();
}

double StoragePaneMs(Win &win, int courses, int items)
{
    QSqlQuery("DELETE FROM courses").exec();
    QSqlQuery("DELETE FROM course_list").exec();
    // The number of courses must not be zero. The division drops the remainder: 1000 items over
    // 300 courses store 3 each, 900 in all.
    StoreCourses(courses, items / courses);
    QElapsedTimer clock;
    clock.start();
    win.side->ShowStorage();
    win.repaint();
    const double ms = clock.nsecsElapsed() / 1e6;
    win.side->Home();
    return ms;
}

double DownloadsListMs(int files)
{
    QueueFiles(files);
    QElapsedTimer clock;
    // Started before the list is constructed, so building it is counted.
    clock.start();
    SDownloads list;
    list.resize(kPanelWidth, kPanelHeight);
    list.show();
    list.repaint();
    const double ms = clock.nsecsElapsed() / 1e6;
    QApplication::processEvents();
    return ms;
}
