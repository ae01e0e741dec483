#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>

// The learner's study time, kept in the table `study_log` of our own (main thread, default
// connection): per day, course and item, the seconds of the learner's time spent playing it,
// the seconds of media that time covered and the seconds that skipping silence saved. Written
// with the watched record, so a killed process loses at most what that loses.
class StudyLog
{
public:
    struct Entry
    {
        QDate day;
        QByteArray lid;
        QByteArray cid;
        QByteArray item;
        double learner = 0; // seconds of the learner's time
        double media = 0;   // seconds of media covered
        double silence = 0; // seconds saved by skipping silence
    };

    // Makes the table when it is missing and rebuilds one of another shape (OwnTable); false
    // when that fails.
    static bool CreateTable();
    // Adds to the day's row of the item (made when missing); false when the database refused it.
    static bool Add(const Entry &entry);
    // Every row from `from` on, by day.
    static QList<Entry> Since(const QDate &from);
    // Every row, by day, course and item.
    static QList<Entry> All();
    // Per course and item the last day it was played (the day's sums left out).
    static QList<Entry> LastDays();
};
