#pragma once

#include "base/watched.h"

#include <QHash>
#include <QJsonArray>
#include <QString>

// How far the learner has got with a whole course: the share of its media length watched and
// the exams passed of its exams, counted over the items the course view shows.
struct CourseProgress
{
    qint64 mediaSeconds = 0;
    qint64 watchedSeconds = 0;
    int exams = 0;
    int passed = 0;

    // The progress of a course document, from the stored records and the passed exams' ids.
    static CourseProgress Of(const QJsonArray &data, const QJsonArray &passedExams,
                             const QHash<QByteArray, Watched::Record> &records);
    // Percent of the media length watched (0 for a course without media).
    int Percent() const;
    // The line the courses list shows; empty for a course with neither media nor exams.
    QString Text() const;
};
