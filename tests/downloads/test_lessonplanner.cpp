// The next lessons fetched by themselves: which lessons a night fetches and which done lessons'
// files it removes, as a table of small libraries, and thirty nights of a library of twenty courses
// that never take more than the budget.
#include "downloads/filesize.h"
#include "downloads/lessonplanner.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
constexpr qint64 kMB = 1000 * 1000;
constexpr qint64 kLesson = 100 * kMB;
constexpr qint64 kTB = 1000 * 1000 * kMB;
const QDate kToday(2026, 6, 10);

// A course as one line: days since it was last played (x: never), a slash, then a character per
// lesson, each of 100 MB:
//   .  not started, not on disk        w  not started, wholly on disk     q  in the download list
//   p  watched in part, half on disk   L  not started, of 1,000 MB        ?  size 0 in the document
//   !  a petabyte in the document      d  done a month ago, on disk       r  done two days ago, on disk
//   n  like d, with notes              D  like d, done before the study log began (no day)
//   P  like d, playing now             f  like d, played in three days (the clock was set back)
//   |  an exam not passed: the lessons after it are locked (not a lesson itself)
//   >  the lesson after it is the one played last
// A line that begins with @ puts the course on the second disk, which has room to spare.
LessonPlanner::Course Course(int index, const QString &line, QByteArray *playing)
{
    LessonPlanner::Course course;
    QString days = line.section('/', 0, 0);
    course.disk = days.startsWith('@') ? 1 : 0;
    days.remove('@');
    course.played = days == "x" ? QDate() : kToday.addDays(-days.toInt());
    course.lid = QByteArray(1, char('A' + index));
    course.cid = course.lid;
    bool locked = false;
    bool last = false;
    for (const QChar c : line.section('/', 1)) {
        if (c == '|' || c == '>') {
            locked = locked || c == '|';
            last = c == '>';
            continue;
        }
        LessonPlanner::Lesson lesson;
        lesson.mid = course.lid + QByteArray::number(course.lessons.size());
        lesson.size = c == '?' ? 0 : c == '!' ? qint64(1e15) : c == 'L' ? 10 * kLesson : kLesson;
        lesson.locked = locked;
        lesson.onDisk = QString("wdrnDPf").contains(c) ? kLesson : c == 'p' ? kLesson / 2 : 0;
        lesson.done = QString("drnDPf").contains(c);
        lesson.notes = c == 'n';
        lesson.queued = c == 'q';
        if (QString("dnP").contains(c))
            lesson.played = kToday.addDays(-30);
        else if (c == 'r' || c == 'p')
            lesson.played = kToday.addDays(-2);
        else if (c == 'f')
            lesson.played = kToday.addDays(3);
        if (c == 'P')
            *playing = lesson.mid;
        if (last)
            course.lastItem = lesson.mid;
        last = false;
        course.lessons.append(lesson);
    }
    return course;
}

QString Names(const LessonPlanner::Input &input, const QList<LessonPlanner::Pick> &picks)
{
    QStringList names;
    for (const LessonPlanner::Pick &pick : picks)
        names << QString::fromLatin1(input.courses.at(pick.course).lessons.at(pick.lesson).mid);
    return names.join(' ');
}

// Thirty nights of a library of twenty courses on two disks, the second nearly full: a learner
// who studies offline plays, each day, the next lessons on disk of a few of the courses, passes
// the exams they reach in time, stops halfway through some lessons and takes notes on others;
// files fail to finish now and then and stay in the list; the clock is set back and forward, and
// a course leaves the library. The simulation's day is its clock.
class Library
{
public:
    struct Lesson {
        qint64 size = 0;
        qint64 onDisk = 0;
        bool done = false;
        bool notes = false;
        bool queued = false;
        QDate played;
        int exam = -1; // the exam before it that locks it until passed
    };
    struct Course {
        QVector<Lesson> lessons;
        QVector<bool> passed;
        int disk = 0;
        int last = -1;
        QDate played;
        bool gone = false;
    };

    explicit Library(quint32 seed) : random(seed)
    {
        for (int c = 0; c < 20; ++c) {
            Course course;
            course.disk = c % 3 == 0 ? 1 : 0;
            const int count = random.bounded(6, 30);
            for (int l = 0; l < count; ++l) {
                Lesson lesson;
                lesson.size = random.bounded(100, 600) * kMB;
                // Sizes a document gets wrong: none, below zero, a petabyte.
                if (random.bounded(15) == 0)
                    lesson.size = QVector<qint64>{0, -1, qint64(1e15)}.at(random.bounded(3));
                if (l > 0 && l % 7 == 0)
                    course.passed.append(false);
                lesson.exam = course.passed.size() - 1;
                course.lessons.append(lesson);
            }
            courses.append(course);
        }
    }

