#pragma once

#include <QByteArray>

// What the player remembers per course beside the course's own rows, in the table `courseplay`
// of the database (main thread, default connection): the media item played last, for
// "Continue", and the playback rate the learner set while one of its items played.
class CoursePlay
{
public:
    // Creates the table when the database has none, rebuilds one of another shape; touches
    // nothing else. False when it could not.
    static bool CreateTable();

    // The id of the item played last; empty when none was.
    static QByteArray LastItem(const QByteArray &lid, const QByteArray &cid);
    static void SetLastItem(const QByteArray &lid, const QByteArray &cid, const QByteArray &item);
    // The course's rate step (0 to 35); -1 when the learner never set one for it.
    static int Rate(const QByteArray &lid, const QByteArray &cid);
    static void SetRate(const QByteArray &lid, const QByteArray &cid, int step);
};
