#pragma once

#include <cstdint>

struct AVFrame;

// Finds the stretches of an item's sound that stay quiet (every sample of every channel below
// -40 dBFS) for longer than half a second, and says how much of each to play so that it passes
// at four times the normal speed, or at the chosen rate when that is faster. The first
// half-second of a quiet stretch plays as it is; the first loud sample ends the stretch, so that
// sound always plays whole at the chosen rate.
//
// Engine thread only.
class SilenceSkip
{
public:
    // Quiet stretches play this many times faster than normal speed.
    static constexpr double kSpeed = 4.0;

    // Samples [from, to) of a frame are quiet beyond the half-second; `keep` of them, from
    // `from` on, are played. Empty (from == to) when the frame holds no such samples.
    struct Cut
    {
        int from;
        int to;
        int keep;
    };

    // A new item or a seek: no quiet run so far.
    void Reset();
    // Scans samples [from, to) of a decoded frame, which follow the ones scanned before.
    Cut Scan(const AVFrame *frame, int from, int to, double rate);
    // The speed of a quiet stretch at the chosen rate.
    static double Speed(double rate);
    // Whether a sample is loud: above -40 dBFS on any channel.
    static bool Loud(const AVFrame *frame, int sample);
    // Whether any of the samples [from, to) is loud.
    static bool AnyLoud(const AVFrame *frame, int from, int to);

private:
    int64_t quiet = 0; // quiet samples since the last loud one
    double carry = 0;  // the part of a sample kept, carried to the next cut
};
