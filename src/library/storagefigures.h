#pragma once

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

// What a course takes on disk and what is still to fetch, by segment and item, from its document
// and the media files it names (one look at each named file, never a walk of the folder). An
// item's bytes on disk count both of its variants; what is still to fetch is the rest of the
// variant the settings choose, when its size can be believed (FileSize).
class StorageFigures
{
public:
    struct Node {
        QString name;
        QByteArray mid;   // a media item's id; empty for a course or a segment
        qint64 onDisk = 0;
        qint64 toFetch = 0;
        QStringList files; // the paths on disk of its media files, and of its children's
        QList<Node> children;
        QByteArray course; // a course's key (its lid and cid); empty below it
    };

    // The figures of one course: its segments (the items above the first as their own) and
    // their media items.
    static Node Course(const QString &name, const QDir &folder, const QJsonArray &data, bool preferLow);
    // Courses with the largest bytes on disk first.
    static void Sort(QList<Node> &courses);

private:
    static void Add(Node &parent, const Node &child);
};
