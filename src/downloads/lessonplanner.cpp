#include "downloads/lessonplanner.h"

#include "downloads/filesize.h"

#include <QSet>

#include <algorithm>
#include <numeric>

// One planning: what is taken so far, and the lessons chosen and removed.
class LessonPlanner::Run
{
public:
    explicit Run(const Input &input) : in(input), taken(input.disks.size(), 0) {}
    Plan Make();

private:
    // Courses played lately, the latest first.
    QList<int> Recent() const;
    // The indexes of a course's next lessons: from the one played last (or after it, when it is
    // done) on, those not done, up to the first behind an exam not passed.
    QVector<int> Next(const Course &course) const;
    // Done lessons whose files may go, those played longest ago first.
    QList<Pick> Removable(const QSet<QByteArray> &next) const;
    // The bytes a disk can still take before its reserve, with what the plan put on it.
    qint64 Available(int disk) const;
    bool Fits(int disk, qint64 need) const;
    // Chooses removable files until `need` fits; chooses none when it cannot be made to.
    bool MakeRoom(int disk, qint64 need);
    void Fetch(int course, int lesson, qint64 need);

    const Input &in;
    Plan plan;
    QVector<qint64> taken; // bytes the plan adds to each disk (less what it removes)
    QList<Pick> removable;
    QSet<int> removed; // indexes into `removable`
};

LessonPlanner::Plan LessonPlanner::Make(const Input &input) { return Run(input).Make(); }

LessonPlanner::Plan LessonPlanner::Run::Make()
{
    for (const Course &course : in.courses)
        for (const Lesson &lesson : course.lessons)
            plan.used += qMax<qint64>(lesson.onDisk, 0) + qMax<qint64>(lesson.otherOnDisk, 0);
    plan.used += qMax<qint64>(in.queuedBytes, 0);
    plan.planned = plan.used;
    const QList<int> recent = Recent();
    QHash<int, QVector<int>> next;
    QSet<QByteArray> protect;
    for (int c : recent) {
        next.insert(c, Next(in.courses.at(c)));
        for (int l : next.value(c))
            protect.insert(in.courses.at(c).lessons.at(l).mid);
    }
    if (in.tidy)
        removable = Removable(protect);
    // The first next lesson of every course, then the second of every course, and so on, so that
    // a budget too small for all shares what it holds among the courses. A course stops at its
    // first lesson that cannot be made to fit.
    QSet<int> stopped;
    for (int rank = 0; rank < in.count; ++rank) {
        for (int c : recent) {
            const QVector<int> &lessons = next[c];
            if (stopped.contains(c) || rank >= lessons.size())
                continue;
            const Lesson &lesson = in.courses.at(c).lessons.at(lessons.at(rank));
            if (!FileSize::Known(lesson.size)) {
                ++plan.unknown;
                continue;
            }
            const qint64 need = qMax<qint64>(lesson.size - qMax<qint64>(lesson.onDisk, 0), 0);
            if (lesson.queued || need == 0)
                continue;
            const int disk = in.courses.at(c).disk;
            if (Fits(disk, need) || (in.tidy && MakeRoom(disk, need)))
                Fetch(c, lessons.at(rank), need);
            else
                stopped.insert(c);
        }
    }
    return plan;
}

QList<int> LessonPlanner::Run::Recent() const
{
    QList<int> recent;
    for (int c = 0; c < in.courses.size(); ++c) {
        const QDate played = in.courses.at(c).played;
        // A day after today (the clock was set back) counts as lately.
        if (played.isValid() && played.daysTo(in.today) <= kRecentDays)
            recent.append(c);
    }
    std::stable_sort(recent.begin(), recent.end(),
                     [this](int a, int b) { return in.courses.at(a).played > in.courses.at(b).played; });
    return recent;
}

QVector<int> LessonPlanner::Run::Next(const Course &course) const
{
    int from = 0;
    for (int l = 0; l < course.lessons.size(); ++l)
        if (course.lessons.at(l).mid == course.lastItem) {
            from = course.lessons.at(l).done ? l + 1 : l;
            break;
        }
    QVector<int> next;
    for (int l = from; l < course.lessons.size() && next.size() < in.count; ++l) {
        const Lesson &lesson = course.lessons.at(l);
        if (lesson.locked)
            break;
        if (!lesson.done)
            next.append(l);
    }
    return next;
}

QList<LessonPlanner::Pick> LessonPlanner::Run::Removable(const QSet<QByteArray> &next) const
{
    QList<Pick> picks;
    QList<QDate> days;
    for (int c = 0; c < in.courses.size(); ++c) {
        const Course &course = in.courses.at(c);
        for (int l = 0; l < course.lessons.size(); ++l) {
            const Lesson &lesson = course.lessons.at(l);
            const qint64 bytes = qMax<qint64>(lesson.onDisk, 0) + qMax<qint64>(lesson.otherOnDisk, 0);
            // Done a week ago or longer; a lesson done before the study log began has no day. A day
            // after today (the clock was set back) is not old.
            const bool old = !lesson.played.isValid() || lesson.played.daysTo(in.today) > kKeepDoneDays;
            if (!lesson.done || bytes == 0 || !old || lesson.notes || lesson.queued || lesson.mid == course.lastItem
                || lesson.mid == in.playing || next.contains(lesson.mid))
                continue;
            picks.append({c, l, bytes});
            days.append(lesson.played);
        }
    }
    QVector<int> order(picks.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&days](int a, int b) {
        return !days.at(a).isValid() ? days.at(b).isValid() : days.at(b).isValid() && days.at(a) < days.at(b);
    });
    QList<Pick> sorted;
    for (int i : order)
        sorted.append(picks.at(i));
    return sorted;
}

qint64 LessonPlanner::Run::Available(int disk) const
{
    if (disk < 0 || disk >= in.disks.size() || !in.disks.at(disk).usable)
        return -1;
    const DiskRoom::Room &room = in.disks.at(disk);
    return room.free - taken.at(disk) - DiskRoom::Reserve(room.total, in.reserveGb);
}

bool LessonPlanner::Run::Fits(int disk, qint64 need) const
{
    return plan.planned + need <= in.budget && need <= Available(disk);
}

bool LessonPlanner::Run::MakeRoom(int disk, qint64 need)
{
    if (Available(disk) < 0 || need > in.budget)
        return false;
    qint64 overBudget = plan.planned + need - in.budget;
    qint64 overDisk = need - Available(disk);
    QList<int> chosen;
    for (int i = 0; i < removable.size() && (overBudget > 0 || overDisk > 0); ++i) {
        const Pick &pick = removable.at(i);
        const bool sameDisk = in.courses.at(pick.course).disk == disk;
        if (removed.contains(i) || (overBudget <= 0 && !sameDisk))
            continue;
        chosen.append(i);
        overBudget -= pick.bytes;
        if (sameDisk)
            overDisk -= pick.bytes;
    }
    if (overBudget > 0 || overDisk > 0)
        return false;
    for (int i : chosen) {
        const Pick &pick = removable.at(i);
        removed.insert(i);
        plan.remove.append(pick);
        plan.planned -= pick.bytes;
        const int pickDisk = in.courses.at(pick.course).disk;
        if (pickDisk >= 0 && pickDisk < taken.size())
            taken[pickDisk] -= pick.bytes;
    }
    return true;
}

void LessonPlanner::Run::Fetch(int course, int lesson, qint64 need)
{
    plan.fetch.append({course, lesson, need});
    plan.planned += need;
    taken[in.courses.at(course).disk] += need;
}
