#pragma once

#include "coursedescription.h"
#include "mediapacking.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

// The course document the course service sends: the `info` object and the `data` array, made
// from a description and what packing its media gave.
class CourseDocument
{
public:
    static QJsonObject Info(const CourseDescription &course);
    // `media` holds what packing gave for every media entry, by entry id.
    static QJsonArray Data(const CourseDescription &course, const QHash<QByteArray, PackedMedia> &media);

private:
    static QJsonObject Common(const Entry &entry);
    static void Media(const Entry &entry, const PackedMedia &packed, QJsonObject &out);
    static void Page(const Entry &entry, QJsonObject &out);
    static void Exam(const Entry &entry, QJsonObject &out);
};
