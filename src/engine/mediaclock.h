#pragma once

#include <cstdint>

// The media time of the frames of an item, in microseconds of its sound: the audio samples from
// the start over the sample rate. The audio thread stamps each video frame against the sound
// on this scale, whatever the length of an audio packet.
//
// A ".qiro" file times its packets by the audio packets stored before them (`packetStep`
// apart), so the audio frames take the sample time of their packet, and the filter graph, which
// holds some sound back and changes the tempo, is followed by what goes in and what comes out.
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

    // An audio frame of `samples` at `sampleRate` decoded from the packet stamped `packetPts`
    // goes into the filter graph.
    void AudioIn(int64_t packetPts, int samples, int sampleRate);
    // A frame of `samples` at `sampleRate` leaves the graph, played at `tempo`: its media time.
    int64_t AudioOut(int samples, int sampleRate, double tempo);

    // The next video frame starts a run: after a start or a seek.
    void VideoRestart();
    // The time of the next video frame the decoder gives out, right after taking the video
    // packet stamped `packetPts`, or kUnknown when it took none (a frame decoded alone, the last
    // frames drained at the end).
    int64_t VideoNext(int64_t packetPts);

private:
    int64_t Micros(int64_t samples, int sampleRate) const;

    int64_t step = 1;          // container microseconds between two audio packets
    int64_t packetLength = 0;  // microseconds of sound in one audio packet
    int64_t period = 0;        // microseconds per video frame
    int64_t fedEnd = 0;        // media time at the end of the sound fed into the graph
    double held = 0;           // media microseconds fed into the graph and not yet out
    int64_t lastFrame = kUnknown;
};
