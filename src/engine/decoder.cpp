/*
 * Drives the playback of one media item at a time on the decoder's own thread and takes the
 * requests of other threads. Start queues START into the thread's event loop; START resets the
 * state, lets Play open the item and run the loop, and closes everything in CleanUp. Requests
 * store their values in atomics and raise a pending flag last, so a reader that sees the flag sees
 * the values too. The count of stops decides whether a queued start is still wanted.
 */
#include "engine/decoder.h"

#include "engine/fetcher.h"
#include "engine/audiooutput.h"
#include "engine/starttrace.h"
#include "engine/wakeup.h"

namespace {
const int64_t kMicrosPerSecond = 1000000;
}

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

Decoder::Decoder(AudioOutput *audio, Fetcher *fetcher, Wakeup *wakeup, StartTrace *trace)
    : audio(audio), fetcher(fetcher), wakeup(wakeup), trace(trace)
{
    qRegisterMetaType<AVFrame *>("AVFrame*");
    qRegisterMetaType<MediaItem>("MediaItem");
    av_log_set_level(AV_LOG_QUIET);
    packet = av_packet_alloc();
    videoFrame = av_frame_alloc();
    audioFrame = av_frame_alloc();
    // A QThread object belongs to the thread that created it; moved here, the calls queued to it
    // run on the engine thread instead.
    moveToThread(this);
    start(QThread::TimeCriticalPriority);
}

Decoder::~Decoder()
{
    // START occupies the event loop while an item plays, so quit() takes effect only once Stop has
    // made it return. The packet and frames are freed after wait() because the thread uses them
    // until then.
    Stop();
    quit();
    wait();
    av_packet_free(&packet);
    av_frame_free(&videoFrame);
    av_frame_free(&audioFrame);
}

void Decoder::Start(const MediaItem &item, int resumeSeconds)
{
    ++starts;
    trace->Begin();
    // Read when the start is queued: if it is 4 here and a Stop makes it 5 before the call runs,
    // START is skipped, while the count of starts is still lowered.
    const int queued = stops;
    QMetaObject::invokeMethod(
        this,
        [this, item, resumeSeconds, queued] {
            ticket = queued;
            if (queued == stops)
                START(item, resumeSeconds);
            --starts;
        },
        Qt::QueuedConnection);
}

void Decoder::Configure(const EngineSettings &settings)
{
    {
        QMutexLocker hold(&settingsLock);
        handed = settings;
    }
    settingsPending = true;
}

EngineSettings Decoder::Configured() const
{
    QMutexLocker hold(&settingsLock);
    return handed;
}

void Decoder::TakeSettings()
{
    // Cleared before the copy: settings handed in between the two raise the flag again and are
    // copied once more rather than lost.
    settingsPending = false;
    QMutexLocker hold(&settingsLock);
    settings = handed;
}

void Decoder::TakeLiveSettings()
{
    if (!settingsPending.exchange(false))
        return;
    QMutexLocker hold(&settingsLock);
    settings.cacheMiB = handed.cacheMiB;
    settings.amplify = handed.amplify;
    if (handed.skipSilence && !settings.skipSilence) {
        silence.Reset(); // what was heard while it was off does not count as quiet
        motion.Reset();  // nor what was seen
    }
    settings.skipSilence = handed.skipSilence;
}

void Decoder::START(const MediaItem &next, int startSeconds)
{
    trace->Mark(StartTrace::kTaken);
    item = next;
    Reset();
    try {
        Play(startSeconds);
    } catch (const EX &ex) {
        // Once stopping is set, the failure either follows from a stop or comes after Fail, which
        // has sent its own Error.
        if (!stopping)
            emit Error(ex.code, ex.number, ex.detail);
    }
    CleanUp();
}

void Decoder::Reset()
{
    seekPending = false;
    seeked = false;
    stopping = false;
    readPos = 0;
    timeIndex = 0;
    videoCount = 0;
    repeatedKey = false;
    audioFrames = 0;
    decodeError = AVERROR_INVALIDDATA; // reported when the decoders took everything without a frame
    maxTime = -1;
    lastSecond = -1;
    duration = -1;
    decodedFrames = 0;
    droppedFrames = 0;
    lowAudioDrops = 0;
    silenceSaved = 0;
    silence.Reset();
    motion.Reset();
    soundHeard = false;
    // The rate and gain outlast an item, unlike the loop and a pending seek, which are dropped
    // here.
    speed = rate;
    audioFrom = videoFrom = kNoTime;
    loopFrom = loopTo = activeFrom = activeTo = kNoTime;
    loopPending = false;
    fedTo = 0;
    frameRate = 0;
    ioError.reset();
    TakeSettings();
    if (ticket != stops)
        stopping = true; // stopped after this start was queued
    emit Playing(ITEM_BEGINS);
}

