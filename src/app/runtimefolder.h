#pragma once

#include <QString>

// The folder of the player's lock and socket: one that only this user can enter, so that no
// other local user can plant a lock that stops the player or a socket that takes its links.
// First the session's runtime folder (XDG_RUNTIME_DIR), else "kaverlon-<uid>" in the temporary
// folder, else "kaverlon-<uid>" in the user's cache folder; each is created 0700 when missing
// and used only when it is a real folder (no link; the session's may be one), owned by this user
// and closed to others.
class RuntimeFolder
{
public:
    // The first private folder of the three; empty when none can be had. Says on standard error
    // why a folder was passed over, once per folder.
    static QString Find();
    // True when the path is a folder, not a link, owned by this user and closed to every other.
    static bool Private(const QString &path);
    // True when the path does not exist or belongs to this user.
    static bool Ours(const QString &path);

private:
    // Creates the folder (0700) when missing; the path when it is private, else empty.
    static QString Make(const QString &path);
    static void Tell(const QString &path, const char *why);
};
