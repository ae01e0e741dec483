#pragma once

#include "coursedescription.h"
#include "mediapacking.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>

// Builds the course folder that kaverlon-simulator serves, from a checked description: the media
// packed into ".qiro" files named by item id, the pictures in "data", the files of files pages
// in "files", and "course.json" holding the ids, the version stamp and the course document.
// Everything is made in a hidden folder beside the target, which replaces the target only when
// complete, so a failed build leaves the previous course (or nothing) in place.
class CourseBuilder
{
public:
    CourseBuilder(const CourseDescription &course, const QString &folder, bool fresh, QTextStream &log);

    bool Build(QString *error);

    // Name of the course file inside a course folder.
    static const char *const kCourseFile;

private:
    bool CheckTarget(QString *error) const;
    bool Prepare(QString *error);
    bool PackMedia(QString *error);
    bool WriteCaptions(const Entry &entry, qint64 milliseconds, QString *error) const;
    bool CopyFiles(const QMap<QString, QString> &files, const QString &into, QString *error) const;
    bool WriteCourse(QString *error) const;
    bool Replace(QString *error);
    qint64 Sync(const QJsonObject &info, const QJsonArray &data) const;
    void RemoveLeftovers() const;

    const CourseDescription &course;
    QString target;
    bool fresh;
    QTextStream &log;
    std::unique_ptr<QTemporaryDir> building;
    QHash<QByteArray, PackedMedia> media;
};
