#include "engine/audiooutput.h"

#include "engine/errorcode.h"
#include "engine/mediaclock.h"
#include "engine/starttrace.h"
#include "engine/wakeup.h"

#include <QAudioOutput>

#include <chrono>

extern "C" {
#include <libavutil/frame.h>
}

namespace {
const int kQueueLimit = 26;       // frames queued before Push waits for room
const int kWriteWaitMs = 2;       // sleep between checks for room in the output buffer
const int kBufferDivisor = 5;     // output buffer = sample rate / 5 frames, 200 ms
const qint64 kReleaseLagUs = 3000; // a video frame is released this long after its time
const size_t kRunsKept = 256;      // audio frames written that the clock remembers (5.9 s at 44.1 kHz)
const qint64 kMicrosPerSecond = 1000000;
// Audio queued or written but not yet heard: below the low mark video frames are skipped so that
// the engine catches up; the skipping starts only once the normal mark has been reached.
const qint64 kLowAudioUs = 100000;
const qint64 kNormalAudioUs = 200000;

qint64 SteadyMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
}

AudioOutput::AudioOutput(Wakeup *drained, StartTrace *trace, QObject *parent)
    : QThread(parent), drained(drained), trace(trace)
{
}

AudioOutput::~AudioOutput()
{
    Stop();
    wait();
}

void AudioOutput::Push(AVFrame *frame)
{
    if (!running) {
        av_frame_free(&frame);
        return;
    }
    QMutexLocker lock(&mutex);
    while (running && frames.size() >= kQueueLimit)
        spaceReady.wait(&mutex);
    if (running) {
        frames.append(frame);
        if (!frame->width)
            queuedSamples += frame->nb_samples;
    } else {
        av_frame_free(&frame);
    }
    frameReady.wakeAll();
}

void AudioOutput::Flush()
{
    QMutexLocker lock(&mutex);
    for (Stamped stamped : qAsConst(pending))
        av_frame_free(&stamped.frame);
    for (AVFrame *frame : qAsConst(frames))
        av_frame_free(&frame);
    pending.clear();
    frames.clear();
    queuedSamples = 0;
    filled = false;
    spaceReady.wakeAll();
    drained->Wake();
}

void AudioOutput::Start(const QAudioDeviceInfo &outputDevice, const QAudioFormat &outputFormat)
{
    wait();
    device = outputDevice;
    format = outputFormat;
    writes = 0;
    underruns = 0;
    running = true;
    playing = true;
    QThread::start(QThread::TimeCriticalPriority);
}

void AudioOutput::Stop()
{
    running = false;
    playing = true;
    Wake();
    Flush();
}

void AudioOutput::Pause()
{
    playing = false;
}

void AudioOutput::Resume()
{
    playing = true;
    Wake();
}

void AudioOutput::Jump()
{
    // An empty audio frame: the audio thread takes it in its turn.
    Push(av_frame_alloc());
}

void AudioOutput::Seek()
{
    Flush();
    seeking = true;
    Wake();
}

void AudioOutput::Wake()
{
    // Waking under the mutex: a waiter that has just checked its flag cannot miss the wake.
    QMutexLocker lock(&mutex);
    spaceReady.wakeAll();
    resume.wakeAll();
    frameReady.wakeAll();
}

void AudioOutput::CutAfter(qint64 media)
{
    QMutexLocker lock(&mutex);
    for (int i = frames.size() - 1; i >= 0; --i) {
        AVFrame *frame = frames.at(i);
        const bool known = frame->pts != MediaClock::kUnknown && (frame->width || frame->nb_samples);
        if (!known || frame->pts < media || (frame->width && frame->pts == media))
            continue;
        if (!frame->width)
            queuedSamples -= frame->nb_samples;
        av_frame_free(&frame);
        frames.removeAt(i);
    }
    for (int i = pending.size() - 1; i >= 0; --i) {
        if (pending.at(i).frame->pts != MediaClock::kUnknown && pending.at(i).frame->pts > media) {
            av_frame_free(&pending[i].frame);
            pending.removeAt(i);
        }
    }
    spaceReady.wakeAll();
}

int AudioOutput::Queued()
{
    QMutexLocker lock(&mutex);
    return frames.size();
}

