/*
 * Turns one snapshot of the library into deletions and downloads. Run() has Gather() build a
 * LessonPlanner::Input, stores the planner's choice in `last`, then hands the same input to
 * Remove() and Queue(). The plan names lessons by position only (`pick.course`, `pick.lesson`), so
 * the input and the folder list must stay unchanged and in step from Gather() to the end of Run().
 * Removal is asked for before queueing.
 */
#include "library/lessonfetch.h"

#include "base/configs.h"
#include "base/courselibrary.h"
#include "base/courseplay.h"
#include "base/metas.h"
#include "base/notes.h"
#include "base/wallclock.h"
#include "base/watched.h"
#include "downloads/nightsettings.h"
#include "downloads/sdownloads.h"
#include "engine/mediaitem.h"
#include "library/courseindex.h"
#include "library/scourse.h"
#include "review/studylog.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>
#include <QSqlError>

namespace {
// Held as qint64 so that a budget in GiB is multiplied in 64 bits: 4 gives 4294967296, more than a
// 32-bit int can hold.
constexpr qint64 kGiB = qint64(1) << 30;

// A course's item as one key: course and item ids.
QByteArray Key(const QByteArray &lid, const QByteArray &cid, const QByteArray &mid) { return lid + cid + mid; }

qint64 SizeOf(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() ? file.size() : 0;
}

// What the planner is told of a course beyond its lessons: its document read into `index`.
struct Known {
    QHash<QByteArray, Watched::Record> records;
    QHash<QByteArray, QDate> played; // Key() -> last day played
    QSet<QByteArray> queued;         // Key() of files in the list
    QHash<QString, int> disks;       // a file system's root -> index into Input::disks
};

// Lessons keep the order of the document, but items that are not media are left out, so a lesson's
// position is not its position in `index.items`.
LessonPlanner::Course Read(const CourseLibrary::Listed &listed, const QDir &folder, Known &known)
{
    LessonPlanner::Course course;
    course.lid = listed.lid;
    course.cid = listed.cid;
    course.lastItem = CoursePlay::LastItem(listed.lid, listed.cid);
    QByteArray info;
    QByteArray data;
    // An unreadable document still gives a course, with no lessons: Gather() appends it all the
    // same, which keeps course numbers and folders matched.
    if (!CourseLibrary::Document(listed.lid, listed.cid, info, data))
        return course;
    const QJsonArray passed = Metas::User(listed.lid).value(QStringLiteral("exams")).toArray();
    const CourseIndex index = CourseIndex::Read(QJsonDocument::fromJson(data).array(), passed);
    QSet<QByteArray> noted;
    for (const Note &note : Notes::Course(listed.lid, listed.cid))
        noted.insert(note.item);
    for (const CourseIndex::Item &item : index.items) {
        if (item.type != WContent::MEDIA)
            continue;
        LessonPlanner::Lesson lesson;
        lesson.mid = item.id;
        lesson.name = item.entry.value(QStringLiteral("name")).toString();
        const QJsonArray sizes = item.entry.value(QStringLiteral("size")).toArray();
        // The low variant is taken only when it is preferred and has a size. A `size` array of one
        // entry gives 0 for at(1), so [700] yields low 0 and size 700.
        lesson.low = CONFS->vlow && qint64(sizes.at(1).toDouble()) != 0 ? 1 : 0;
        lesson.size = qint64(sizes.at(lesson.low).toDouble());
        lesson.onDisk = SizeOf(folder.filePath(MediaItem::FileName(item.id, lesson.low == 1)));
        // The test is turned round here to name the variant that was not chosen.
        lesson.otherOnDisk = SizeOf(folder.filePath(MediaItem::FileName(item.id, lesson.low == 0)));
        const int seconds = WContent::Seconds(item.entry, WContent::MEDIA);
        // Uses the course view's own calculation and threshold, so that the plan and the marks on
        // the rows agree on what is done.
        lesson.done = SCourse::Percent(known.records.value(item.id).spans, seconds) >= SCourse::kDonePercent;
        lesson.locked = item.gate >= 0 && !index.items.at(item.gate).passed;
        lesson.notes = noted.contains(item.id);
        const QByteArray key = Key(listed.lid, listed.cid, item.id);
        lesson.queued = known.queued.contains(key);
        lesson.played = known.played.value(key);
        if (lesson.played.isValid() && (!course.played.isValid() || lesson.played > course.played))
            course.played = lesson.played;
        course.lessons.append(lesson);
    }
    return course;
}
}

