#pragma once

#include "downloads/lessonplanner.h"

#include <QObject>
#include <QStringList>

class SDownloads;

// The next lessons fetched by themselves: when a night window opens (or its settings change inside
// one) and the download list's settings ask for it, reads what the library holds (the
// courses' documents, what was watched and when, passed exams, notes, the files on disk, the
// list's queue and each disk's room), has LessonPlanner choose, removes the files it frees while
// the downloader holds none, and queues the lessons it chose at the end of the list.
// GUI thread only.
class LessonFetch : public QObject
{
    Q_OBJECT

public:
    explicit LessonFetch(SDownloads *list, QObject *parent = nullptr);

    // Plans for the window open now and acts on the plan; nothing when the setting is off or no
    // window is open. Lessons queued already count as fetched, so planning again adds only what a
    // change made room for.
    void Run();
    // What the library holds now, as the planner takes it; `paths` gets each course's folder.
    LessonPlanner::Input Gather(QStringList *paths) const;

    // The item that plays now: its files stay.
    QByteArray playing;
    // What the last run chose.
    LessonPlanner::Plan last;

private:
    // Removes the files the plan frees, both variants of each lesson.
    void Remove(const LessonPlanner::Input &input, const QStringList &paths) const;
    // Queues the lessons the plan chose, in its order.
    void Queue(const LessonPlanner::Input &input) const;

    SDownloads *const list;
};
