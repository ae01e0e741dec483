#pragma once

#include "base/courselibrary.h"
#include "base/watched.h"

#include <QHash>
#include <QJsonArray>
#include <QString>

class CourseIndex;

// How far the learner has got with a whole course: the share of its media length watched and
// the exams passed of its exams, counted over the items the course view shows. The figures are
// kept by CourseLibrary, so that the courses list reads no document.
struct CourseProgress : CourseLibrary::Figures
{
    CourseProgress() = default;
    CourseProgress(const CourseLibrary::Figures &figures) : CourseLibrary::Figures(figures) {}

    // The progress of a course document, from the stored records and the passed exams' ids.
    static CourseProgress Of(const QJsonArray &data, const QJsonArray &passedExams,
                             const QHash<QByteArray, Watched::Record> &records);
    // The same of a document the course view has read.
    static CourseProgress Of(const CourseIndex &index, const QJsonArray &passedExams,
                             const QHash<QByteArray, Watched::Record> &records);
    // The course's figures as the course library keeps them; for a course without any (added by
    // an older build, or whose document changed while it was closed), worked out once from its
    // document and kept. `records` holds every stored record once one course needed them.
    static CourseProgress Kept(const QByteArray &lid, const QByteArray &cid,
                               QHash<QByteArray, Watched::Record> &records);
    // Percent of the media length watched (0 for a course without media).
    int Percent() const;
    // The line the courses list shows; empty for a course with neither media nor exams.
    QString Text() const;
};
