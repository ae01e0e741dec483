#pragma once

#include "coursedescription.h"

#include <QDir>
#include <QJsonObject>
#include <QTextStream>

// What packing one media item gave: the sizes of its two files (0 for a variant that is not
// made) and its length.
struct PackedMedia
{
    qint64 sizes[2] = { 0, 0 };
    qint64 milliseconds = 0;
};

// Packs the media items of a course into ".qiro" files in the folder being built. A file that
// an earlier build packed from the same source bytes is taken over from the previous folder
// instead of being packed again; the build record ("build.json") says which source made which file.
class MediaPacking
{
public:
    // `previous` is the folder an earlier build made (it may not exist); `fresh` packs everything.
    MediaPacking(const QDir &target, const QDir &previous, bool fresh, QTextStream &log);

    bool Pack(const Entry &entry, PackedMedia *out, QString *error);
    bool WriteRecord(QString *error) const;

    // Name of the build record in a course folder.
    static const char *const kRecord;

private:
    bool PackVariant(const Entry &entry, bool low, qint64 *size, QString *error);
    bool Reuse(const QString &name, const QString &source) const;
    static bool Measure(const Entry &entry, const QString &path, qint64 *milliseconds, QString *error);

    QDir target;
    QDir previous;
    QTextStream &log;
    QJsonObject earlier; // the previous build record's files
    QJsonObject record;  // file name -> hash of the source it was packed from
};
