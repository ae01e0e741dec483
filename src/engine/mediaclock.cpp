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
    step = std::max<int64_t>(packetStep, 1);
    packetLength = Micros(packetSamples, sampleRate);
    period = framePeriod;
    fedEnd = 0;
    held = 0;
    lastFrame = kUnknown;
}

int64_t MediaClock::Micros(int64_t samples, int sampleRate) const
{
    return sampleRate > 0 ? samples * kMicrosPerSecond / sampleRate : 0;
}

void MediaClock::AudioIn(int64_t packetPts, int samples, int sampleRate)
{
    const int64_t length = Micros(samples, sampleRate);
    if (packetLength == 0)
        packetLength = length;
    fedEnd = packetPts / step * packetLength + length;
    held += double(length);
}

int64_t MediaClock::AudioOut(int samples, int sampleRate, double tempo)
{
    const int64_t start = fedEnd - int64_t(held);
    held -= double(Micros(samples, sampleRate)) * tempo;
    return start;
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
        const int64_t earliest = (audioBefore - kLeadMax) * packetLength;
        const int64_t latest = (audioBefore - kLeadMin) * packetLength;
        time = time == kUnknown ? (earliest + latest) / 2 : std::clamp(time, earliest, latest);
    }
    lastFrame = time;
    return time;
}
