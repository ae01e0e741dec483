#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

class Mpris;
class Playback;
class Win;

// The MPRIS2 player interface (org.mpris.MediaPlayer2.Player) over the window's session: the
// same toggle, seeks, item starts, rate and volume as the window's own controls. Positions and
// lengths are in microseconds, as MPRIS counts them; the window counts whole seconds.
class MprisPlayer : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(double Rate READ Rate WRITE SetRate)
    Q_PROPERTY(double MinimumRate READ MinimumRate)
    Q_PROPERTY(double MaximumRate READ MaximumRate)
    Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(bool CanGoNext READ CanGoNext)
    Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
    Q_PROPERTY(bool CanPlay READ HasItem)
    Q_PROPERTY(bool CanPause READ HasItem)
    Q_PROPERTY(bool CanSeek READ HasItem)
    Q_PROPERTY(bool CanControl READ CanControl)
public:
    MprisPlayer(Mpris *parent, Win *win);


    QString PlaybackStatus() const;
    double Rate() const;
    void SetRate(double rate);
    // The slowest and the fastest rate the player offers.
    double MinimumRate() const;
    double MaximumRate() const;
    double Volume() const;
    void SetVolume(double volume);
    QVariantMap Metadata() const;
    qlonglong Position() const;
    bool CanGoNext() const;
    bool CanGoPrevious() const;
    bool HasItem() const;
    bool CanControl() const { return true; }
    // The track id of the item on screen.
    QDBusObjectPath TrackId() const;

public slots:
    void PlayPause();
    void Play();
    void Pause();
    void Stop();
    void Next();
    void Previous();
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath &track, qlonglong position);
    void OpenUri(const QString &uri);

signals:
    void Seeked(qlonglong position);

private:
    // Whether the item on screen is paused (false while it plays or when none is on screen).
    bool Paused() const;

    Win *win;
    Playback *playback;
};