    LessonPlanner::Input Input(qint64 budget, bool tidy, int count) const
    {
        LessonPlanner::Input input;
        input.today = today;
        input.budget = budget;
        input.tidy = tidy;
        input.count = count;
        for (int d = 0; d < 2; ++d)
            input.disks.append(Room(d));
        for (int c = 0; c < courses.size(); ++c) {
            const Course &course = courses.at(c);
            if (course.gone)
                continue;
            LessonPlanner::Course planned;
            planned.lid = QByteArray::number(c);
            planned.disk = course.disk;
            planned.played = course.played;
            for (int l = 0; l < course.lessons.size(); ++l) {
                const Lesson &lesson = course.lessons.at(l);
                LessonPlanner::Lesson item;
                item.mid = Mid(c, l);
                item.size = lesson.size;
                item.onDisk = lesson.onDisk;
                item.done = lesson.done;
                item.notes = lesson.notes;
                item.queued = lesson.queued;
                item.played = lesson.played;
                item.locked = Locked(course, l);
                if (l == course.last)
                    planned.lastItem = item.mid;
                if (lesson.queued)
                    input.queuedBytes += lesson.size - lesson.onDisk;
                planned.lessons.append(item);
            }
            input.courses.append(planned);
        }
        return input;
    }

    // What a night does with the plan: the files removed, then every file in the list fetched,
    // one in seven cut short and kept in the list.
    void Night(const LessonPlanner::Input &input, const LessonPlanner::Plan &plan)
    {
        for (const LessonPlanner::Pick &pick : plan.remove)
            At(input, pick).onDisk = 0;
        for (const LessonPlanner::Pick &pick : plan.fetch) {
            QVERIFY(!At(input, pick).queued);
            At(input, pick).queued = true;
        }
        for (Course &course : courses)
            for (Lesson &lesson : course.lessons) {
                if (!lesson.queued || course.gone)
                    continue;
                const bool cut = random.bounded(7) == 0;
                lesson.onDisk = cut ? (lesson.onDisk + lesson.size) / 2 : lesson.size;
                lesson.queued = cut;
                fetched += cut ? 0 : 1;
            }
    }

    // A day of study: a few of the courses, a lesson or two each, of those wholly on disk.
    void Day()
    {
        for (int turn = 0; turn < 4; ++turn) {
            const int c = random.bounded(12); // the learner takes twelve of the twenty courses
            Course &course = courses[c];
            if (course.gone)
                continue;
            for (int l = qMax(course.last, 0); l < course.lessons.size(); ++l) {
                Lesson &lesson = course.lessons[l];
                if (Locked(course, l)) {
                    // An exam reached: passed on one day out of two.
                    if (random.bounded(2) == 0)
                        course.passed[lesson.exam] = true;
                    break;
                }
                if (lesson.done || lesson.onDisk < lesson.size || lesson.size <= 0)
                    continue;
                lesson.done = random.bounded(5) != 0; // else stopped halfway
                lesson.notes = lesson.notes || random.bounded(10) == 0;
                lesson.played = today;
                course.played = today;
                course.last = l;
                ++played;
                break;
            }
        }
    }

    // Deleting a course takes its files with it.
    void Remove(int c)
    {
        courses[c].gone = true;
        for (Lesson &lesson : courses[c].lessons)
            lesson.onDisk = 0;
    }

    qint64 Used() const
    {
        qint64 used = 0;
        for (int d = 0; d < 2; ++d)
            used += OnDisk(d);
        return used;
    }

    DiskRoom::Room Room(int disk) const
    {
        // The first disk is large; the second holds 40 GB, 36 of them taken by other files.
        DiskRoom::Room room;
        room.usable = true;
        room.total = disk == 0 ? kTB : 40 * 1000 * kMB;
        room.free = (disk == 0 ? kTB / 2 : 4 * 1000 * kMB) - OnDisk(disk);
        return room;
    }

