/*
 * Converts audio through a chain of decoder, resampler and sample queue into an AAC encoder. The
 * queue is what lets input frames of any length be cut into the encoder's fixed frame size. One of
 * the two opening calls has to succeed first, and both set up the same encoder. Each pushed packet
 * then runs through the whole chain, samples short of a full frame wait in the queue, and
 * finishing empties the stages in that same order. Output time is a running count of samples, set
 * once from the first decoded frame.
 */
#include "qiro/qiroaudiotranscoder.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

// Highest sample rate kept; faster input is resampled to it.
static constexpr int kMaxSampleRate = 48000;
// Channels kept at most; more are mixed down to stereo.
static constexpr int kMaxChannels = 2;
// Bit rate of the AAC encoder per channel.
static constexpr int64_t kBitRatePerChannel = 64000;
// Sample rates the AAC encoder takes.
static constexpr int kAacRates[] = { 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000 };

QiroAudioTranscoder::QiroAudioTranscoder(QiroSpool &spool, std::vector<QiroSpoolPacket> &packets)
    : QiroTrack(spool, packets)
{
}

// Also runs after a failed or partial opening, so every pointer may still be null here. The input
// stream is only borrowed and is not freed.
QiroAudioTranscoder::~QiroAudioTranscoder()
{
    avcodec_free_context(&decoder);
    avcodec_free_context(&encoder);
    swr_free(&resampler);
    if (fifo)
        av_audio_fifo_free(fifo);
    avcodec_parameters_free(&output);
    av_frame_free(&decoded);
}

// Relies on kAacRates being sorted from high to low: the first entry not above the input wins, so
// 37800 gives 32000. A rate under 8000 matches nothing and gets 48000.
static int chooseRate(int rate)
{
    for (int known : kAacRates) {
        if (known <= rate)
            return known;
    }
    return kAacRates[0];
}

bool QiroAudioTranscoder::open(AVStream *input, QString *error)
{
    stream = input;
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!decoder || avcodec_parameters_to_context(decoder, stream->codecpar) < 0
        || avcodec_open2(decoder, codec, nullptr) < 0) {
        *error = QStringLiteral("no decoder for the audio codec %1").arg(avcodec_get_name(stream->codecpar->codec_id));
        return false;
    }
    decoder->pkt_timebase = stream->time_base;
    AVChannelLayout layout;
    // The channel count is clamped to 1 or 2: six channels become stereo, and an unknown count of
    // 0 becomes mono.
    av_channel_layout_default(&layout, std::min(std::max(decoder->ch_layout.nb_channels, 1), kMaxChannels));
    const int rate = chooseRate(std::min(decoder->sample_rate > 0 ? decoder->sample_rate : kMaxSampleRate, kMaxSampleRate));
    return openEncoder(rate, layout, error);
}

bool QiroAudioTranscoder::openSilence(int64_t microseconds, QString *error)
{
    AVChannelLayout layout;
    av_channel_layout_default(&layout, 1);
    if (!openEncoder(kMaxSampleRate, layout, error))
        return false;
    // Length in samples at the encoder's rate: 2500000 microseconds give 120000. The decoder stays
    // null on this path, which finish checks.
    silentSamples = av_rescale(microseconds, kMaxSampleRate, 1000000);
    return true;
}

bool QiroAudioTranscoder::openEncoder(int sampleRate, const AVChannelLayout &layout, QString *error)
{
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    encoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!encoder) {
        *error = QStringLiteral("no AAC encoder");
        return false;
    }
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = sampleRate;
    encoder->time_base = { 1, sampleRate };
    av_channel_layout_copy(&encoder->ch_layout, &layout);
    encoder->bit_rate = kBitRatePerChannel * layout.nb_channels;
    // Must be set before the encoder is opened: it puts the AAC configuration into the extradata,
    // which is then copied to the output parameters.
    encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, layout.nb_channels, sampleRate);
    output = avcodec_parameters_alloc();
    decoded = av_frame_alloc();
    if (avcodec_open2(encoder, codec, nullptr) < 0 || !fifo || !output || !decoded
        || avcodec_parameters_from_context(output, encoder) < 0) {
        *error = QStringLiteral("cannot open the AAC encoder");
        return false;
    }
    // Length of one encoded frame in microseconds: 1024 samples at 48000 Hz give 21333.
    fallbackDuration = int64_t(encoder->frame_size) * 1000000 / sampleRate;
    return true;
}

// Needs the decoder made by open; after openSilence there is none.
bool QiroAudioTranscoder::push(AVPacket *packet, QString *error)
{
    if (avcodec_send_packet(decoder, packet) < 0)
        return true; // a damaged packet is left out, as a player would
    return decodeAll(error) && encodeFrames(false, error);
}

bool QiroAudioTranscoder::decodeAll(QString *error)
{
    // Any negative answer ends the loop and counts as success, whether the decoder wants more
    // input or has reached its end. Emptying it here leaves it ready to accept the next packet.
    while (avcodec_receive_frame(decoder, decoded) >= 0) {
        const bool ok = resample(decoded, error);
        av_frame_unref(decoded);
        if (!ok)
            return false;
    }
    return true;
}

