#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

class Win;

// The MPRIS2 root interface (org.mpris.MediaPlayer2): raise the window, quit, and who we are.
class MprisRoot : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ Yes)
    Q_PROPERTY(bool CanRaise READ Yes)
    Q_PROPERTY(bool HasTrackList READ No)
    Q_PROPERTY(bool Fullscreen READ No)
    Q_PROPERTY(bool CanSetFullscreen READ No)
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)
public:
    MprisRoot(QObject *parent, Win *win);

    bool Yes() const { return true; }
    bool No() const { return false; }
    QString Identity() const;
    QString DesktopEntry() const;
    QStringList SupportedUriSchemes() const;
    QStringList SupportedMimeTypes() const { return {}; }

public slots:
    void Raise();
    // Closes the window as its close button does (refused while an exam runs).
    void Quit();

private:
    Win *win;
};
