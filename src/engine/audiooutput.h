#pragma once

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <deque>

class StartTrace;
class Wakeup;
struct AVFrame;
class QAudioOutput;
class QIODevice;

// The audio thread: plays the audio frames of the item and releases its video frames on the
// audio clock.
//
// Threads:
// - Audio thread (run, time-critical, one run per item): takes frames from `frames`, writes
//   audio to the output, stamps video frames and emits Paint / Failed (Engine passes both on
//   to the Decoder).
// - Engine thread: Start (from Decoder::PreAud), Push, Seek, Jump, CutAfter, Queued.
// - Main thread: Pause, Resume, Stop. Any thread: Flush, Shown, Heard.
//
// `frames` and `pending` are guarded by `mutex`; every wait happens under it. The flags
// `running`, `playing` and `seeking` are written without the mutex, and each write is followed
// by a wake of the matching condition; other threads read them through Running, Playing and
// Seeking. Frames in both lists belong to this object; a frame
// handed out through Paint belongs to the receiver.
//
// Presentation clock: when a video frame leaves the queue it is stamped with the output time at
// which its media time will be heard, through the audio frames written lately: each carries
// the media time it covers (`pkt_duration`, microseconds), which its sound may cover faster
// than the rate (a shortened silence), so that each maps its stretch of output time to media
// time at its own speed; a time past the last one runs on at that one's speed. An empty audio
// frame marks a return to an earlier time (a loop), after which the audio written so far counts
// as without media time. It is released once the
// audio heard passes that stamp. (A frame without a media time, or one taken before any audio
// of its run or seek was written, is stamped with the output time of the audio written.) The
// output takes audio in bursts, so what it has taken runs ahead of what is heard; the heard
// time follows the output's elapsed wall time between bursts (HeardTime). A due frame is
// released after each audio write and on each 2 ms wait for room, so that frames leave one at
// a time as they fall due. A frame leaves through Paint with its media time as its timestamp.
class AudioOutput : public QThread
{
    Q_OBJECT

public:
    // `drained` is woken whenever the queue or the frames waiting for their time run empty.
    // `trace` takes the audio thread's steps of an item's start.
    AudioOutput(Wakeup *drained, StartTrace *trace, QObject *parent = nullptr);
    ~AudioOutput() override;

    // Engine thread: takes ownership of the frame; blocks while the queue is full.
    void Push(AVFrame *frame);
    // Any thread: frees every queued and pending frame.
    void Flush();
    // Engine thread: waits for the previous run, then starts a run on this device and format.
    // Every frame pushed carries its media time in microseconds (MediaClock) as its timestamp.
    void Start(const QAudioDeviceInfo &outputDevice, const QAudioFormat &outputFormat);
    // Main or engine thread: ends the run; nothing blocks afterwards.
    void Stop();
    void Pause();
    void Resume();
    // Engine thread: the audio pushed next plays on from an earlier media time, after the
    // audio queued so far (a loop's return).
    void Jump();
    // Engine thread: frees the queued audio that starts after `media` and the queued or waiting
    // pictures beyond it (a loop set behind what was decoded).
    void CutAfter(qint64 media);
    // Engine thread, after a video seek: drop queued audio and show the next video frame at once.
    void Seek();
    // Number of frames in the queue.
    int Queued();
    // Engine thread: true while a video frame waits for its time.
    bool Pending();
    // Engine thread: the audio queued and not yet heard has run short since it last reached
    // its normal level; video frames are then skipped until it recovers. A start or a flush
    // empties the queue: the test stays off until the queue has filled again.
    bool AudioLow();

    // Output choice from the audio settings (runs inside Decoder::PreAud).
    static QAudioDeviceInfo ChooseDevice(const QString &name);
    static QAudioFormat ChooseFormat(const QAudioDeviceInfo &device, int channels, int rate,
                                     bool mono, const QString &sample);
    // FFmpeg's name of the format's samples: "s16", "s32", "u8" or "flt". Normalises the
    // sample size of the format to match.
    static QString SampleName(QAudioFormat &format);

