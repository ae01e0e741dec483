/*
 * Works out whether a review card can be played, from the library's course document and the files
 * on disk. Of gets the course through Read, which parses a document once and answers later cards
 * of that course from the book's hash, then looks up the card's item in it. The resulting state is
 * what Problem turns into text. A book therefore keeps the library as it stood when each course
 * was first read, while files are checked anew when a card needs it.
 */
#include "library/cardplace.h"

#include "base/courselibrary.h"
#include "engine/mediaitem.h"
#include "library/courseindex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

const CardPlace::Book::Course &CardPlace::Book::Read(const QByteArray &lid, const QByteArray &cid)
{
    const QByteArray key = lid + cid;
    auto found = courses.find(key);
    if (found != courses.end())
        return *found;
    Course course;
    QByteArray info;
    QByteArray data;
    if (CourseLibrary::Document(lid, cid, info, data)) {
        course.present = true;
        course.name = QJsonDocument::fromJson(info).object().value(QStringLiteral("name")).toString();
        course.folder = CourseLibrary::Path(lid, cid);
        for (const QJsonValue &value : QJsonDocument::fromJson(data).array()) {
            const QJsonObject entry = value.toObject();
            const QString kind = entry.value(QStringLiteral("type")).toString();
            // An item that is hidden or has lost its host list is left out here, so its cards come
            // out as ItemRemoved.
            if ((kind == QLatin1String("vid") || kind == QLatin1String("aud")) && CourseIndex::Shown(entry, kind))
                course.media.insert(QByteArray::fromHex(entry.value(QStringLiteral("_id")).toString().toLatin1()), entry);
        }
    }
    // An absent course is stored too, with `present` false, so its later cards cost no second
    // lookup. Use the reference before the next Read, whose insert may move the entries.
    return *courses.insert(key, course);
}

// The file of an entry is whole on disk (either variant).
static bool OnDisk(const QString &folder, const QByteArray &id, const QJsonObject &entry)
{
    const QJsonArray sizes = entry.value(QStringLiteral("size")).toArray();
    for (int low = 0; low < 2; ++low) {
        const qint64 size = qint64(sizes.at(low).toDouble());
        const QFileInfo file(QDir(folder).filePath(MediaItem::FileName(id, low == 1)));
        // A size of 0 or a missing one does not count as on disk, even if a file exists.
        if (size > 0 && file.exists() && file.size() >= size)
            return true;
    }
    return false;
}

CardPlace CardPlace::Book::Of(const ReviewCard &card)
{
    const Course &course = Read(card.lid, card.cid);
    CardPlace place;
    place.course = course.name;
    if (!course.present)
        return place;
    const auto entry = course.media.find(card.note.item);
    if (entry == course.media.end()) {
        place.state = ItemRemoved;
        return place;
    }
    place.length = WContent::Seconds(*entry, WContent::MEDIA);
    // The host list can be non-empty and still start with 0; then only a whole file on disk makes
    // the item playable.
    const bool fetchable = entry->value(QStringLiteral("cdn")).toArray().at(0).toInt() != 0;
    place.state = fetchable || OnDisk(course.folder, card.note.item, *entry) ? Playable : FileMissing;
    return place;
}

QString CardPlace::Problem() const
{
    switch (state) {
    case ItemRemoved:
        return QCoreApplication::translate("CardPlace", "The course no longer has this item.");
    case CourseRemoved:
        return QCoreApplication::translate("CardPlace", "This course is no longer in the library.");
    case FileMissing:
        return QCoreApplication::translate("CardPlace", "The file is not on disk and cannot be fetched.");
    case Playable:
        break;
    }
    return QString();
}