// Set up from the first decoded frame, because the decoder's real sample format, rate and layout
// are certain only then.
bool QiroAudioTranscoder::openResampler(const AVFrame *frame, QString *error)
{
    AVChannelLayout *layout = const_cast<AVChannelLayout *>(&frame->ch_layout);
    if (swr_alloc_set_opts2(&resampler, &encoder->ch_layout, encoder->sample_fmt, encoder->sample_rate, layout,
                            AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr) < 0
        || swr_init(resampler) < 0) {
        *error = QStringLiteral("cannot resample the audio");
        return false;
    }
    return true;
}

bool QiroAudioTranscoder::resample(const AVFrame *frame, QString *error)
{
    if (frame && !started) {
        started = true;
        const int64_t pts = frame->best_effort_timestamp;
        if (pts != AV_NOPTS_VALUE)
            nextSample = av_rescale_q(pts, stream->time_base, encoder->time_base);
    }
    if (!resampler && frame && !openResampler(frame, error))
        return false;
    const int inSamples = frame ? frame->nb_samples : 0;
    // An upper bound that includes samples the resampler still holds back. It can be 0, but
    // allocating zero samples fails, hence the minimum of 1 below.
    const int room = swr_get_out_samples(resampler, inSamples);
    uint8_t **planes = nullptr;
    int ret = av_samples_alloc_array_and_samples(&planes, nullptr, encoder->ch_layout.nb_channels,
                                                 std::max(room, 1), encoder->sample_fmt, 0);
    if (ret >= 0)
        ret = swr_convert(resampler, planes, room,
                          frame ? const_cast<const uint8_t **>(frame->extended_data) : nullptr, inSamples);
    if (ret > 0)
        ret = av_audio_fifo_write(fifo, reinterpret_cast<void **>(planes), ret);
    // The planes share one block that starts at the first pointer, so that block goes first and
    // the pointer array after it.
    if (planes)
        av_freep(&planes[0]);
    av_freep(&planes);
    if (ret < 0) {
        *error = QStringLiteral("cannot resample the audio (error %1)").arg(ret);
        return false;
    }
    return true;
}

// With 2500 samples queued and frames of 1024, two frames are encoded and 452 samples stay. Only
// with `all` set do those leave as a shorter frame, which the encoder accepts solely as its last,
// so `all` belongs to finish.
bool QiroAudioTranscoder::encodeFrames(bool all, QString *error)
{
    const int size = encoder->frame_size;
    while (av_audio_fifo_size(fifo) >= size || (all && av_audio_fifo_size(fifo) > 0)) {
        AVFrame *frame = av_frame_alloc();
        frame->nb_samples = std::min(size, av_audio_fifo_size(fifo));
        frame->format = encoder->sample_fmt;
        frame->sample_rate = encoder->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
        if (av_frame_get_buffer(frame, 0) < 0
            || av_audio_fifo_read(fifo, reinterpret_cast<void **>(frame->data), frame->nb_samples) < 0) {
            av_frame_free(&frame);
            *error = QStringLiteral("out of memory");
            return false;
        }
        frame->pts = nextSample;
        nextSample += frame->nb_samples;
        const bool ok = sendFrame(frame, error);
        av_frame_free(&frame);
        if (!ok)
            return false;
    }
    return true;
}

bool QiroAudioTranscoder::sendFrame(AVFrame *frame, QString *error)
{
    return encodeAndStore(encoder, frame, "the AAC encoder failed", error);
}

// Call once, after the last push: the null packet puts the decoder into draining. The order
// matters, since the decoder's last frames must pass the resampler before its tail is taken, and
// the short frame may only be encoded when nothing more will be queued. The resampler is null if
// no frame was ever decoded.
bool QiroAudioTranscoder::finish(QString *error)
{
    if (decoder) {
        avcodec_send_packet(decoder, nullptr);
        if (!decodeAll(error) || (resampler && !resample(nullptr, error)))
            return false;
    }
    if (!writeSilence(error))
        return false;
    return encodeFrames(true, error) && sendFrame(nullptr, error);
}

// Queues at most one frame's worth at a time and encodes it at once, so a long silence never piles
// up in memory. Of 120000 samples, 117 chunks of 1024 are encoded and the last 192 wait for
// finish.
bool QiroAudioTranscoder::writeSilence(QString *error)
{
    while (silentSamples > 0) {
        AVFrame *silence = av_frame_alloc();
        silence->nb_samples = int(std::min<int64_t>(encoder->frame_size, silentSamples));
        silence->format = encoder->sample_fmt;
        av_channel_layout_copy(&silence->ch_layout, &encoder->ch_layout);
        const bool ok = av_frame_get_buffer(silence, 0) >= 0
            && av_samples_set_silence(silence->extended_data, 0, silence->nb_samples,
                                      silence->ch_layout.nb_channels, encoder->sample_fmt) >= 0
            && av_audio_fifo_write(fifo, reinterpret_cast<void **>(silence->extended_data), silence->nb_samples) >= 0;
        silentSamples -= silence->nb_samples;
        av_frame_free(&silence);
        if (!ok) {
            *error = QStringLiteral("out of memory");
            return false;
        }
        if (!encodeFrames(false, error))
            return false;
    }
    return true;
}

// Null until the encoder is set up. The transcoder keeps ownership, so the pointer must not
// outlive it.
const AVCodecParameters *QiroAudioTranscoder::parameters() const
{
    return output;
}
