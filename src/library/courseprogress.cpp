/*
 * Adds up how much of a course is watched and how many exams are passed, and keeps the totals in
 * the course library. Kept returns stored figures when there are some; otherwise it parses the
 * document, has CourseIndex pick the items, sums them with Of and stores the result.
 */
#include "library/courseprogress.h"

#include "library/courseindex.h"
#include "library/wcontent.h"

#include "base/metas.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

CourseProgress CourseProgress::Of(const QJsonArray &data, const QJsonArray &passedExams,
                                  const QHash<QByteArray, Watched::Record> &records)
{
    return Of(CourseIndex::Read(data, passedExams), passedExams, records);
}

CourseProgress CourseProgress::Kept(const QByteArray &lid, const QByteArray &cid,
                                    QHash<QByteArray, Watched::Record> &records)
{
    CourseLibrary::Figures figures;
    if (CourseLibrary::Progress(lid, cid, figures))
        return figures;
    QByteArray info;
    QByteArray data;
    CourseLibrary::Document(lid, cid, info, data);
    // The caller's hash is filled by the first course that needs it, so passing the same hash for
    // a whole list avoids loading the records per course.
    if (records.isEmpty())
        records = Watched::All();
    const QJsonArray passed = Metas::User(lid).value(QStringLiteral("exams")).toArray();
    const CourseProgress progress = Of(QJsonDocument::fromJson(data).array(), passed, records);
    CourseLibrary::SetProgress(lid, cid, progress);
    return progress;
}

CourseProgress CourseProgress::Of(const CourseIndex &index, const QJsonArray &passedExams,
                                  const QHash<QByteArray, Watched::Record> &records)
{
    CourseProgress progress;
    for (const CourseIndex::Item &item : index.items) {
        if (item.type == WContent::MEDIA) {
            const int seconds = WContent::Seconds(item.entry, WContent::MEDIA);
            progress.mediaSeconds += seconds;
            // An item without a record gives an empty one; spans are clipped to the item's length
            // before they are counted.
            progress.watchedSeconds += Watched::Covered(Watched::Clip(records.value(item.id).spans, seconds));
        } else if (item.type == WContent::EXAM) {
            ++progress.exams;
            // The passed list holds ids as written in the document, so the entry's text is
            // compared, not the decoded `item.id`.
            if (passedExams.contains(item.entry.value(QStringLiteral("_id"))))
                ++progress.passed;
        }
    }
    return progress;
}

int CourseProgress::Percent() const
{
    // Multiplying first keeps the fraction that integer division would drop, and the result rounds
    // down: 359 of 360 seconds gives 99.
    return mediaSeconds > 0 ? int(watchedSeconds * 100 / mediaSeconds) : 0;
}

QString CourseProgress::Text() const
{
    QStringList parts;
    if (mediaSeconds > 0)
        parts << QCoreApplication::translate("CourseProgress", "%1% watched").arg(Percent());
    if (exams > 0)
        parts << QCoreApplication::translate("CourseProgress", "exams passed: %1 of %2").arg(passed).arg(exams);
    return parts.join(QStringLiteral(" · "));
}
