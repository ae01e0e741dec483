#pragma once

#include "engine/ex.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <atomic>
#include <optional>

struct AVCodecContext;
struct AVFilterContext;
struct AVFilterGraph;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVInputFormat;
struct AVPacket;
struct AVStream;
class Downloader;
class Player;
class WMedia;

// The playback engine: one long-lived thread that plays one media item at a time.
//
// Threads:
// - Engine thread (this QThread, time-critical, its own event loop): START and every step it
//   calls (open, PreVid, PreAud, the packet loop, clean-up), the FFmpeg callbacks Read and Seek.
// - Main thread: Start (queues START into the engine thread) and the requests SeekTo, SetRate,
//   SetGain, SetScale and Stop.
// - Fetcher thread: DlTimeEmit after every chunk written.
// - Audio thread (Player): emits Paint and Error on this object.
//
// Requests: the writer stores the value fields, then the pending flag (release); the engine
// loads the flag, then the values (acquire), once per packet. No lock is taken for them.
// Every report leaves through a signal that the receivers connect with queued connections.
class Decoder : public QThread
{
    Q_OBJECT

public:
    Decoder();
    ~Decoder() override;

    // Main thread: queue the item into the engine with its remembered position.
    void Start(WMedia *item);
    // Engine thread: play the item until it is stopped or fails; returns with everything closed.
    void START(WMedia *item, int startSeconds);
    void PreVid(AVStream *stream);
    void PreAud(AVStream *stream);
    static int Read(void *opaque, unsigned char *buffer, int size);
    static int64_t Seek(void *opaque, int64_t offset, int whence);
    // Recomputes the playable limit in seconds and emits Downloading when it grows.
    int DlTimeEmit();

    // Requests from other threads.
    void SeekTo(int seconds, int flags = 0);
    void SetRate(double value);
    void SetGain(double value);
    void SetScale(int width, int height);
    void Stop();

    Player *player = nullptr;
    Downloader *downloader = nullptr;
    std::atomic<double> rate{1.0};
    std::atomic<double> gain{1.0};
    double videoCount = 0;
    std::atomic<bool> stopping{true};
    std::atomic<bool> scalePending{false};
    std::atomic<bool> tempoPending{false};
    std::atomic<bool> volumePending{false};
    std::atomic<bool> seekPending{false};
    bool seeked = false;
    std::atomic<bool> opened{false};
    std::atomic<int> duration{-1};
    std::atomic<int> maxTime{-1};
    qint64 size = 0;
    std::atomic<int> seekTarget{0};
    std::atomic<int> scaleWidth{0};
    std::atomic<int> scaleHeight{0};
    qint64 readPos = 0;
    int audioTimeBase[2] = {0, 1};
    std::atomic<int> timeIndex{0};
    int audioEntries = 0;
    int videoTimeBase[2] = {0, 1};
    std::atomic<int> seekFlags{0};
    QDir dir;
    QFile file;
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
    int lastSecond = -1;
    std::atomic<int> starts{0};
    // Figures for the benchmark: video frames decoded and dropped since the item started, and
    // of the dropped ones those skipped because the audio ahead ran short (the rest are rate skips).
    std::atomic<int> decodedFrames{0};
    std::atomic<int> droppedFrames{0};
    std::atomic<int> lowAudioDrops{0};

signals:
    void Started(WMedia *item, int width, int height);
    void Downloading(int seconds);
    void Loading(double fraction, QString const &text = "");
    void Playing(int seconds, bool seeked = false);
    void Paint(AVFrame *frame);
    void Error(int code, int number = 0, QString const &detail = "");

private:
    // decoder.cpp
    void Reset();
    void Play(WMedia *item, int startSeconds);
    void CleanUp();
    // decoder_open.cpp
    void OpenFile(WMedia *item);
    void OpenFormat();
    const AVInputFormat *Probe();
    bool PrepareStreams(WMedia *item);
    void Resume(int startSeconds);
    // decoder_io.cpp
    void PrepareFetch(WMedia *item, bool low);
    void WaitFirstChunk();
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
    void AudioPacket();
    void VideoPacket();
    void DrainVideo();
    void FilterVideo();
    bool ReceiveVideo();
    bool DecodeKeyAlone();
    bool ShowVideo();
    // At the end of the file: throws when not one audio frame (or, for video, not one video
    // frame) could be decoded, so that undecodable media never passes for played.
    void RaiseUndecodable();
    // Remembers a decoder failure other than try-again; returns the result unchanged.
    int Decoded(int result);
    void SendCommand(const char *target, const char *command, const QString &value, int code);
    // Throws the failure that an FFmpeg callback recorded, if any.
    void RaiseIo();

    unsigned char *ioBuffer = nullptr;
    AVIOContext *io = nullptr;
    std::optional<EX> ioError; // failure recorded inside Read or Seek, raised after FFmpeg returns
    std::atomic<int> stops{0};  // Stop calls so far; a start queued before a stop is dropped
    int ticket = 0;             // value of `stops` when the running start was queued
    bool repeatedKey = false;   // the decoder's next frame is a key frame already shown
    int audioFrames = 0;        // audio frames decoded since the item started
    int decodeError = 0;        // the decoders' last failure in this item (an FFmpeg error)
};
