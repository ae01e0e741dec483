/*
 * Measures the volume under a folder and decides whether a download fits. Of() fills a Room, and
 * Fits() holds its free bytes against Reserve().
 */
#include "downloads/diskroom.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {
constexpr qint64 kGiB = qint64(1) << 30;
constexpr qint64 kDefaultReserve = 2 * kGiB;
constexpr int kDefaultShare = 20; // one twentieth: 5 %
}

DiskRoom::Room DiskRoom::Of(const QString &folder)
{
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Climbs to the nearest existing folder; a root is its own parent, which ends the loop.
    while (!QFileInfo::exists(path) && path != QFileInfo(path).path())
        path = QFileInfo(path).path();
    const QStorageInfo volume(path);
    Room room;
    // The default Room is not usable, so Fits refuses it whatever the size.
    if (!volume.isValid() || !volume.isReady())
        return room;
    room.free = qMax<qint64>(volume.bytesAvailable(), 0);
    room.total = qMax<qint64>(volume.bytesTotal(), 0);
    room.usable = !volume.isReadOnly() && QFileInfo(path).isWritable();
    room.root = volume.rootPath();
    return room;
}

qint64 DiskRoom::Reserve(qint64 total, int settingGb)
{
    if (settingGb > 0)
        return settingGb * kGiB;
    // A 20 GiB disk keeps 1 GiB free, a 100 GiB disk 2 GiB; the cap takes over at 40 GiB.
    return qMin(kDefaultReserve, qMax<qint64>(total, 0) / kDefaultShare);
}

bool DiskRoom::Fits(qint64 bytes, const Room &room, int settingGb)
{
    return room.usable && bytes >= 0 && room.free - bytes >= Reserve(room.total, settingGb);
}