bool AudioOutput::Pending()
{
    QMutexLocker lock(&mutex);
    return !pending.isEmpty() || releasing > 0;
}

bool AudioOutput::AudioLow()
{
    QMutexLocker lock(&mutex);
    if (!running || format.sampleRate() <= 0)
        return false;
    const qint64 ahead = queuedSamples * kMicrosPerSecond / format.sampleRate() +
                         qMax<qint64>(0, heardBy - SteadyMicros());
    if (!filled) {
        filled = ahead >= kNormalAudioUs;
        return false;
    }
    return ahead < kLowAudioUs;
}

void AudioOutput::run()
{
    seeking = false;
    firstFrame = true;
    paused = false;
    written = 0;
    runs.clear();
    shownMedia = MediaClock::kUnknown;
    heardMedia = MediaClock::kUnknown;
    QAudioOutput out(device, format);
    out.setBufferSize(format.bytesPerFrame() * (format.sampleRate() / kBufferDivisor));
    output = &out;
    sink = out.start();
    trace->Mark(StartTrace::kOutputOpen);
    bufferBytes = out.bufferSize();
    periodBytes = out.periodSize() > 0 ? out.periodSize() : bufferBytes / kBufferDivisor;
    frameBytes = format.bytesPerFrame();
    sampleRate = format.sampleRate();
    heardAt = 0;
    heardFrom = 0;
    heardBy = SteadyMicros();
    AVFrame *frame = nullptr;
    while (running) {
        if (!TakeFrame(frame))
            continue;
        if (frame->width) {
            Stamp(frame);
        } else if (!frame->nb_samples) {
            runs.clear(); // a loop returns: the audio before is of before
            av_frame_free(&frame);
        } else if (seeking) {
            av_frame_free(&frame);
            paused = true;
        } else if (WriteAudio(frame)) {
            Release();
        }
    }
    out.stop();
    output = nullptr;
    sink = nullptr;
}

bool AudioOutput::TakeFrame(AVFrame *&frame)
{
    QMutexLocker lock(&mutex);
    if (!playing && !seeking && running) {
        paused = true;
        while (!playing && !seeking && running)
            resume.wait(&mutex);
    }
    if (frames.isEmpty()) {
        // Video frames still waiting for their time are released every 2 ms while no frame
        // comes; otherwise nothing is due before the next frame or the end of the run.
        if (pending.isEmpty() || paused) {
            while (frames.isEmpty() && running)
                frameReady.wait(&mutex);
        } else {
            frameReady.wait(&mutex, kWriteWaitMs);
        }
        if (frames.isEmpty()) {
            lock.unlock();
            if (!paused)
                Release();
            return false;
        }
    }
    frame = frames.takeFirst();
    if (!frame->width)
        queuedSamples -= frame->nb_samples;
    spaceReady.wakeAll();
    if (frames.isEmpty())
        drained->Wake();
    return true;
}

void AudioOutput::Stamp(AVFrame *frame)
{
    if (firstFrame || seeking) {
        if (seeking)
            runs.clear(); // the audio written so far is from before the seek
        firstFrame = false;
        seeking = false;
        trace->Mark(StartTrace::kFirstPaint);
        Painted(frame);
        return;
    }
    const qint64 due = Due(frame);
    QMutexLocker lock(&mutex);
    pending.append({frame, due});
}

qint64 AudioOutput::Due(const AVFrame *frame) const
{
    if (frame->pts == MediaClock::kUnknown || runs.empty())
        return WrittenTime();
    return OutputAt(frame->pts);
}

