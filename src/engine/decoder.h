#pragma once

#include "engine/enginesettings.h"
#include "engine/ex.h"
#include "engine/mediaclock.h"
#include "engine/mediaitem.h"
#include "engine/picturemotion.h"
#include "engine/silenceskip.h"

#include <QFile>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <optional>

class StartTrace;
class Wakeup;
struct AVCodecContext;
struct AVFilterContext;
struct AVFilterGraph;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct AVStream;
class Fetcher;
class Engine;
class AudioOutput;

// The playback engine: one long-lived thread that plays one media item at a time. Engine builds
// it together with its audio thread (AudioOutput) and its fetcher (Fetcher).
//
// Threads:
// - Engine thread (this QThread, time-critical, its own event loop): START and every step it
//   calls (open, PreVid, PreAud, the packet loop, clean-up), the FFmpeg callbacks Read and Seek.
// - Main thread: Start (queues START into the engine thread), Configure, the requests SeekTo,
//   StepFrame, SetLoop, SetRate, SetGain, SetScale and Stop, and Pause and Resume (passed on to
//   the audio output).
// - Fetcher thread: DlTimeEmit after every chunk written.
// - Audio thread (AudioOutput): its Paint leaves through this object's Paint; a failed output stops
//   this object (Fail) and leaves through Error.
//
// Requests: the writer stores the value fields, then the pending flag (release); the engine
// loads the flag, then the values (acquire), once per packet. No lock is taken for them. The
// shared fields are private, grouped below by the thread that writes them; the other threads
// read them through the getters.
// Every report leaves through a signal that the receivers connect with queued connections.
class Decoder : public QThread
{
    Q_OBJECT

public:
    // Position reports of Playing that are not positions.
    enum Report {
        ITEM_BEGINS = -1, // an item is starting: playing resumes
        ITEM_ENDS = -2,   // the item played to its end: playing pauses
    };
    // Flags of SeekTo: a ten-second step back lands on the key frame at or before the target,
    // a step forward on the one after it. A plain seek passes 0.
    enum SeekFlag {
        SEEK_BACKWARD = 1,
        SEEK_FORWARD = 16,
        SEEK_EXACT = 32, // StepFrame's: from the key frame before, played from the very moment
    };
    // A media time not set (a loop end, the moment of an exact seek).
    static constexpr int64_t kNoTime = -1;

    ~Decoder() override;

    // Main thread: queue the item into the engine, to start at `resumeSeconds` (the position
    // the session remembered for it; a resume near the end or beyond the bytes on disk starts
    // from 0).
    void Start(const MediaItem &item, int resumeSeconds = 0);
    // Main thread: the settings the engine reads; taken whole by the next item, and the buffer
    // size, "amplify" and skipping silence by the item playing too.
    void Configure(const EngineSettings &settings);
    // The settings handed in last.
    EngineSettings Configured() const;
    // Engine thread: play the item until it is stopped or fails; returns with everything closed.
    void START(const MediaItem &next, int startSeconds);
    void PreVid(AVStream *stream);
    void PreAud(AVStream *stream);
    static int Read(void *opaque, unsigned char *buffer, int size);
    static int64_t Seek(void *opaque, int64_t offset, int whence);
    // Recomputes the playable limit in seconds and emits Downloading when it grows.
    int DlTimeEmit();

    // Requests from other threads.
    void SeekTo(int seconds, int flags = 0);
    // While a video is paused: the picture `frames` frames after (or before, negative) the one
    // shown, decoded from the key frame before it; its sound waits for the resume.
    void StepFrame(int frames);
    // Plays the media time from `from` to `to` (microseconds) over and over: at `to` the sound
    // goes on from `from` without a pause. kNoTime ends the loop, and so does a seek outside it.
    // False (and nothing changed) for a loop shorter than one video frame, or for sound only
    // than kMinSoundLoop.
    bool SetLoop(int64_t from, int64_t to);
    static constexpr int64_t kMinSoundLoop = 50000;
    void SetRate(double value);
    void SetGain(double value);
    void SetScale(int width, int height);
    void Stop();
    // Main thread: pause and resume the audio output, which holds the pictures with the sound.
    void Pause();
    void Resume();

