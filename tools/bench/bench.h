#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <vector>

struct AVFrame;
class CaptionFollower;
class Engine;

// What one run plays: the file, the rate, the graph shape and how much to measure.
struct BenchOptions
{
    QString file;
    double rate = 1.0;
    bool gpu = false;
    int boxWidth = 900;
    int boxHeight = 506;
    double seconds = 0; // 0: the whole file
    int seeks = 0;
    QString cdn;        // content-delivery host pattern of a simulator; empty: play FILE in place
    int pcache = 2;     // MiB a read waits for when it catches up with the download
    bool trace = false; // also print when each step of the start was reached
    bool skipSilence = false;
};

// Plays one ".qiro" through the real engine and audio output, with a frame counter in place of
// a video surface, and prints one line of key=value figures when the run ends.
class Bench : public QObject
{
    Q_OBJECT

public:
    explicit Bench(const BenchOptions &options);
    ~Bench() override;

    // Starts the run; returns false when the file cannot be staged.
    bool Run();
    QString Figures() const;
    // One line per step of the start reached, in the order reached: its name and the
    // milliseconds from Decoder::Start, and the step's cost (from the step reached before it).
    QString Trace() const;

signals:
    void Finished();

private:
    void OnStarted();
    void OnPlaying(int seconds, bool seeked);
    void OnPaint(AVFrame *frame);
    void OnError(int code, int number, const QString &detail);
    void NextSeek();
    void Finish();
    void CheckFetched();

    BenchOptions options;
    QTemporaryDir folder;
    std::unique_ptr<Engine> engine;
    // Follows a track of a cue every 700 ms on the sound heard, as the captions do: how late
    // each cue edge is met, in media time (cue_lag_*).
    std::unique_ptr<CaptionFollower> captions;
    qint64 fileSize = 0;
    qint64 fetchedMs = -1;     // from Start until the whole file is on disk
    double fetchCpuSeconds = 0; // CPU of the fetcher's threads until then
    QElapsedTimer clock;
    double cpuAtStart = 0;
    double mediaSeconds = 0;
    int lastSecond = -1;
    std::atomic<int> shown{0};
    int late = 0; // paced frames shown more than a frame interval behind the audio (audio thread)
    qint64 firstAudioMs = -1;
    std::atomic<qint64> firstFrameMs{-1};
    std::vector<double> offsets;      // ms, audio-to-video offset of paced frames (audio thread)
    std::vector<double> heardOffsets; // ms, the same in output time: as long as it is heard
    std::vector<double> seekLatency;  // ms, seek request to its first frame (audio thread)
    std::atomic<qint64> seekAsked{-1}; // ns on `clock` of the outstanding seek, -1 for none
    double cpuSeconds = 0;
    std::atomic<int> seeksDone{0};
    std::atomic<double> frameRate{0}; // video frames per second of the item
    int error = 0;
    bool finished = false;
};
