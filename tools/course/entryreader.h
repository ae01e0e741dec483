#pragma once

#include "coursedescription.h"
#include "descriptionfields.h"

#include <QDir>
#include <QJsonArray>
#include <QSet>

// Reads the segments and items of a course description into the course's entries, checking
// each as it goes; the first problem found ends the reading.
class EntryReader
{
public:
    EntryReader(CourseDescription *course, const QDir &base, int defaultHosts, QString *error);

    // Appends the segment at `index` of "segments", with its items.
    bool Segment(const QJsonValue &value, int index);
    // Appends the items of a list; `where` names the list's owner for messages ("" or "segment ...: ").
    bool Items(const QJsonArray &items, const QString &where);
    // Records a picture to copy into "data" and returns its file name there.
    QString Picture(DescriptionFields &fields, const QString &path, const QString &what);

private:
    bool Item(const QJsonValue &value, const QString &place);
    bool Common(DescriptionFields &fields, Entry &entry);
    bool Media(DescriptionFields &fields, Entry &entry);
    bool Chapters(DescriptionFields &fields, Entry &entry);
    bool Captions(DescriptionFields &fields, Entry &entry);
    bool Page(DescriptionFields &fields, Entry &entry);
    bool PageReferences(DescriptionFields &fields, const Entry &entry);
    bool Exam(DescriptionFields &fields, Entry &entry);
    bool AddQuestion(const QJsonValue &value, Entry &exam, int index);
    QString Register(QMap<QString, QString> &into, DescriptionFields &fields, const QString &path,
                     const QString &what);

    CourseDescription *course;
    QDir base;
    int defaultHosts;
    QString *error;
    QSet<QByteArray> ids;
};