bool AudioOutput::WriteAudio(AVFrame *frame)
{
    const QAudio::Error error = output->error();
    if (error != QAudio::NoError && error != QAudio::UnderrunError) {
        av_frame_free(&frame);
        emit Failed(kErrAudioOutput, error);
        return false;
    }
    if (output->state() == QAudio::IdleState && writes > 0 && !paused)
        ++underruns;
    paused = false;
    const char *data = reinterpret_cast<const char *>(frame->data[0]);
    const qint64 size = qint64(frame->nb_samples) * frameBytes;
    qint64 left = size;
    const qint64 length = Micros(size);
    const double speed = length > 0 && frame->pkt_duration > 0 ? double(frame->pkt_duration) / length : 1.0;
    runs.push_back({WrittenTime(), frame->pts, length, speed});
    if (runs.size() > kRunsKept)
        runs.pop_front();
    // A seek discards this frame's audio: waiting for room for it would only hold up the
    // first frame at the new position. A frame is written whole when it fits, else in parts of
    // at least one period: the output starts playing only once its buffer is full, which a
    // frame larger than the room left would never make it (8 kHz sound resampled to 44.1 kHz).
    while (left > 0 && running && !seeking) {
        const qint64 room = output->bytesFree();
        if (room < qMin<qint64>(left, bufferBytes) && room < periodBytes) {
            Release();
            WaitForRoom();
            continue;
        }
        const qint64 done = sink->write(data, qMin(left, room));
        if (done <= 0)
            break;
        data += done;
        left -= done;
        written += done;
    }
    ++writes;
    trace->Mark(StartTrace::kFirstWrite);
    av_frame_free(&frame);
    return true;
}

void AudioOutput::WaitForRoom()
{
    // A stop or a seek ends the wait at once; room in the output is looked at every 2 ms.
    QMutexLocker lock(&mutex);
    if (running && !seeking)
        resume.wait(&mutex, kWriteWaitMs);
}

void AudioOutput::Release()
{
    const qint64 heard = HeardTime();
    const qint64 written = WrittenTime();
    heardBy = SteadyMicros() + written - heard;
    if (!runs.empty())
        heardMedia = MediaAt(heard);
    AVFrame *due = nullptr;
    {
        // Once all audio written has been heard, every frame stamped before its end is due.
        QMutexLocker lock(&mutex);
        if (!pending.isEmpty() && (pending.first().due < heard - kReleaseLagUs || heard >= written)) {
            due = pending.takeFirst().frame;
            ++releasing;
        }
    }
    if (!due)
        return;
    trace->Mark(StartTrace::kFirstStamp);
    Painted(due);
    // The frame counts as pending until its Paint is on its way, so that the end of an item is
    // reported after its last picture.
    QMutexLocker lock(&mutex);
    --releasing;
    if (pending.isEmpty() && releasing == 0)
        drained->Wake();
}

void AudioOutput::Painted(AVFrame *frame)
{
    if (frame->pts != MediaClock::kUnknown)
        shownMedia = frame->pts;
    emit Paint(frame);
}

qint64 AudioOutput::Micros(qint64 bytes) const
{
    return bytes / frameBytes * kMicrosPerSecond / sampleRate;
}

qint64 AudioOutput::WrittenTime() const
{
    return Micros(written);
}

qint64 AudioOutput::BufferedTime() const
{
    return Micros(bufferBytes - output->bytesFree());
}

qint64 AudioOutput::HeardTime()
{
    const qint64 played = PlayedTime();
    const qint64 now = output->elapsedUSecs();
    const qint64 line = heardFrom + now - heardAt;
    // The output takes audio in bursts and plays each burst out over the time that follows it:
    // what is heard runs on the wall clock from the last point the output caught up with, never
    // ahead of what it has taken and never further behind it than one buffer.
    const qint64 heard = qBound(played - BufferTime(), line, played);
    if (heard != line) {
        heardFrom = heard;
        heardAt = now;
    }
    return heard;
}

qint64 AudioOutput::BufferTime() const
{
    return Micros(bufferBytes);
}

qint64 AudioOutput::PlayedTime() const
{
    return WrittenTime() - BufferedTime();
}

qint64 AudioOutput::HeardMedia()
{
    return runs.empty() ? MediaClock::kUnknown : MediaAt(HeardTime());
}

qint64 AudioOutput::HeardSince(qint64 media)
{
    return runs.empty() ? 0 : HeardTime() - OutputAt(media);
}

qint64 AudioOutput::MediaAt(qint64 output) const
{
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        if (output >= run->output)
            return run->media + qint64(double(output - run->output) * run->speed);
    }
    return runs.front().media;
}

qint64 AudioOutput::OutputAt(qint64 media) const
{
    // From the newest frame back: the last one runs on past its end, an earlier one holds the
    // times up to the next one's start.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        if (media < run->media)
            continue;
        const qint64 into = qint64(double(media - run->media) / run->speed);
        return run->output + (run == runs.rbegin() ? into : qMin(into, run->length));
    }
    return runs.front().output;
}
