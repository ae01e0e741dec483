/*
 * Turns packets of sound into timed frames for the output and repeats a chosen range. AudioPacket
 * decodes and trims to an exact seek's moment and the loop's end; FeedAudio shortens a quiet
 * stretch, feeds the filter graph and tells the clock what went in; DrainAudio stamps what comes
 * out from the same clock, so AudioIn has to run before the drain. A loop's end, met in decoding
 * or set behind it, leads to LoopBack.
 */
#include "engine/decoder.h"

#include "engine/audiooutput.h"
#include "engine/starttrace.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/samplefmt.h>
}

namespace {
const int kSourceFlags = AV_BUFFERSRC_FLAG_KEEP_REF | AV_BUFFERSRC_FLAG_NO_CHECK_FORMAT;
const int64_t kMicrosPerSecond = 1000000;

// A frame of the samples [a0, a1) of `frame` followed by its samples [b0, b1); null when no
// memory is left.
AVFrame *Join(const AVFrame *frame, int a0, int a1, int b0, int b1)
{
    // The clone shares its buffers with `frame`; making it writable gives it its own, so the
    // copies below leave the decoder's samples alone.
    AVFrame *joined = av_frame_clone(frame);
    if (!joined || av_frame_make_writable(joined) < 0) {
        av_frame_free(&joined);
        return nullptr;
    }
    const int channels = frame->ch_layout.nb_channels;
    const auto format = AVSampleFormat(frame->format);
    av_samples_copy(joined->extended_data, frame->extended_data, 0, a0, a1 - a0, channels, format);
    av_samples_copy(joined->extended_data, frame->extended_data, a1 - a0, b0, b1 - b0, channels,
                    format);
    joined->nb_samples = (a1 - a0) + (b1 - b0);
    return joined;
}
}

void Decoder::AudioPacket()
{
    if (Decoded(avcodec_send_packet(audioCodec, packet)) < 0 ||
        Decoded(avcodec_receive_frame(audioCodec, audioFrame)) < 0)
        return;
    ++audioFrames;
    const int samples = audioFrame->nb_samples;
    const int sampleRate = audioFrame->sample_rate;
    const int64_t start = clock.PacketTime(packet->pts, samples, sampleRate);
    int from = 0;
    if (audioFrom != kNoTime) {
        // After an exact seek, the sound before its moment is decoded and let go.
        from = int(std::clamp<int64_t>(MediaClock::Samples(audioFrom - start, sampleRate), 0, samples));
        // At 48000 Hz, a frame of 1024 samples that starts 10000 µs before the moment gets `from`
        // 480. A frame wholly before it is dropped and leaves audioFrom set for the next one.
        if (from == samples)
            return;
        audioFrom = kNoTime;
    }
    const bool back = activeTo != kNoTime && start + MediaClock::Micros(samples, sampleRate) > activeTo;
    const int to = back ? int(std::clamp<int64_t>(MediaClock::Samples(activeTo - start, sampleRate), from, samples))
                        : samples;
    if (to > from)
        FeedAudio(start, from, to);
    if (back)
        LoopBack();
}

void Decoder::FeedAudio(int64_t start, int from, int to)
{
    const int sampleRate = audioFrame->sample_rate;
    const int64_t begins = start + MediaClock::Micros(from, sampleRate);
    const int position = int(begins / kMicrosPerSecond);
    if (position != lastSecond) {
        lastSecond = position;
        emit Playing(position, seeked);
        seeked = false;
    }
    const double chosen = rate;
    if (settings.skipSilence && !soundHeard)
        soundHeard = SilenceSkip::AnyLoud(audioFrame, from, to);
    const SilenceSkip::Cut scanned = settings.skipSilence && soundHeard ? silence.Scan(audioFrame, from, to, chosen)
                                                                        : SilenceSkip::Cut{to, to, 0};
    // A quiet stretch over a moving picture (a silent demonstration) plays at the chosen rate.
    const SilenceSkip::Cut cut = motion.Moving() ? SilenceSkip::Cut{to, to, 0} : scanned;
    const bool whole = from == 0 && to == audioFrame->nb_samples && cut.keep == cut.to - cut.from;
    // With 1024 samples and a cut from 300 to 900 that keeps 100, the joined frame holds [0, 400)
    // and [900, 1024): 524 samples, with 500 dropped.
    AVFrame *in = whole ? audioFrame : Join(audioFrame, from, cut.from + cut.keep, cut.to, to);
    // A frame that cannot be fed is skipped before the clock hears of it, so the clock counts only
    // samples the graph took.
    if (!in || av_buffersrc_add_frame_flags(audioIn, in, kSourceFlags) < 0) {
        if (in != audioFrame)
            av_frame_free(&in);
        return;
    }
    if (in != audioFrame)
        av_frame_free(&in);
    // The sound before the quiet stretch, what is kept of the stretch, and the sound after it.
    auto micros = [sampleRate](int samples) { return MediaClock::Micros(samples, sampleRate); };
    clock.AudioIn(begins, cut.from - from, sampleRate, micros(cut.from - from));
    // The kept samples stand for the whole stretch: 100 kept of 600 at 48000 Hz cover 12500 µs of
    // media time, so later sound keeps its true time.
    clock.AudioIn(start + micros(cut.from), cut.keep, sampleRate, micros(cut.to - cut.from));
    clock.AudioIn(start + micros(cut.to), to - cut.to, sampleRate, micros(to - cut.to));
    fedTo = start + micros(to);
    const int dropped = cut.to - cut.from - cut.keep;
    if (dropped > 0)
        silenceSaved = silenceSaved + double(dropped) / sampleRate / chosen;
    speed = cut.to > cut.from ? SilenceSkip::Speed(chosen) : chosen;
    DrainAudio();
}

void Decoder::DrainAudio()
{
    // One frame fed can give none or several, because the tempo filter buffers; the loop ends when
    // the sink has no more.
    for (;;) {
        AVFrame *frame = av_frame_alloc();
        if (!frame || av_buffersink_get_frame(audioOut, frame) < 0) {
            av_frame_free(&frame);
            return;
        }
        int64_t span = 0;
        frame->pts = clock.AudioOut(frame->nb_samples, frame->sample_rate, rate, span);
        frame->pkt_duration = span;
        trace->Mark(StartTrace::kAudioPushed);
        audio->Push(frame);
    }
}

void Decoder::HandleLoop()
{
    // The flag drops before the two ends are read, so a loop set meanwhile stays pending for the
    // next turn.
    if (!loopPending.exchange(false))
        return;
    activeFrom = loopFrom;
    activeTo = loopTo;
    if (activeTo == kNoTime)
        return;
    // Set behind what was decoded: what lies beyond the end and is not heard yet goes now.
    audio->CutAfter(activeTo);
    if (fedTo > activeTo)
        LoopBack();
}

// SeekExact sets audioFrom, so AudioPacket trims the first sound after the jump to the loop's
// start.
void Decoder::LoopBack()
{
    SeekExact(activeFrom);
    audio->Jump();
    silence.Reset();
    motion.Reset();
    seeked = true;
}
