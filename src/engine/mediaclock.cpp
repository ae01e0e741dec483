/*
 * Keeps sound and picture on one media time scale by counting audio packets rather than trusting
 * container times. AudioIn queues runs of sound entering the graph, and AudioOut consumes them
 * from the front to date what leaves. Video frames are dated from the number of audio packets
 * before their packet. Begin must come first, as it sets the units the other methods divide and
 * multiply by.
 */
#include "engine/mediaclock.h"

#include <algorithm>

namespace {
const int64_t kMicrosPerSecond = 1000000;
// The packer stores a video packet where the audio before it ends this many audio packets
// after the time of the frame the decoder gives out on taking it, at least and at most.
const int64_t kLeadMin = 1;
const int64_t kLeadMax = 2;
}

void MediaClock::Begin(int64_t packetStep, int packetSamples, int sampleRate, int64_t framePeriod)
{
    // At least 1, because packet stamps are divided by it.
    step = std::max<int64_t>(packetStep, 1);
    packetLength = Micros(packetSamples, sampleRate);
    period = framePeriod;
    held.clear();
    lastOut = 0;
    lastFrame = kUnknown;
}

int64_t MediaClock::Micros(int64_t samples, int sampleRate)
{
    return sampleRate > 0 ? samples * kMicrosPerSecond / sampleRate : 0;
}

int64_t MediaClock::Samples(int64_t micros, int sampleRate)
{
    return micros * sampleRate / kMicrosPerSecond;
}

int64_t MediaClock::PacketTime(int64_t packetPts, int samples, int sampleRate)
{
    if (packetLength == 0)
        packetLength = Micros(samples, sampleRate);
    return packetPts / step * packetLength;
}

void MediaClock::AudioIn(int64_t mediaStart, int samples, int sampleRate, int64_t mediaLength)
{
    const double length = double(Micros(samples, sampleRate));
    // An empty run would divide by zero in the ratio.
    if (length > 0)
        held.push_back({double(mediaStart), length, double(mediaLength) / length});
}

int64_t MediaClock::AudioOut(int samples, int sampleRate, double tempo, int64_t &span)
{
    const double start = held.empty() ? lastOut : held.front().media;
    // Tempo turns output length into input length: 20 ms out at tempo 2 uses up 40 ms of what went
    // in.
    double need = double(Micros(samples, sampleRate)) * tempo;
    double covered = 0;
    while (need > 0 && !held.empty()) {
        Held &run = held.front();
        const double take = std::min(need, run.left);
        // With ratio 4, taking 20000 of sound moves media time on by 80000.
        run.media += take * run.ratio;
        run.left -= take;
        covered += take * run.ratio;
        need -= take;
        lastOut = run.media;
        if (run.left <= 0)
            held.pop_front();
    }
    span = int64_t(covered + need); // sound beyond what went in (rounding) counts one to one
    return int64_t(start);
}

void MediaClock::AudioFlush()
{
    held.clear();
}

void MediaClock::VideoRestart()
{
    lastFrame = kUnknown;
}

int64_t MediaClock::VideoNext(int64_t packetPts)
{
    int64_t time = lastFrame == kUnknown ? kUnknown : lastFrame + period;
    if (packetPts != kUnknown) {
        const int64_t audioBefore = packetPts / step;
        // With 10 audio packets before and a packet length of 20000, the bounds are 160000 and
        // 180000, and a first frame gets 170000.
        const int64_t earliest = (audioBefore - kLeadMax) * packetLength;
        const int64_t latest = (audioBefore - kLeadMin) * packetLength;
        time = time == kUnknown ? (earliest + latest) / 2 : std::clamp(time, earliest, latest);
    }
    lastFrame = time;
    return time;
}

int64_t MediaClock::VideoAlone(int64_t packetPts, int delay) const
{
    if (packetPts == kUnknown)
        return kUnknown;
    const int64_t audioBefore = packetPts / step;
    // The same middle of the bounds as in VideoNext, moved on by the frames of delay.
    return (2 * audioBefore - kLeadMin - kLeadMax) * packetLength / 2 + delay * period;
}