void Decoder::Play(int startSeconds)
{
    OpenFile();
    OpenFormat();
    if (!PrepareStreams())
        return;
    Resume(startSeconds);
    Loop();
}

void Decoder::CleanUp()
{
    audio->Stop();
    fetcher->Stop();
    file.close();
    // From here on SeekTo and StepFrame refuse requests.
    opened = false;
    audioStream = nullptr;
    videoStream = nullptr;
    avcodec_free_context(&videoCodec);
    avcodec_free_context(&audioCodec);
    avfilter_graph_free(&videoGraph);
    avfilter_graph_free(&audioGraph);
    videoIn = videoOut = audioIn = audioOut = nullptr;
    if (format)
        format->pb = nullptr; // the I/O context is ours, freed below
    avformat_close_input(&format);
    // FFmpeg may have replaced the buffer it was given, so the one in use is freed through the
    // context.
    if (io)
        av_freep(&io->buffer);
    avio_context_free(&io);
    av_freep(&ioBuffer);
    av_packet_unref(packet);
    av_frame_unref(videoFrame);
    av_frame_unref(audioFrame);
}

void Decoder::SeekTo(int seconds, int flags)
{
    if (seekPending || !opened)
        return;
    seekTarget = seconds;
    if (maxTime < seconds)
        return;
    const int64_t micros = int64_t(seconds) * kMicrosPerSecond;
    // Seeks come in whole seconds, so the second that contains the loop's start counts as inside:
    // with a loop from 10.5 s, a seek to 10 keeps it and a seek to 9 ends it.
    if (loopTo != kNoTime && (micros + kMicrosPerSecond <= loopFrom || micros > loopTo))
        SetLoop(kNoTime, kNoTime);
    seekFlags = flags;
    seekPending = true;
    audio->Flush();
}

void Decoder::SetRate(double value)
{
    rate = value;
    tempoPending = true;
}

void Decoder::StepFrame(int frames)
{
    const int64_t shown = Shown();
    if (seekPending || !opened || frameRate <= 0 || shown == MediaClock::kUnknown)
        return;
    // At 25 frames per second one frame is 40000 microseconds, so a step back from 2000000 aims at
    // 1960000. stepTarget carries that moment, while seekTarget holds only its whole second, 1.
    const int64_t target = qMax<int64_t>(0, shown + int64_t(frames * kMicrosPerSecond / frameRate));
    if (target / kMicrosPerSecond > maxTime)
        return;
    stepTarget = target;
    seekTarget = int(target / kMicrosPerSecond);
    seekFlags = SEEK_EXACT;
    seekPending = true;
    audio->Flush();
}

bool Decoder::SetLoop(int64_t from, int64_t to)
{
    // One frame at 25 frames per second makes 40000 microseconds the shortest loop. Ending a loop
    // passes no such check, and `from` is then ignored.
    const int64_t shortest = frameRate > 0 ? int64_t(kMicrosPerSecond / frameRate) : kMinSoundLoop;
    if (to != kNoTime && (from < 0 || to - from < shortest))
        return false;
    loopFrom = to == kNoTime ? kNoTime : from;
    loopTo = to;
    loopPending = true;
    return true;
}

int64_t Decoder::Shown() const
{
    const int64_t shown = audio->Shown();
    const int64_t turn = aloneTurn;
    // Only the picture stamped with the estimated time is corrected; until its real time is known,
    // the estimate is returned.
    return shown == aloneAt && turn != MediaClock::kUnknown ? turn : shown;
}

int64_t Decoder::Heard() const
{
    return audio->Heard();
}

void Decoder::SetGain(double value)
{
    gain = value;
    volumePending = true;
}

void Decoder::SetScale(int width, int height)
{
    scaleWidth = width;
    scaleHeight = height;
    scalePending = true;
}

void Decoder::Stop()
{
    // The count goes up before the flag. If Reset clears the flag just after it was set here, its
    // later comparison with the ticket still finds the stop.
    ++stops;
    stopping = true;
    audio->Stop();
    wakeup->Wake();
}

void Decoder::Fail(int code, int number)
{
    // The stop count is left alone, so a start already queued still plays.
    stopping = true;
    audio->Stop();
    wakeup->Wake();
    emit Error(code, number);
}

void Decoder::RaiseIo()
{
    if (!ioError)
        return;
    const EX failure = *ioError;
    // Emptied before the throw, so the next check does not raise the same failure again.
    ioError.reset();
    throw failure;
}

void Decoder::Pause()
{
    audio->Pause();
}

void Decoder::Resume()
{
    audio->Resume();
}

bool Decoder::AudioRunning() const
{
    return audio->Running();
}

bool Decoder::AudioPlaying() const
{
    return audio->Playing();
}