    Lesson &At(const LessonPlanner::Input &input, const LessonPlanner::Pick &pick)
    {
        const QList<QByteArray> mid = input.courses.at(pick.course).lessons.at(pick.lesson).mid.split('.');
        return courses[mid.at(0).toInt()].lessons[mid.at(1).toInt()];
    }

    QList<Course> courses;
    QDate today = kToday;
    int played = 0;
    int fetched = 0;

private:
    static QByteArray Mid(int c, int l) { return QByteArray::number(c) + '.' + QByteArray::number(l); }
    static bool Locked(const Course &course, int l)
    {
        const int exam = course.lessons.at(l).exam;
        return exam >= 0 && !course.passed.at(exam);
    }
    qint64 OnDisk(int disk) const
    {
        qint64 bytes = 0;
        for (const Course &course : courses)
            for (const Lesson &lesson : course.lessons)
                bytes += course.disk == disk ? lesson.onDisk : 0;
        return bytes;
    }

    QRandomGenerator random;
};

DiskRoom::Room Disk(qint64 aboveReserve)
{
    DiskRoom::Room room;
    room.total = kTB;
    room.free = DiskRoom::Reserve(kTB, 0) + aboveReserve;
    room.usable = aboveReserve >= 0;
    return room;
}
}

class TestLessonPlanner : public QObject
{
    Q_OBJECT

private slots:
    void plan_data()
    {
        QTest::addColumn<QStringList>("courses");
        QTest::addColumn<int>("budgetMb");
        QTest::addColumn<bool>("tidy");
        QTest::addColumn<int>("freeMb"); // on the first disk above its reserve; -1: read-only
        QTest::addColumn<QString>("fetch");
        QTest::addColumn<QString>("remove");
        const auto row = [](const char *name, const QStringList &courses, int budgetMb, bool tidy, int freeMb,
                            const char *fetch, const char *remove) {
            QTest::newRow(name) << courses << budgetMb << tidy << freeMb << QString(fetch) << QString(remove);
        };
        const int lots = 100000;
        // Which lessons are next.
        // Which lessons are next.
        row("a new course from its start", {"0/......"}, lots, false, lots, "A0 A1 A2", "");
        row("after the one played last, done", {"0/dd>d....."}, lots, false, lots, "A3 A4 A5", "");
        row("the one played last, in progress", {"0/d>p....."}, lots, false, lots, "A1 A2 A3", "");
        row("done lessons are passed over", {"0/.r.r.r."}, lots, false, lots, "A0 A2 A4", "");
        row("never past an exam not passed", {"0/.|...."}, lots, false, lots, "A0", "");
        row("a course ending before three", {"0/dd>d."}, lots, false, lots, "A3", "");
        row("on disk and queued lessons are among the three", {"0/wq...."}, lots, false, lots, "A2", "");
        row("sizes not to believe (0, a petabyte) are left out", {"0/?!..."}, lots, false, lots, "A2", "");
        // Which courses.
        row("played two weeks ago still counts", {"14/..."}, lots, false, lots, "A0 A1 A2", "");
        row("played longer ago does not", {"15/..."}, lots, false, lots, "", "");
        row("played tomorrow (the clock went back) counts", {"-1/..."}, lots, false, lots, "A0 A1 A2", "");
        row("never played does not", {"x/..."}, lots, false, lots, "", "");
        // The budget and the disk.
        row("a small budget goes to the latest course first, then in turns", {"2/....", "1/...."}, 300, false,
            lots, "B0 A0 B1", "");
        row("files on disk take from the budget", {"0/ww....."}, 300, false, lots, "A2", "");
        row("what the list still fetches takes from the budget", {"0/qq....."}, 299, false, lots, "", "");
        row("a budget smaller than one file", {"0/....", "0/...."}, 99, false, lots, "", "");
        row("a course stops at its first lesson that does not fit", {"0/.L..", "1/...."}, 500, false, lots,
            "A0 B0 B1 B2", "");
        row("the reserve stays free", {"0/....."}, lots, false, 250, "A0 A1", "");
        row("a read-only disk takes nothing", {"0/....", "@0/...."}, lots, false, -1, "B0 B1 B2", "");
        // Freeing room.
        row("without the setting nothing is removed", {"0/dd>d..."}, 300, false, lots, "", "");
        row("the oldest done lessons make room", {"0/DdD>p..."}, 400, true, lots, "A3 A4 A5", "A0 A2");
        row("only as much as a lesson needs", {"0/rrd>d..."}, 450, true, lots, "A4", "A2");
        row("recent, noted, playing and last ones stay", {"0/rnP>d....."}, 400, true, lots, "", "");
        row("played in days to come is not old", {"0/ff>d..."}, 300, true, lots, "", "");
        row("removes nothing when it cannot make room", {"0/dr>d..."}, 150, true, lots, "", "");
        row("a budget smaller than one file removes nothing", {"0/dd>d..."}, 99, true, lots, "", "");
        row("room on another disk does not keep this one's reserve", {"0/d>d..", "@0/dddd>d"}, lots, true, 50,
            "A2", "A0");
    }

