#pragma once

#include <QByteArray>
#include <QString>

// A course as the publisher hands it out: the key "hex(lid)-hex(cid)", or a link that holds the
// two identifiers. Adding one writes the course's row into the library; the first opening then
// fetches its document.
class CourseKey
{
public:
    // Reads the two 12-byte identifiers from a key or a link; false when the text does not hold
    // exactly two of them.
    static bool Parse(const QString &text, QByteArray &lid, QByteArray &cid);
    // The storage folder a new course gets unless the user chooses one.
    static QString DefaultFolder(const QByteArray &cid);
    // Validates the key, creates the folder (the default one when `folder` is empty) and writes
    // the course row with `info` (the course's title and description as the courses list shows
    // them; the first opening replaces it). Returns an empty string on success, else what went
    // wrong, for the user.
    static QString Add(const QString &key, const QString &folder, QByteArray &lid, QByteArray &cid,
                       const QString &info = QStringLiteral("{}"));
    // True when the library already holds the course.
    static bool Known(const QByteArray &lid, const QByteArray &cid);
};
