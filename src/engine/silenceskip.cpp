/*
 * Measures quiet runs sample by sample and works out how many samples of a long one to keep. The
 * quiet count and the fraction of a sample left over live across calls, so frames must be scanned
 * in order and Reset called when the sound jumps. Loud and AnyLoud keep no state and can be asked
 * at any time.
 */
#include "engine/silenceskip.h"

#include "engine/mediaclock.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

namespace {
const double kQuietLevel = 0.01;        // -40 dBFS
const int64_t kQuietMicros = 500000;    // a quiet stretch counts once it is this long

// Sample `index` of channel `channel`, scaled to -1..1.
double Value(const AVFrame *frame, int channel, int index)
{
    const auto format = AVSampleFormat(frame->format);
    const bool planar = av_sample_fmt_is_planar(format);
    const int channels = frame->ch_layout.nb_channels;
    const uint8_t *plane = frame->extended_data[planar ? channel : 0];
    // Planar formats have a plane per channel; packed ones interleave the channels in a single
    // plane.
    const int at = planar ? index : index * channels + channel;
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_U8:
        // Unsigned 8-bit samples have their zero at 128.
        return (plane[at] - 128) / 128.0;
    case AV_SAMPLE_FMT_S16:
        return reinterpret_cast<const int16_t *>(plane)[at] / 32768.0;
    case AV_SAMPLE_FMT_S32:
        return reinterpret_cast<const int32_t *>(plane)[at] / 2147483648.0;
    case AV_SAMPLE_FMT_S64:
        return double(reinterpret_cast<const int64_t *>(plane)[at]) / 9223372036854775808.0;
    case AV_SAMPLE_FMT_FLT:
        return reinterpret_cast<const float *>(plane)[at];
    case AV_SAMPLE_FMT_DBL:
        return reinterpret_cast<const double *>(plane)[at];
    default:
        return 1.0; // a format not known here counts as sound
    }
}
}

void SilenceSkip::Reset()
{
    quiet = 0;
    carry = 0;
}

double SilenceSkip::Speed(double rate)
{
    return std::max(kSpeed, rate);
}

bool SilenceSkip::Loud(const AVFrame *frame, int sample)
{
    for (int channel = 0; channel < frame->ch_layout.nb_channels; ++channel) {
        if (std::fabs(Value(frame, channel, sample)) >= kQuietLevel)
            return true;
    }
    return false;
}

bool SilenceSkip::AnyLoud(const AVFrame *frame, int from, int to)
{
    for (int i = from; i < to; ++i)
        if (Loud(frame, i))
            return true;
    return false;
}

SilenceSkip::Cut SilenceSkip::Scan(const AVFrame *frame, int from, int to, double rate)
{
    const int64_t limit = MediaClock::Samples(kQuietMicros, frame->sample_rate);
    // Starts empty at the end of the range; from and to move only when a stretch is found.
    Cut cut{to, to, 0};
    for (int i = from; i < to; ++i) {
        if (Loud(frame, i)) {
            quiet = 0;
            // Only the first loud sample after the cut began ends it; a call reports one cut at
            // most.
            if (cut.from < to && cut.to == to)
                cut.to = i;
            continue;
        }
        // At 48000 Hz the limit is 24000, so the 24001st quiet sample in a row is the first that
        // may be cut.
        if (++quiet > limit && cut.from == to)
            cut.from = i;
    }
    // At rate 1, 1022 samples times 1/4 make 255.5: 255 are kept and 0.5 is carried over, so
    // rounding does not add up. At rate 4 or more the factor is 1 and the whole cut is kept.
    const double kept = (cut.to - cut.from) * std::min(1.0, rate / Speed(rate)) + carry;
    cut.keep = int(kept);
    carry = kept - cut.keep;
    return cut;
}