    void plan()
    {
        QFETCH(QStringList, courses);
        QFETCH(int, budgetMb);
        QFETCH(bool, tidy);
        QFETCH(int, freeMb);
        QFETCH(QString, fetch);
        QFETCH(QString, remove);
        LessonPlanner::Input input;
        for (int i = 0; i < courses.size(); ++i)
            input.courses.append(Course(i, courses.at(i), &input.playing));
        for (const LessonPlanner::Course &course : qAsConst(input.courses))
            for (const LessonPlanner::Lesson &lesson : course.lessons)
                if (lesson.queued)
                    input.queuedBytes += lesson.size;
        input.disks = {Disk(freeMb * kMB), Disk(kTB / 2)};
        input.today = kToday;
        input.budget = budgetMb * kMB;
        input.tidy = tidy;
        const LessonPlanner::Plan plan = LessonPlanner::Make(input);
        QCOMPARE(Names(input, plan.fetch), fetch);
        QCOMPARE(Names(input, plan.remove), remove);
        QVERIFY(plan.planned <= qMax(plan.used, input.budget));
    }

    void thirtyNights_data()
    {
        QTest::addColumn<int>("budgetMb");
        QTest::addColumn<bool>("tidy");
        QTest::addColumn<int>("count");
        QTest::newRow("8 GB, freeing room") << 8000 << true << 3;
        QTest::newRow("8 GB, not freeing room") << 8000 << false << 3;
        QTest::newRow("3 GB, five lessons ahead, freeing room") << 3000 << true << 5;
        QTest::newRow("smaller than one file") << 90 << true << 3;
    }

    void thirtyNights()
    {
        QFETCH(int, budgetMb);
        QFETCH(bool, tidy);
        QFETCH(int, count);
        const qint64 budget = budgetMb * kMB;
        Library library(36);
        // The learner started a few courses before the first night.
        for (int c = 0; c < 12; c += 2)
            library.courses[c].played = kToday;
        int removed = 0;
        for (int night = 1; night <= 30; ++night) {
            // The clock is set back three days before the tenth night and five forward before the
            // twentieth; a course leaves the library before the fifteenth.
            library.today = library.today.addDays(night == 10 ? -3 : night == 20 ? 5 : 1);
            if (night == 15)
                library.Remove(4);
            const LessonPlanner::Input input = library.Input(budget, tidy, count);
            const LessonPlanner::Plan plan = LessonPlanner::Make(input);
            for (const LessonPlanner::Pick &pick : plan.remove) {
                const LessonPlanner::Course &course = input.courses.at(pick.course);
                const LessonPlanner::Lesson &lesson = course.lessons.at(pick.lesson);
                QVERIFY(lesson.done && !lesson.notes && lesson.mid != course.lastItem);
                QVERIFY(!lesson.played.isValid() || lesson.played.daysTo(library.today) > 7);
            }
            removed += plan.remove.size();
            library.Night(input, plan);
            QVERIFY2(library.Used() <= budget, qPrintable(QStringLiteral("night %1: %2 MB on disk")
                                                             .arg(night).arg(library.Used() / kMB)));
            for (int d = 0; d < 2; ++d) {
                const DiskRoom::Room room = library.Room(d);
                QVERIFY(room.free >= DiskRoom::Reserve(room.total, 0));
            }
            library.Day();
        }
        qInfo("budget %d MB: %d lessons fetched, %d played offline, %d files removed, %lld MB on disk at the end",
              budgetMb, library.fetched, library.played, removed, library.Used() / kMB);
        if (budgetMb < 100) {
            QCOMPARE(library.fetched, 0);
            return;
        }
        // The nights did fetch what the learner went on to play.
        QVERIFY(library.played >= 20);
        QCOMPARE(removed > 0, tidy);
    }
};

QTEST_GUILESS_MAIN(TestLessonPlanner)
#include "test_lessonplanner.moc"
