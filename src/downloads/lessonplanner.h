#pragma once

#include "downloads/diskroom.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QVector>

// What the night downloader fetches by itself when a night window opens: for each course played
// in the last two weeks, the next lessons the learner has not done, in course order, never past
// an exam not passed, within a storage budget for every course file on disk and the reserve of
// each disk. Optionally it frees room by removing the files of lessons done more than a week
// ago (never one in progress, one of the next lessons, the one played last or playing, or one
// with notes). A pure function of what it is handed: no database, no file system, no clock.
class LessonPlanner
{
public:
    // A media item of a course, in course order.
    struct Lesson {
        QByteArray mid;
        QString name;         // its title, for the download list
        int low = 0;          // the variant the settings choose (1: the low-complexity file)
        qint64 size = 0;      // that variant's size in the document (believed only if FileSize::Known)
        qint64 onDisk = 0;    // bytes of that variant on disk
        qint64 otherOnDisk = 0; // bytes of the other variant on disk
        bool done = false;    // watched to the end (the course view's mark)
        bool locked = false;  // behind a prerequisite exam the learner has not passed
        bool notes = false;   // the learner has notes on it
        bool queued = false;  // in the download list already
        QDate played;         // the last day it was played; invalid when never (or before the log)
    };
    struct Course {
        QByteArray lid;
        QByteArray cid;
        int disk = 0;         // index into Input::disks
        QDate played;         // the last day any of its items was played; invalid when never
        QByteArray lastItem;  // the item played last ("Continue")
        QVector<Lesson> lessons;
    };
    struct Input {
        QList<Course> courses;
        QList<DiskRoom::Room> disks;
        QDate today;
        qint64 budget = 0;       // bytes every course file on disk may take together
        int count = 3;           // next lessons per course
        bool tidy = false;       // free room by removing old done lessons' files
        int reserveGb = 0;       // the Keep Free setting (0: by default)
        qint64 queuedBytes = 0;  // still to fetch of the files in the download list
        QByteArray playing;      // the item that plays now
    };
    // A lesson of Input::courses, by index.
    struct Pick {
        int course = 0;
        int lesson = 0;
        qint64 bytes = 0; // to fetch, or freed
    };
    struct Plan {
        QList<Pick> fetch;
        QList<Pick> remove;
        qint64 used = 0;    // every course file on disk with the download list fetched
        qint64 planned = 0; // what `used` will be once the plan ran
        int unknown = 0;    // next lessons whose size cannot be believed, left out
    };

    // Courses count as played lately within this many days.
    static constexpr int kRecentDays = 14;
    // Done lessons' files may be removed once they were last played more than this many days ago.
    static constexpr int kKeepDoneDays = 7;

    static Plan Make(const Input &input);

private:
    class Run;
};
