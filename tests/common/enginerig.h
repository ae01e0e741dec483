#pragma once

#include "engine/engine.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

// Test media made from FFmpeg's lavfi sources and packed with kaverlon-qiro, cached in the
// build folder so that each clip is made once.
namespace Media {
// A clip of the given length: video of width x height at 30 frames per second with stereo
// audio, or audio only when width is 0. Returns its path, or an empty string on failure.
QString Clip(int seconds, int width = 0, int height = 0);
// A 6 s clip whose picture and sound change together at every whole second: a black picture
// with one white frame, silence with a 100 ms beep. 25 frames per second, AAC at the given
// sample rate and channel count.
QString FlashClip(int sampleRate, int channels);
// Media time (microseconds of sound from the start of the file) of every beep onset of a
// ".qiro" clip, read from its decoded audio.
QList<qint64> BeepOnsets(const QString &clip);
// An 8 s clip of tone and quiet: the quiet stretches (silence, or a hum at -50 dBFS) are listed
// with their start and length in microseconds. Audio only, or over the picture of a lavfi video
// source ("color=c=gray:size=320x180:rate=25").
QString QuietClip(const QString &picture = QString());
// A 4 s video at 320x180 made without any sound: the packer gives it a silent track.
QString MuteClip();
const QList<QPair<qint64, qint64>> &QuietStretches();
}

// Receives the engine's reports on the main thread, through queued connections, as the main
// window does; the spies below watch it, so that they are only touched by the main thread.
class EngineReports : public QObject
{
    Q_OBJECT

public:
    explicit EngineReports(Decoder *decoder);

signals:
    void Started(const MediaItem &item, int width, int height);
    void Playing(int seconds, bool seeked);
    void Error(int code, int number, const QString &detail);
    void Loading(double fraction, const QString &text);
};

// One engine as the main window builds it, fetching from `cdnHost` and playing items out of a
// temporary course folder, with spies on every signal and a counter that frees painted frames.
class EngineRig
{
public:
    explicit EngineRig(const QString &cdnHost = QString());
    ~EngineRig();

    // Copies the clip into the course folder as the file of a new item and returns the item.
    MediaItem Item(const QString &clip, bool audio = false);
    // An item whose file holds the given bytes; `size` is the item's announced size.
    MediaItem ItemWithBytes(const QByteArray &bytes, qint64 size);
    QString FilePath(const MediaItem &item) const;
    // Hands the engine these settings.
    void Configure(const EngineSettings &settings);
    // Waits until no start is queued or running.
    bool WaitIdle(int ms = 20000);
    // Positions reported by Playing (seconds >= 0), in order.
    QList<int> Positions() const;

    QTemporaryDir folder;
    Engine engine;
    Decoder &decoder = engine.decoder();
    AudioOutput &player = engine.audio();
    Fetcher &downloader = engine.fetcher();
    std::atomic<int> painted{0};
    std::atomic<int> paintedWidth{0};  // size of the last painted frame
    std::atomic<int> paintedHeight{0};
    // Times (ms on `clock`) and numbers (in decoding order since the start) of every painted
    // frame, in order; read them under `paintLock`.
    QElapsedTimer clock;
    QMutex paintLock;
    QList<qint64> paintTimes;
    QList<int> paintNumbers;
    // For every painted frame: the media time heard as it was painted (AudioOutput::HeardMedia)
    // and whether its top-left pixel is bright.
    QList<qint64> paintHeard;
    QList<bool> paintBright;
    // ... and its media time (its timestamp).
    QList<qint64> paintMedia;
    // Frames decoded, dropped and painted when the end of the file was first reported (taken on
    // the engine thread, before it rewinds).
    std::atomic<int> decodedAtEnd{-1};
    std::atomic<int> droppedAtEnd{-1};
    std::atomic<int> paintedAtEnd{-1};
    // Numbers of the frames painted so far (a copy taken under `paintLock`).
    QList<int> PaintNumbers();
    EngineReports reports{&decoder};
    QSignalSpy started{&reports, &EngineReports::Started};
    QSignalSpy playing{&reports, &EngineReports::Playing};
    QSignalSpy errors{&reports, &EngineReports::Error};
    QSignalSpy loading{&reports, &EngineReports::Loading};

private:
    int nextId = 1;
};
