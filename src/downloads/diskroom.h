#pragma once

#include <QString>

// The room on the file system of a storage folder, and the reserve that downloads leave free:
// the learner's setting, or by default 2 GiB or 5 % of the disk, whichever is smaller.
class DiskRoom
{
public:
    // What the file system of a folder holds. A folder that is gone is measured at its nearest
    // existing parent (it is made again when a file is written); `usable` is false when nothing
    // can be measured or the file system is read-only.
    struct Room {
        qint64 free = 0;
        qint64 total = 0;
        bool usable = false;
        QString root; // where the file system is mounted

    };

    static Room Of(const QString &folder);
    // The bytes to keep free on a disk of `total` bytes, for a setting in GiB (0 = by default).
    static qint64 Reserve(qint64 total, int settingGb);
    // Whether `bytes` more fit on the room and leave the reserve free.
    static bool Fits(qint64 bytes, const Room &room, int settingGb);
};
