#pragma once

#include "downloads/diskroom.h"
#include "downloads/sdownloads.h"

#include <QCoreApplication>
#include <QDir>

class CourseIndex;
class QWidget;

// The media files of a stretch of a course (a segment, or the whole course) that are not wholly
// on disk, to be queued in one action: the variant the settings choose, the bytes still to fetch,
// and the files left out because their size cannot be believed (FileSize).
class DownloadBatch
{
    Q_DECLARE_TR_FUNCTIONS(DownloadBatch)

public:
    // The media items [first, end) of the index, against the files in the course folder.
    static DownloadBatch Of(const CourseIndex &index, int first, int end, const QDir &folder, bool preferLow);

    // Asks the learner with the bytes to fetch and the free space of the course folder's disk,
    // and queues the files on "Download"; says why instead when nothing is to fetch, the folder
    // cannot be written or the files would leave less than the reserve free.
    void Ask(QWidget *parent, SDownloads *list, const QByteArray &lid, const QByteArray &cid) const;
    // The message Ask shows, and whether it offers to download.
    QString Message(const DiskRoom::Room &room, int reserveGb, bool *offer) const;

    QList<SDownloads::File> files;
    qint64 bytes = 0; // still to fetch: the sizes less what is on disk of them
    int unknown = 0;  // media items whose size cannot be believed
    QString folder;
};
