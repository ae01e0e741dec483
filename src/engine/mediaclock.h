#pragma once

#include <cstdint>
#include <deque>

// The media time of the frames of an item, in microseconds of its sound: the audio samples from
// the start over the sample rate. The audio thread stamps each video frame against the sound
// on this scale, whatever the length of an audio packet.
//
// A ".qiro" file times its packets by the audio packets stored before them (`packetStep`
// apart), so the audio frames take the sample time of their packet. What goes into the filter
// graph is a run of samples standing for a stretch of media time (one to one, or more media
// time than samples where a silence was shortened, and jumping back where a loop returns); the
// graph holds some of it back and changes the tempo, and what comes out is mapped back to media
// time through what went in.
//
// A video packet has no time of its own: the packer stores it where the audio before it ends
// one to two audio packets after the frame the decoder gives out on taking it (QiroInterleave).
// That bounds each frame's time to one audio packet; the frame period, carried from frame to
// frame, narrows it down: the first frame of a run takes the middle of its bounds, each next
// one the time before it plus one period, held within its own bounds.
//
// Engine thread only.
class MediaClock
{
public:
    // A time not known: the first frame after a start or a seek (shown at once).
    static const int64_t kUnknown = INT64_MIN;

    // At the start of an item: the container's microseconds between two audio packets, the
    // sound in one audio packet (samples and sample rate; 0 samples: that of the first audio
    // frame decoded) and the video frame period.
    void Begin(int64_t packetStep, int packetSamples, int sampleRate, int64_t framePeriod);

    // Media time of the first sample of the audio packet stamped `packetPts`, whose frame holds
    // `samples` at `sampleRate` (the first one decoded gives the sound of a packet when Begin
    // was given none).
    int64_t PacketTime(int64_t packetPts, int samples, int sampleRate);
    // Microseconds of `samples` at `sampleRate`, and the samples in `micros` (rounded down).
    static int64_t Micros(int64_t samples, int sampleRate);
    static int64_t Samples(int64_t micros, int sampleRate);
    // `samples` at `sampleRate` go into the filter graph, standing for the media time from
    // `mediaStart` on for `mediaLength` microseconds.
    void AudioIn(int64_t mediaStart, int samples, int sampleRate, int64_t mediaLength);
    // A frame of `samples` at `sampleRate` leaves the graph, played at `tempo`: its media time;
    // `span` takes the media time it covers.
    int64_t AudioOut(int samples, int sampleRate, double tempo, int64_t &span);
    // A seek: the sound still in the graph counts as the first of the new position.
    void AudioFlush();

    // The next video frame starts a run: after a start or a seek.
    void VideoRestart();
    // The time of the next video frame the decoder gives out, right after taking the video
    // packet stamped `packetPts`, or kUnknown when it took none (a frame decoded alone, the last
    // frames drained at the end).
    int64_t VideoNext(int64_t packetPts);
    // The time of a key frame decoded alone right after its packet stamped `packetPts` was
    // taken, `delay` frames before the decoder would have given it out in turn (kUnknown
    // without a packet).
    int64_t VideoAlone(int64_t packetPts, int delay) const;

private:
    // A run of samples in the graph: the media time at its first sample not yet out, the sound
    // left of it (microseconds of samples) and the media time per microsecond of sound.
    struct Held
    {
        double media;
        double left;
        double ratio;
    };

    int64_t step = 1;          // container microseconds between two audio packets
    int64_t packetLength = 0;  // microseconds of sound in one audio packet
    int64_t period = 0;        // microseconds per video frame
    std::deque<Held> held;     // the sound fed into the graph and not yet out, oldest first
    double lastOut = 0;        // media time where the last frame out ended
    int64_t lastFrame = kUnknown;
};
