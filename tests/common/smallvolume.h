#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// A small volume that a test can fill: a tmpfs in a mount namespace of the test process's own
// (through a user namespace where it is not root), named by TMPDIR, so that the test home lives
// on it. Mount it first thing in main(), before any thread starts.

// Size of the volume.
inline const char kVolumeOptions[] = "size=16m";
// Why the small volume could not be made; empty once it is mounted.
inline QString unmounted;
inline QByteArray volume;

inline bool WriteFile(const char *path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Mounts the volume; why it could not, or an empty string.
inline QString MountSmallVolume()
{
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWNS) != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QString("no mount namespace for this test (%1)").arg(std::strerror(errno));
        if (!WriteFile("/proc/self/setgroups", "deny") || !WriteFile("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(uid) + " 1")
            || !WriteFile("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(gid) + " 1"))
            return "cannot map this user into its namespace";
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QString("cannot make the mounts private (%1)").arg(std::strerror(errno));
    QByteArray dir = QDir::tempPath().toLocal8Bit() + "/kaverlon-full-XXXXXX";
    if (!mkdtemp(dir.data()))
        return "cannot make the mount point";
    if (mount("tmpfs", dir.constData(), "tmpfs", 0, kVolumeOptions) != 0) {
        rmdir(dir.constData());
        return QString("cannot mount a tmpfs (%1)").arg(std::strerror(errno));
    }
    volume = dir;
    qputenv("TMPDIR", dir);
    return QString();
}

inline void UnmountSmallVolume()
{
    if (volume.isEmpty())
        return;
    umount(volume.constData());
    rmdir(volume.constData());
}

// Fills the volume until the disk refuses more; the filler goes with the object.
class Filler
{
public:
    Filler() : path(volume + "/filler")
    {
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const QByteArray block(64 * 1024, 'f');
        for (qint64 left = block.size(); fd >= 0;) {
            const ssize_t wrote = write(fd, block.constData(), size_t(left));
            if (wrote > 0)
                continue;
            if (left == 1)
                break;
            left = 1;
        }
        close(fd);
    }
    ~Filler() { unlink(path.constData()); }

private:
    const QByteArray path;
};
