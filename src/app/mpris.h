#pragma once

#include <QObject>
#include <QVariantMap>

class Win;

// The player on the session bus as MPRIS2 describes a media player
// (org.mpris.MediaPlayer2.kaverlon at /org/mpris/MediaPlayer2), for media keys and desktop
// widgets. Its two interfaces are the adaptors MprisRoot and MprisPlayer; every request goes
// through the window's own session calls, and each change the window reports goes out as
// PropertiesChanged. Without a session bus, or with the name taken, the player runs without it
// (said once on standard error).
class Mpris : public QObject
{
    Q_OBJECT
public:
    explicit Mpris(Win *win);

    // The bus name and the object path.
    static const char *const kService;
    static const char *const kPath;

    // The player interface's properties as they stand.
    QVariantMap PlayerProperties() const;

private:
    // Sends PropertiesChanged with the properties that differ from those last sent.
    void Changed();

    Win *win;
    QVariantMap sent;
};
