#include "library/courseprogress.h"

#include "library/courseindex.h"
#include "library/wcontent.h"

#include <QCoreApplication>
#include <QJsonObject>

CourseProgress CourseProgress::Of(const QJsonArray &data, const QJsonArray &passedExams,
                                  const QHash<QByteArray, Watched::Record> &records)
{
    CourseProgress progress;
    for (const QJsonValue &value : data) {
        const QJsonObject entry = value.toObject();
        const QString kind = entry.value(QStringLiteral("type")).toString();
        if (!CourseIndex::Shown(entry, kind))
            continue;
        if (kind == QLatin1String("vid") || kind == QLatin1String("aud")) {
            const int seconds = WContent::Seconds(entry, WContent::MEDIA);
            const QByteArray id = QByteArray::fromHex(entry.value(QStringLiteral("_id")).toString().toLatin1());
            progress.mediaSeconds += seconds;
            progress.watchedSeconds += Watched::Covered(Watched::Clip(records.value(id).spans, seconds));
        } else if (kind == QLatin1String("exm")) {
            ++progress.exams;
            if (passedExams.contains(entry.value(QStringLiteral("_id"))))
                ++progress.passed;
        }
    }
    return progress;
}

int CourseProgress::Percent() const
{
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