    // What the other threads read of the item playing.
    bool Stopping() const { return stopping; }
    bool Opened() const { return opened; }
    int Duration() const { return duration; }
    // Video frames per second of the item playing (0 without video); valid from Started on.
    double FrameRate() const { return frameRate; }
    // Seconds playable from the bytes on disk (-1 before the item is open); only grows.
    int Playable() const { return maxTime; }
    // Starts queued or running.
    int Starts() const { return starts; }
    // The audio output has a run (from the item's open to its stop), and it is not paused.
    bool AudioRunning() const;
    bool AudioPlaying() const;
    // The requests as they stand.
    double Rate() const { return rate; }
    double Gain() const { return gain; }
    int64_t LoopFrom() const { return loopFrom; }
    int64_t LoopTo() const { return loopTo; }
    // Media time of the picture shown, and of the sound heard (microseconds; MediaClock::kUnknown
    // before there is one).
    int64_t Shown() const;
    int64_t Heard() const;
    // Seconds of the item playing saved by skipping silence, since it started.
    double SilenceSaved() const { return silenceSaved; }
    bool SeekPending() const { return seekPending; }
    int SeekTarget() const { return seekTarget; }
    int SeekFlags() const { return seekFlags; }
    bool ScalePending() const { return scalePending; }
    // Figures for the benchmark: video frames decoded and dropped since the item started, and
    // of the dropped ones those skipped because the audio ahead ran short (the rest are rate skips).
    int DecodedFrames() const { return decodedFrames; }
    int DroppedFrames() const { return droppedFrames; }
    int LowAudioDrops() const { return lowAudioDrops; }

signals:
    void Started(const MediaItem &item, int width, int height);
    void Downloading(int seconds);
    void Loading(double fraction, QString const &text = "");
    void Playing(int seconds, bool seeked = false);
    void Paint(AVFrame *frame);
    void Error(int code, int number = 0, QString const &detail = "");

private:
    friend class Engine;
    friend class EngineProbe; // the engine tests' stand-in for the steps START takes

    Decoder(AudioOutput *audio, Fetcher *fetcher, Wakeup *wakeup, StartTrace *trace);
    // Audio thread: the output failed; stops the item and reports the failure.
    void Fail(int code, int number);

    // decoder.cpp
    void Reset();
    // At an item's start: every setting handed in so far.
    void TakeSettings();
    // While the item plays: the settings that apply at once (the buffer at the next wait,
    // "amplify" at the next volume command), when new ones were handed in. The others wait for
    // the next item, whose look and sound they decide.
    void TakeLiveSettings();
    void Play(int startSeconds);
    void CleanUp();
    // decoder_open.cpp
    void OpenFile();
    void OpenFormat();
    bool PrepareStreams();
    void StartClock();
    void Resume(int startSeconds);
    // decoder_io.cpp
    void PrepareFetch(bool low);
    void WaitFirstChunk();
    // Throws the failure that ended the fetch (a stop throws no error).
    [[noreturn]] void RaiseFetchFailure();
    qint64 Fetched() const;
    int ReadFile(unsigned char *buffer, int size);
    bool WaitForBytes();
    // decoder_loop.cpp
    void Loop();
    void HandleSeek();
    void HandleScale();
    void HandleTempoVolume();
    bool HandleRead();
    void HandleEnd();
    // The reader to the key frame at or before `micros` (audio only: the packet at or before
    // it), the decoders emptied; what lies before `micros` is decoded but neither heard nor shown.
    void SeekExact(int64_t micros);
    // After a seek: the decoders and the reader's buffers emptied.
    void FlushDecoders();
    // decoder_audio.cpp
    void AudioPacket();
    // Samples [from, to) of the audio frame, the first at media time `start`, into the graph.
    void FeedAudio(int64_t start, int from, int to);
    void DrainAudio();
    // A new loop: what is queued beyond its end goes, and a decoder past it returns at once.
    void HandleLoop();
    void LoopBack();
    void VideoPacket();
    void DrainVideo();
    // A decoded frame, given out right after the video packet stamped `sentPts` was taken
    // (MediaClock::kUnknown: none).
    void FilterVideo(int64_t sentPts);
    bool ReceiveVideo();
    bool DecodeKeyAlone();
    bool ShowVideo();
    // At the end of the file: throws when not one audio frame (or, for video, not one video
    // frame) could be decoded, or when the item ends more than kEarlyEndSeconds before its
    // length after decoder failures, so that undecodable media never passes for played.
    void RaiseUndecodable();
    // Remembers a decoder failure other than try-again; returns the result unchanged.
    int Decoded(int result);
    void SendCommand(AVFilterGraph *graph, const char *target, const char *command,
                     const QString &value, int code);
    // Throws the failure that an FFmpeg callback recorded, if any.
    void RaiseIo();

    AudioOutput *const audio; // the audio thread
    Fetcher *const fetcher;   // the progressive fetcher
    // The engine thread's waits sleep here for at most 50 ms; new bytes, the end of a fetch,
    // the audio queue running dry, a stop and a seek end the sleep at once.
    Wakeup *const wakeup;
    StartTrace *const trace; // the steps of the last start (marked here and by the audio thread)

