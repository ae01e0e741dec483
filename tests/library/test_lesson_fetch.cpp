// The next lessons fetched by themselves, through a real database, course folder and download
// list: what the library tells the planner, and what a night window's opening queues and removes.
#include "listhome.h"

#include "base/courseplay.h"
#include "base/notes.h"
#include "base/resources.h"
#include "base/wallclock.h"
#include "base/watched.h"
#include "downloads/nightsettings.h"
#include "downloads/sdownloads.h"
#include "downloads/wdownload.h"
#include "engine/mediaitem.h"
#include "library/lessonfetch.h"
#include "review/studylog.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabac");
constexpr qint64 kMiB = qint64(1) << 20;
constexpr qint64 kGiB = qint64(1) << 30;
const QDateTime kNight(QDate(2026, 6, 10), QTime(23, 0));

QString Id(int n) { return QStringLiteral("00112233445566778899aa%1").arg(n, 2, 16, QLatin1Char('0')); }
QByteArray Mid(int n) { return QByteArray::fromHex(Id(n).toLatin1()); }

QJsonObject Media(int n)
{
    return {{"type", "vid"}, {"_id", Id(n)}, {"name", QStringLiteral("Lesson %1").arg(n)}, {"stat", 1},
            {"cdn", QJsonArray{1}}, {"time", 600000}, {"size", QJsonArray{double(100 * kMiB), 0}}};
}

// Lessons 1 to 5, a prerequisite exam, lesson 7.
QJsonArray Document()
{
    const QJsonObject exam{{"type", "exm"}, {"_id", Id(6)}, {"name", "Exam"}, {"stat", 1},
                           {"exam", QJsonObject{{"preq", 1}, {"items", QJsonArray{}}}}};
    return {QJsonObject{{"type", "seg"}, {"_id", Id(20)}, {"name", "Part"}, {"stat", 1}},
            Media(1), Media(2), Media(3), Media(4), Media(5), exam, Media(7)};
}

// A media file of `bytes` that takes no room: a file with a hole.
void Place(const QDir &folder, int n, qint64 bytes)
{
    QFile file(folder.filePath(MediaItem::FileName(Mid(n), false)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(bytes));
}

bool OnDisk(const QDir &folder, int n) { return QFile::exists(folder.filePath(MediaItem::FileName(Mid(n), false))); }

QStringList Queued(const SDownloads &list)
{
    QStringList names;
    for (const SDownloads::Queued &queued : list.Pending())
        names << queued.file.name;
    return names;
}
}

class TestLessonFetch : public QObject
{
    Q_OBJECT

    ListHome place;

private slots:
    void initTestCase() { InitResources(); }

    // Lessons 1 and 2 were done forty days ago (1 GiB and 1 MiB on disk, lesson 2 with a note),
    // lesson 3 is half watched today and was played last, 4 and 5 are new, 7 waits behind the exam.
    void init()
    {
        QVERIFY(place.Open(kLid, kCid));
        QVERIFY(StudyLog::CreateTable());
        QSqlQuery document;
        document.prepare("UPDATE courses SET data = ? WHERE lid = ? AND cid = ?");
        document.addBindValue(QJsonDocument(Document()).toJson(QJsonDocument::Compact));
        document.addBindValue(kLid);
        document.addBindValue(kCid);
        QVERIFY(document.exec());
        const QDate today = kNight.date();
        for (int n : {1, 2}) {
            Watched::Add(Mid(n), {0, 600});
            QVERIFY(StudyLog::Add({today.addDays(-40), kLid, kCid, Mid(n), 600, 600, 0}));
        }
        Watched::Add(Mid(3), {0, 300});
        QVERIFY(StudyLog::Add({today, kLid, kCid, Mid(3), 300, 300, 0}));
        CoursePlay::SetLastItem(kLid, kCid, Mid(3));
        Note note;
        note.item = Mid(2);
        note.text = "keep this one";
        QVERIFY(Notes::Add(kLid, kCid, note) > 0);
        Place(place.Folder(), 1, kGiB);
        Place(place.Folder(), 2, kMiB);
        Place(place.Folder(), 3, 50 * kMiB);
        WallClock::Set(kNight);
    }

