#pragma once

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QStringList>

// The files a course owns in its folder: the media files named by its items' ids and the
// pictures in "data" named by its document. Names from the document are trusted only when
// they are plain file names (CourseDocument::Plain).
class CourseFiles
{
public:
    // Every picture that a content array names ("img", "imgs", at any depth), in document
    // order, depth first, plain names only.
    static QStringList Pictures(const QJsonArray &entries);
    // Deletes what the course of this document (its `info` and `data` columns) owns in folder, then
    // "data" and the folder when they are left empty. Foreign files stay.
    static void Delete(QDir folder, const QByteArray &info, const QByteArray &data);
};