    // Run state, read by every thread: a run is on (from Start to Stop; the thread itself may
    // still be finishing), it is not paused, a seek waits for its first video frame.
    bool Running() const { return running; }
    bool Playing() const { return playing; }
    bool Seeking() const { return seeking; }
    // Figures for the benchmark: audio writes and times the output ran dry while playing.
    long long Writes() const { return writes; }
    int Underruns() const { return underruns; }
    // Audio thread only (for a directly connected Paint receiver): the media time
    // (microseconds) of the audio being heard now; MediaClock::kUnknown before the first audio
    // of the run or of the last seek is written.
    qint64 HeardMedia();
    // Audio thread only, likewise: the output microseconds since the media time `media` was
    // heard (negative: before it is heard); 0 before the first audio of the run or of the last
    // seek is written.
    qint64 HeardSince(qint64 media);
    // Any thread: the media time of the last frame painted, and the media time heard when the
    // audio thread last looked (after every write, every 2 ms while frames wait); kUnknown
    // before there is one.
    qint64 Shown() const { return shownMedia; }
    qint64 Heard() const { return heardMedia; }

signals:
    // Audio thread: a video frame falls due; the receiver owns it.
    void Paint(AVFrame *frame);
    // Audio thread: the output failed with a QAudio::Error; the run has ended.
    void Failed(int code, int number);

protected:
    void run() override;

private:
    void Wake();
    bool TakeFrame(AVFrame *&frame);
    void Stamp(AVFrame *frame);
    void Painted(AVFrame *frame);
    qint64 Due(const AVFrame *frame) const;
    bool WriteAudio(AVFrame *frame);
    void WaitForRoom();
    void Release();
    // Output clock, microseconds of output since the run began: audio handed to the output,
    // audio still in its buffer, audio the output has taken (the first minus the second), and
    // audio heard (audio thread only: it moves the clock's anchor).
    qint64 Micros(qint64 bytes) const;
    qint64 WrittenTime() const;
    qint64 BufferedTime() const;
    qint64 PlayedTime() const;
    qint64 HeardTime();
    qint64 BufferTime() const;
    // The media time heard at output time `output`, and the output time at which `media` is
    // heard, through the audio frames written (at least one).
    qint64 MediaAt(qint64 output) const;
    qint64 OutputAt(qint64 media) const;

    friend class EngineProbe; // the engine tests' stand-in for a run

    // Run state: `running` is written by Start (engine thread) and Stop (main, engine or audio
    // thread), `playing` by Pause and Resume (main thread), `seeking` by Seek (engine thread) and
    // the audio thread; each write is followed by a wake. Read by every thread.
    std::atomic<bool> running{false};
    std::atomic<bool> playing{false};
    std::atomic<bool> seeking{false};
    // Written by the audio thread (the figures reset by Start before the run): the benchmark's
    // figures, and the steady-clock microseconds at which all audio written so far will have
    // been heard (read by the engine thread).
    std::atomic<long long> writes{0};
    std::atomic<int> underruns{0};
    std::atomic<qint64> heardBy{0};
    std::atomic<qint64> shownMedia{INT64_MIN};
    std::atomic<qint64> heardMedia{INT64_MIN};

    // Guarded by `mutex`: the queue from the engine thread and the stamped video frames.
    QMutex mutex;
    QWaitCondition frameReady;
    QWaitCondition spaceReady;
    QWaitCondition resume;
    // A video frame waiting for its time: due when the output time heard passes `due`.
    struct Stamped
    {
        AVFrame *frame;
        qint64 due;
    };
    QList<AVFrame *> frames;
    QList<Stamped> pending;
    int releasing = 0; // frames taken from `pending` whose Paint is not emitted yet
    qint64 queuedSamples = 0; // audio samples in `frames`
    bool filled = false;      // the audio ahead reached its normal level since the last flush

    Wakeup *const drained;
    StartTrace *const trace;

    // Written by Start before the run begins, read by the audio thread.
    QAudioFormat format;
    QAudioDeviceInfo device;

    // Audio thread only.
    bool firstFrame = true;
    QAudioOutput *output = nullptr;
    QIODevice *sink = nullptr;
    int bufferBytes = 0;
    int periodBytes = 0;   // the output's period: the least it takes when a frame does not fit
    int frameBytes = 0;
    int sampleRate = 1;
    qint64 written = 0;    // bytes handed to the output in this run
    bool paused = false;   // writing stopped on purpose (pause, seek) since the last write
    // The audio frames written lately, oldest first: where each begins in output time and in
    // media time, its length in output time and the media microseconds per output microsecond.
    // Empty before the first audio of the run, of a seek or of a loop's return.
    struct Written
    {
        qint64 output;
        qint64 media;
        qint64 length;
        double speed;
    };
    std::deque<Written> runs;
    qint64 heardFrom = 0;  // heard clock: output time heard at the output's elapsed time...
    qint64 heardAt = 0;    // ...heardAt, running on from there with the wall clock
};
