#pragma once

#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

// Item id of the committed two-second clip in the course documents of the tests.
inline const QString kClipId = "00112233445566778899aabb";

// The committed two-second clip as a complete media item of a course: the file copied into the
// course folder under the item's id, and the item's entry in the course document (empty when the
// copy fails). `extra` adds keys to the entry or replaces them (chapters, say).
inline QJsonObject ClipEntry(const QDir &folder, const QJsonObject &extra = QJsonObject())
{
    const QString target = folder.filePath(kClipId + ".qiro");
    QFile::remove(target);
    if (!QFile::copy(QString(KAVERLON_TEST_DATA) + "/qiro/clip.qiro", target))
        return QJsonObject();
    QJsonObject entry{{"_id", kClipId},
                      {"type", "vid"},
                      {"stat", 1},
                      {"name", "Two seconds"},
                      {"time", 2000},
                      {"size", QJsonArray{double(QFileInfo(target).size()), 0}},
                      {"cdn", QJsonArray{0, 0}}};
    for (auto key = extra.begin(); key != extra.end(); ++key)
        entry.insert(key.key(), key.value());
    return entry;
}
