/*
 * Works out what a course has on disk and still has to fetch as a tree of nodes, from its document
 * and a look at each media file it names. Course makes a node per media item and folds it through
 * Add into its segment, or into the course if it stands above the first one. Sort then orders
 * finished courses.
 */
#include "library/storagefigures.h"

#include "downloads/filesize.h"
#include "engine/mediaitem.h"
#include "library/courseindex.h"

#include <QFileInfo>
#include <QJsonObject>
#include <algorithm>

// Copies the child as it stands, so a child must be complete first: what it gains later reaches
// neither the sums nor the copy.
void StorageFigures::Add(Node &parent, const Node &child)
{
    parent.onDisk += child.onDisk;
    parent.toFetch += child.toFetch;
    parent.files += child.files;
    parent.children.append(child);
}

StorageFigures::Node StorageFigures::Course(const QString &name, const QDir &folder, const QJsonArray &data,
                                            bool preferLow)
{
    const CourseIndex index = CourseIndex::Read(data, {});
    Node course;
    course.name = name;
    QList<Node> segments;
    for (const CourseIndex::Segment &segment : index.segments)
        segments.append({segment.entry.value(QStringLiteral("name")).toString(), {}, 0, 0, {}, {}, {}});
    Node top; // the items above the first segment
    for (const CourseIndex::Item &item : index.items) {
        if (item.type != WContent::MEDIA)
            continue;
        Node media;
        media.name = item.entry.value(QStringLiteral("name")).toString();
        media.mid = item.id;
        const QJsonArray sizes = item.entry.value(QStringLiteral("size")).toArray();
        // With no size given for the low variant (entry 1 missing or 0), the item counts by entry
        // 0 even when low is preferred.
        const bool low = preferLow && qint64(sizes.at(1).toDouble()) != 0;
        qint64 have[2] = {0, 0};
        for (const bool variant : {false, true}) {
            const QFileInfo file(folder.filePath(MediaItem::FileName(item.id, variant)));
            if (!file.exists())
                continue;
            have[variant] = file.size();
            media.onDisk += file.size();
            media.files << file.filePath();
        }
        const qint64 size = qint64(sizes.at(low ? 1 : 0).toDouble());
        // Only the chosen variant's file counts: 100 bytes wanted with 30 there leave 70, and a
        // file larger than its stated size leaves 0.
        media.toFetch = FileSize::Known(size) ? qMax<qint64>(size - have[low], 0) : 0;
        Add(item.segment < 0 ? top : segments[item.segment], media);
    }
    // The items above the first segment show as children of the course itself, before the
    // segments.
    for (const Node &media : top.children)
        Add(course, media);
    // Segments join only now that their items are in; those without media are left out.
    for (Node &segment : segments)
        if (!segment.children.isEmpty())
            Add(course, segment);
    return course;
}

void StorageFigures::Sort(QList<Node> &courses)
{
    std::stable_sort(courses.begin(), courses.end(),
                     [](const Node &a, const Node &b) { return a.onDisk > b.onDisk; });
}