    void cleanup()
    {
        WallClock::Reset();
        place.Close();
    }

    void libraryAsThePlannerSeesIt()
    {
        SDownloads list;
        list.Queue(kLid, kCid, Mid(5), 0, 100 * kMiB, "Lesson 5");
        LessonFetch fetch(&list);
        QStringList paths;
        const LessonPlanner::Input input = fetch.Gather(&paths);
        QCOMPARE(paths, QStringList{place.Folder().path()});
        QCOMPARE(input.courses.size(), 1);
        const LessonPlanner::Course &course = input.courses.first();
        QCOMPARE(course.played, kNight.date());
        QCOMPARE(course.lastItem, Mid(3));
        QCOMPARE(course.lessons.size(), 6);
        QStringList seen;
        for (const LessonPlanner::Lesson &lesson : course.lessons)
            seen << QStringLiteral("%1%2%3%4%5 %6")
                        .arg(lesson.name.back())
                        .arg(lesson.done ? "d" : "")
                        .arg(lesson.locked ? "l" : "")
                        .arg(lesson.notes ? "n" : "")
                        .arg(lesson.queued ? "q" : "")
                        .arg(lesson.onDisk / kMiB);
        QCOMPARE(seen, (QStringList{"1d 1024", "2dn 1", "3 50", "4 0", "5q 0", "7l 0"}));
        QCOMPARE(course.lessons.at(0).played, kNight.date().addDays(-40));
        QCOMPARE(input.queuedBytes, 100 * kMiB);
        QCOMPARE(input.budget, 10 * kGiB);
        QCOMPARE(input.count, 3);
        QCOMPARE(input.disks.size(), 1);
        QVERIFY(input.disks.first().usable);
    }

    // Off by default: a window opens and nothing is queued. Turned on inside the window, the
    // next lessons are queued at once; the lesson done long ago makes room within a budget of
    // 1 GiB, the one with a note stays; the same window does not plan again by itself, but a
    // lesson more asked for is queued at once.
    void windowOpeningQueuesTheNextLessons()
    {
        SDownloads list;
        list.Pause(true, QByteArray());
        LessonFetch fetch(&list);
        list.Set(22, 6);
        QVERIFY(list.inWindow);
        QCoreApplication::processEvents();
        QCOMPARE(Queued(list), QStringList());

        list.settings->SetBudgetGb(1);
        list.settings->SetFreeRoom(true);
        list.settings->SetAhead(true);
        QCOMPARE(Queued(list), (QStringList{"Lesson 3", "Lesson 4", "Lesson 5"}));
        QVERIFY(!OnDisk(place.Folder(), 1));
        QVERIFY(OnDisk(place.Folder(), 2));
        QVERIFY(OnDisk(place.Folder(), 3));

        list.Delete(list.Rows().constLast());
        list.Schedule();
        QCoreApplication::processEvents();
        QCOMPARE(Queued(list).size(), 2);
        list.settings->SetBudgetGb(2);
        QCOMPARE(Queued(list), (QStringList{"Lesson 3", "Lesson 4", "Lesson 5"}));
        list.settings->SetAheadCount(1);
        QCOMPARE(Queued(list).size(), 3);
    }

    // Without freeing room the budget holds: 1 GiB is taken, nothing more is queued; a budget
    // that leaves room for one lesson's rest queues only that one.
    void budgetHolds()
    {
        SDownloads list;
        list.Pause(true, QByteArray());
        LessonFetch fetch(&list);
        list.settings->SetBudgetGb(1);
        list.settings->SetAhead(true);
        list.Set(22, 6);
        QTRY_VERIFY(fetch.last.planned > 0);
        QCOMPARE(Queued(list), QStringList());
        QVERIFY(OnDisk(place.Folder(), 1));
        QVERIFY(fetch.last.planned <= qMax(fetch.last.used, kGiB));

        QVERIFY(QFile::resize(place.Folder().filePath(MediaItem::FileName(Mid(1), false)), kGiB - 102 * kMiB));
        WallClock::Set(kNight.addDays(1));
        list.Schedule();
        QTRY_COMPARE(Queued(list), QStringList{"Lesson 3"});
    }
};

QTEST_MAIN(TestLessonFetch)
#include "test_lesson_fetch.moc"
