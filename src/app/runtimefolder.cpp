/*
 * Finds a folder that only the current user can enter, taking the first candidate that passes.
 * Closed holds the test for all of them, and Make adds creation for the two folders named by the
 * program itself. An empty string means failure, and Tell gives the reason.
 */
#include "app/runtimefolder.h"

#include <QDir>
#include <QSet>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// Mode bits that let anyone but the owner in.
static constexpr mode_t kOthers = S_IRWXG | S_IRWXO;

// A link is followed only where the user named the folder: one of our own in a shared folder
// could be pointed elsewhere by whoever made it.
static bool Closed(const QString &path, bool followLink)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // The order matters: info is filled only once the stat call has returned 0. lstat describes a
    // link itself, so S_ISDIR turns the link away. A mode of 0700 passes, while 0750 fails for its
    // group bits.
    return !path.isEmpty() && (followLink ? stat(name.constData(), &info) : lstat(name.constData(), &info)) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & kOthers) == 0 &&
           access(name.constData(), W_OK | X_OK) == 0;
}

bool RuntimeFolder::Private(const QString &path) { return Closed(path, false); }

bool RuntimeFolder::Ours(const QString &path)
{
    struct stat info {};
    // A missing path counts as ours, since nobody else holds it; any other error counts as not
    // ours.
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT;
    return info.st_uid == geteuid();
}

void RuntimeFolder::Tell(const QString &path, const char *why)
{
    // The set lasts as long as the process, so a folder is named once even if a later call has
    // another reason.
    static QSet<QString> told;
    if (told.contains(path))
        return;
    told.insert(path);
    std::fprintf(stderr, "kaverlon: %s %s; it is not used\n", qUtf8Printable(path), why);
}

QString RuntimeFolder::Make(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QByteArray name = QFile::encodeName(path);
    // Creation comes before the check, so whatever already stands at the path, a link or another
    // user's folder included, meets the same test as a new folder.
    if (mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        Tell(path, "cannot be created");
        return QString();
    }
    if (Private(path))
        return path;
    Tell(path, "is not a folder of this user's alone");
    return QString();
}

QString RuntimeFolder::Find()
{
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!session.isEmpty()) {
        if (Closed(session, true))
            return session;
        Tell(session, "(the runtime folder) is not a writable folder of this user's alone");
    }
    // The user id keeps users apart in a shared temporary folder: user 1000 gets "kaverlon-1000".
    const QString own = QStringLiteral("kaverlon-%1").arg(geteuid());
    QString folder = Make(QDir(QDir::tempPath()).filePath(own));
    if (folder.isEmpty()) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        // Make creates only the last level, so the cache folder itself must exist first.
        if (!cache.isEmpty() && QDir().mkpath(cache))
            folder = Make(QDir(cache).filePath(own));
    }
    return folder;
}
