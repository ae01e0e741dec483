/*
 * Finds the files that a course's document names and deletes them from the course's folder. Delete
 * takes media ids from the top level of `data` and picture names from both columns through
 * Pictures, which walks nested entries with Collect. Names are checked before they reach the disk.
 */
#include "library/coursefiles.h"

#include "base/courselibrary.h"
#include "engine/mediaitem.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

// Digits of an item identifier written out.
static constexpr int kIdDigits = 24;

static void Collect(const QJsonArray &entries, QStringList &names)
{
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        // Nested entries come first, so their pictures precede this entry's own; a name used twice
        // is listed twice.
        if (entry.contains(QStringLiteral("items")))
            Collect(entry.value(QStringLiteral("items")).toArray(), names);
        const QString image = entry.value(QStringLiteral("img")).toString();
        if (CourseLibrary::PlainName(image))
            names << image;
        for (const QJsonValue &more : entry.value(QStringLiteral("imgs")).toArray())
            if (CourseLibrary::PlainName(more.toString()))
                names << more.toString();
    }
}

QStringList CourseFiles::Pictures(const QJsonArray &entries)
{
    QStringList names;
    Collect(entries, names);
    return names;
}

void CourseFiles::Delete(QDir folder, const QByteArray &info, const QByteArray &data)
{
    // The whole id must match, because fromHex skips characters that are not hex digits and would
    // turn a malformed id into some other file's name.
    static const QRegularExpression hexId(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]{%1}").arg(kIdDigits)));
    const QJsonArray entries = QJsonDocument::fromJson(data).array();
    for (const QJsonValue &value : entries) {
        const QString id = value.toObject().value(QStringLiteral("_id")).toString();
        if (!hexId.match(id).hasMatch())
            continue;
        for (const bool low : {false, true})
            folder.remove(MediaItem::FileName(QByteArray::fromHex(id.toLatin1()), low));
    }
    QDir pictures(folder.filePath(QStringLiteral("data")));
    QStringList names = Pictures(entries);
    // `info` is a single object, so it is wrapped as a one-entry array for the same walk.
    names += Pictures(QJsonArray{QJsonDocument::fromJson(info).object()});
    for (const QString &name : names)
        pictures.remove(name);
    // rmdir fails on a folder that is not empty, which is what spares foreign files.
    folder.rmdir(QStringLiteral("data"));
    const QString name = folder.dirName();
    if (folder.cdUp())
        folder.rmdir(name);
}