LessonFetch::LessonFetch(SDownloads *list, QObject *parent) : QObject(parent), list(list)
{
    // Queued, so Run() starts from the event loop after the code that emitted the signal has
    // returned, not in the middle of it.
    connect(list, &SDownloads::WindowOpened, this, &LessonFetch::Run, Qt::QueuedConnection);
    // Turned on, or given more room, inside a window: the lessons come tonight, not tomorrow night.
    connect(list->settings, &NightSettings::Changed, this, &LessonFetch::Run);
}

void LessonFetch::Run()
{
    if (!list->settings->Ahead() || !list->inWindow)
        return;
    QStringList paths;
    const LessonPlanner::Input input = Gather(&paths);
    last = LessonPlanner::Make(input);
    // The lambda refers to locals of this call, so it has to run before WithoutFiles() returns.
    if (!last.remove.isEmpty())
        list->WithoutFiles([&] { Remove(input, paths); });
    Queue(input);
}

LessonPlanner::Input LessonFetch::Gather(QStringList *paths) const
{
    const NightSettings *settings = list->settings;
    LessonPlanner::Input input;
    input.today = WallClock::Now().date();
    input.budget = settings->BudgetGb() * kGiB;
    input.count = settings->AheadCount();
    input.tidy = settings->FreeRoom();
    input.reserveGb = settings->ReserveGb();
    input.playing = playing;
    Known known;
    known.records = Watched::All();
    // insert() replaces: for an item logged on several days, the entry that comes last in the list
    // decides.
    for (const StudyLog::Entry &entry : StudyLog::LastDays())
        known.played.insert(Key(entry.lid, entry.cid, entry.item), entry.day);
    const QList<SDownloads::Queued> queue = list->Pending();
    // Only the bytes still to come are counted: a 500-byte file with 200 on disk adds 300. One
    // already larger on disk than listed adds 0 instead of lowering the sum.
    for (const SDownloads::Queued &queued : queue) {
        known.queued.insert(Key(queued.lid, queued.cid, queued.file.mid));
        const QString folder = CourseLibrary::Path(queued.lid, queued.cid);
        // A course no longer in the library has nowhere to put its file: it fetches nothing.
        if (!folder.isEmpty())
            input.queuedBytes += qMax<qint64>(
                queued.file.size - SizeOf(QDir(folder).filePath(MediaItem::FileName(queued.file.mid, queued.file.low))),
                0);
    }
    QList<CourseLibrary::Listed> courses;
    QSqlError error;
    CourseLibrary::List(courses, &error);
    for (const CourseLibrary::Listed &listed : courses) {
        const QDir folder(listed.path);
        LessonPlanner::Course course = Read(listed, folder, known);
        const DiskRoom::Room room = DiskRoom::Of(listed.path);
        // Courses on one file system share its room; a folder that cannot be written has its own.
        const QString disk = room.usable ? room.root : QStringLiteral("\n") + listed.path;
        // size() is read before the append, so it is the new room's position: courses on disks A,
        // B, A get 0, 1, 0.
        if (!known.disks.contains(disk)) {
            known.disks.insert(disk, input.disks.size());
            input.disks.append(room);
        }
        course.disk = known.disks.value(disk);
        input.courses.append(course);
        paths->append(listed.path);
    }
    return input;
}

void LessonFetch::Remove(const LessonPlanner::Input &input, const QStringList &paths) const
{
    for (const LessonPlanner::Pick &pick : last.remove) {
        const QByteArray &mid = input.courses.at(pick.course).lessons.at(pick.lesson).mid;
        // Never the item that started playing since the plan was made.
        if (mid == playing)
            continue;
        const QDir folder(paths.at(pick.course));
        // Deleting a variant that is not on disk just returns false, so both names are tried
        // without asking first.
        for (const bool low : {false, true})
            QFile::remove(folder.filePath(MediaItem::FileName(mid, low)));
    }
}

void LessonFetch::Queue(const LessonPlanner::Input &input) const
{
    for (const LessonPlanner::Pick &pick : last.fetch) {
        const LessonPlanner::Course &course = input.courses.at(pick.course);
        const LessonPlanner::Lesson &lesson = course.lessons.at(pick.lesson);
        list->Queue(course.lid, course.cid, lesson.mid, lesson.low, lesson.size, lesson.name);
    }
}