    // Written by the main thread: the requests (value fields first, then the pending flag), read
    // by the engine thread once per packet, which also clears the pending flags; the settings,
    // handed in under settingsLock, then `settingsPending`, which the engine thread clears when
    // it copies them into `settings` (all of them at each start, the live ones while an item
    // plays when the flag is up); Stop's count.
    std::atomic<double> rate{1.0};
    std::atomic<double> gain{1.0};
    std::atomic<int> seekTarget{0};
    std::atomic<int> seekFlags{0};
    std::atomic<bool> seekPending{false};
    std::atomic<int> scaleWidth{0};
    std::atomic<int> scaleHeight{0};
    std::atomic<bool> scalePending{false};
    std::atomic<bool> tempoPending{false};
    std::atomic<bool> volumePending{false};
    std::atomic<int64_t> stepTarget{kNoTime};
    std::atomic<int64_t> loopFrom{kNoTime};
    std::atomic<int64_t> loopTo{kNoTime};
    std::atomic<bool> loopPending{false};
    mutable QMutex settingsLock;
    EngineSettings handed;
    std::atomic<bool> settingsPending{false};
    std::atomic<int> stops{0}; // Stop calls so far; a start queued before a stop is dropped

    // Written by the engine thread, read by the others: the state of the item and the figures
    // for the benchmark. `stopping` is also set by Stop (main thread) and by a failed audio
    // output (audio thread); `maxTime` only grows, from the engine and the fetcher thread alike
    // (DlTimeEmit); `starts` is raised by Start (main thread) and lowered here.
    std::atomic<bool> stopping{true};
    std::atomic<bool> opened{false};
    std::atomic<int> duration{-1};
    std::atomic<int> maxTime{-1};
    std::atomic<double> frameRate{0};
    std::atomic<int> starts{0};
    std::atomic<int> decodedFrames{0};
    std::atomic<int> droppedFrames{0};
    std::atomic<int> lowAudioDrops{0};
    std::atomic<double> silenceSaved{0};
    // The time estimated for the last key frame decoded alone, and the one it took once decoded
    // again in turn (Shown reports the second for the first).
    std::atomic<int64_t> aloneAt{INT64_MIN};
    std::atomic<int64_t> aloneTurn{INT64_MIN};
    std::atomic<int> timeIndex{0}; // audio index entry where DlTimeEmit's search starts (also fetcher)

    // Engine thread only.
    EngineSettings settings;
    MediaItem item;             // the item playing, copied at START
    int ticket = 0;             // value of `stops` when the running start was queued
    QFile file;
    qint64 size = 0;            // bytes of the media file when complete
    qint64 readPos = 0;         // FFmpeg's read position in the file
    int audioEntries = 0;
    int audioTimeBase[2] = {0, 1};
    int videoTimeBase[2] = {0, 1};
    double videoCount = 0;      // video frames decoded since the start or the last seek
    bool seeked = false;        // the next position report is the first after a seek
    int lastSecond = -1;        // last position reported
    bool repeatedKey = false;   // the decoder's next frame is a key frame already shown
    int keyDelay = 0;           // frames the video decoder holds back (frame threads, reordering)
    int audioFrames = 0;        // audio frames decoded since the item started
    int decodeError = 0;        // the decoders' last failure in this item (an FFmpeg error)
    MediaClock clock;           // media time of the frames pushed to the audio thread
    SilenceSkip silence;        // the quiet stretches of the sound decoded
    // Whether the picture moves: a quiet stretch is sped up only while it is still.
    PictureMotion motion;
    // The item has made a sound: before it, nothing counts as a quiet stretch (the silent track
    // of a video packed without sound plays at its rate).
    bool soundHeard = false;
    double speed = 1.0;         // media time played per second now: the rate, or a quiet stretch's
    int64_t audioFrom = kNoTime; // after an exact seek: sound before this media time is not played
    int64_t videoFrom = kNoTime; // ... and pictures before this one not shown
    int64_t activeFrom = kNoTime; // the loop in force: from its start ...
    int64_t activeTo = kNoTime;   // ... to its end (kNoTime: none)
    int64_t fedTo = 0;          // media time at the end of the sound fed into the graph
    AVFormatContext *format = nullptr;
    AVCodecContext *videoCodec = nullptr;
    AVCodecContext *audioCodec = nullptr;
    AVStream *audioStream = nullptr;
    AVStream *videoStream = nullptr;
    AVFilterGraph *audioGraph = nullptr;
    AVFilterGraph *videoGraph = nullptr;
    AVFilterContext *videoIn = nullptr;
    AVFilterContext *videoOut = nullptr;
    AVFilterContext *audioIn = nullptr;
    AVFilterContext *audioOut = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *videoFrame = nullptr;
    AVFrame *audioFrame = nullptr;
    unsigned char *ioBuffer = nullptr;
    AVIOContext *io = nullptr;
    std::optional<EX> ioError; // failure recorded inside Read or Seek, raised after FFmpeg returns
};
