#pragma once

#include "captions/captionfollower.h"

#include <QObject>
#include <QSet>
#include <QStringList>

class CaptionFetch;
class CaptionSettings;
class Decoder;
class Playback;

// The captions of the item that plays: the languages it has, the track of the language in use
// (read from the course folder, fetched into it first from the content-delivery hosts when it
// is not there), and the cues that show as it plays, on the media clock (the sound heard while
// it plays, the picture shown while paused). Every control (the captions button, `c`, the
// language menu, the transcript, the captions over the picture) asks this object and shows what
// it announces. A track that cannot be had leaves the item without captions, said once.
// Main thread.
class CaptionSession : public QObject
{
    Q_OBJECT

public:
    CaptionSession(Playback *playback, Decoder *decoder, CaptionSettings *settings, const QString &interfaceTag,
                   QObject *parent = nullptr);

    CaptionSettings *Settings() const { return settings; }
    // The playing item's languages, the interface's first.
    const QStringList &Languages() const { return languages; }
    // The language whose track is in use or on its way (empty: none).
    const QString &Language() const { return language; }
    // Uses `tag`'s track from now on, and for later items that have it.
    void Choose(const QString &tag);
    // Captions over the picture on or off (the setting).
    bool Shown() const;
    void Toggle();

    // The track in use (empty while none is loaded).
    const CaptionTrack &Track() const { return follower.Track(); }
    const QVector<int> &Showing() const { return follower.Showing(); }
    int Current() const { return follower.Current(); }
    // Media time in milliseconds (-1: none yet).
    qint64 Clock() const;
    // Looks at the media clock now (a frame stepped while paused).
    void Follow() { follower.Follow(); }
    // Plays from a cue's start.
    void SeekTo(int cue);
    // To the start of the next (1) or previous (-1) cue; false when there is none.
    bool Step(int direction);

    // How late each cue edge was met since the track was loaded (CaptionFollower::Lags).
    const QVector<qint64> &Lags() const { return follower.Lags(); }

signals:
    // The item's languages, the language in use or its track changed.
    void TrackChanged();
    // The cues showing or the transcript's current line changed.
    void CuesChanged();
    // The track of `tag` cannot be had for the playing item (said once per item and language).
    void Unavailable(const QString &tag);

private:
    void Begin();
    void Load();
    void Fetched(const QString &path);
    void Failed(const QString &path);
    void Run();
    QString Path(const QString &tag) const;

    Playback *playback;
    Decoder *decoder;
    CaptionSettings *settings;
    QString interfaceTag;
    CaptionFetch *fetch;
    CaptionFollower follower;
    QStringList languages;
    QString language;
    QSet<QString> told; // languages whose failure was said for this item
    // The start of the cue last sought (-1: none): seeks land on whole seconds, before it, and
    // the next step goes on from the cue sought rather than the one before it.
    qint64 target = -1;
};
