/*
 * Opens the decoder of each stream and builds the filter graph its frames pass through. Video goes
 * straight to its sink in GPU mode, otherwise through scaling and conversion to RGB; audio goes
 * through tempo, volume and conversion to the output's format. Each graph is filled, linked and
 * configured in that order before a frame can enter it. Failures leave as EX with a code for the
 * step that failed, and the time bases, frame rate and index size stored on the way serve seeking
 * and the clock.
 */
#include "engine/decoder.h"

#include "engine/errorcode.h"
#include "engine/graphs.h"
#include "engine/audiooutput.h"
#include "engine/starttrace.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace {
// Frame threading holds back one frame for each thread beyond the first, which PreVid counts into
// keyDelay.
const int kVideoThreads = 4;        // frame threads of the video decoder
const int kScaleThreads = 4;        // slice threads of the painter graph
const int kSingleThread = 1;        // the GPU graph, the audio decoder and the audio graph
const char *const kRgbFormat = "pix_fmts=rgb32"; // painter surfaces draw 32-bit RGB

// `firstCode` starts a run of four consecutive codes: no decoder, no context, parameters refused,
// opening failed. The caller owns the context returned; after a later failure it is freed here
// before the throw.
AVCodecContext *OpenCodec(AVStream *stream, int threads, int threadType, int firstCode)
{
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        throw EX(firstCode);
    AVCodecContext *context = avcodec_alloc_context3(codec);
    if (!context)
        throw EX(firstCode + 1);
    int result = avcodec_parameters_to_context(context, stream->codecpar);
    if (result < 0) {
        avcodec_free_context(&context);
        throw EX(firstCode + 2, result);
    }
    // Thread settings count only when made before avcodec_open2; a thread type of 0 leaves the
    // library's default.
    context->thread_count = threads;
    if (threadType)
        context->thread_type = threadType;
    result = avcodec_open2(context, codec, nullptr);
    if (result < 0) {
        avcodec_free_context(&context);
        throw EX(firstCode + 3, result);
    }
    return context;
}

AVFilterGraph *NewGraph(int threads, int code)
{
    AVFilterGraph *graph = avfilter_graph_alloc();
    if (!graph)
        throw EX(code);
    // The threading fields have to be set before the first filter is added to the graph.
    graph->thread_type = AVFILTER_THREAD_SLICE;
    graph->nb_threads = threads;
    return graph;
}

// The mask is valid only in native order. Another layout gets the default for its channel count,
// so two channels give the stereo mask, and a count without a default gives 0.
uint64_t ChannelMask(const AVChannelLayout &layout)
{
    if (layout.order == AV_CHANNEL_ORDER_NATIVE)
        return layout.u.mask;
    AVChannelLayout standard = {};
    av_channel_layout_default(&standard, layout.nb_channels);
    const uint64_t mask = standard.order == AV_CHANNEL_ORDER_NATIVE ? standard.u.mask : 0;
    av_channel_layout_uninit(&standard);
    return mask;
}
}

void Decoder::PreVid(AVStream *stream)
{
    videoStream = stream;
    videoTimeBase[0] = stream->time_base.num;
    videoTimeBase[1] = stream->time_base.den;
    // An unknown rate fails the `frameRate > 0` tests in SeekExact and StartClock, which then work
    // without a frame length.
    frameRate = av_q2d(stream->avg_frame_rate);
    videoCodec = OpenCodec(stream, kVideoThreads, FF_THREAD_FRAME, kErrVideoCodec);
    // With 4 threads and has_b_frames 2 this is 3 + 2 = 5; at 25 frames a second SeekExact then
    // aims (5 + 2) / 25 = 0.28 s early.
    keyDelay = kVideoThreads - 1 + videoCodec->has_b_frames;
    const bool gpu = settings.gpu;
    videoGraph = NewGraph(gpu ? kSingleThread : kScaleThreads, kErrVideoGraph);
    const QString in = Graphs::VideoIn(videoCodec->width, videoCodec->height, videoCodec->pix_fmt,
                                       videoCodec->sample_aspect_ratio.num,
                                       videoCodec->sample_aspect_ratio.den, videoTimeBase[0],
                                       videoTimeBase[1]);
    videoIn = Graphs::Add(videoGraph, "buffer", "vin", in, kErrVideoInCreate, kErrVideoInInit);
    videoOut = Graphs::Add(videoGraph, "buffersink", "vout", QString(), kErrVideoOutCreate, kErrVideoOutInit);
    // Frames pass unscaled in their decoded format, and HandleScale leaves size requests alone in
    // this mode.
    if (gpu) {
        Graphs::Link(videoIn, videoOut, kErrLinkDirect);
    } else {
        // The graph starts at the current box, so a request made before now is in it (the flag
        // drops first, so a request racing with the build still lands).
        scalePending = false;
        const QString box = Graphs::VideoScale(scaleWidth, scaleHeight, settings.quality);
        // HandleScale looks this filter up as vscale; under another name, later size requests
        // would be dropped without an error.
        AVFilterContext *scale = Graphs::Add(videoGraph, "scale", "vscale", box, kErrScaleCreate, kErrScaleInit);
        AVFilterContext *rgb = Graphs::Add(videoGraph, "format", "vformat",
                                           QLatin1String(kRgbFormat), kErrRgbCreate, kErrRgbInit);
        Graphs::Link(videoIn, scale, kErrLinkScale);
        Graphs::Link(scale, rgb, kErrLinkRgb);
        Graphs::Link(rgb, videoOut, kErrLinkVideoOut);
    }
    Graphs::Configure(videoGraph, kErrVideoConfigure);
    trace->Mark(StartTrace::kVideoBuilt);
}

void Decoder::PreAud(AVStream *stream)
{
    audioStream = stream;
    audioTimeBase[0] = stream->time_base.num;
    audioTimeBase[1] = stream->time_base.den;
    audioEntries = avformat_index_get_entries_count(stream);
    audioCodec = OpenCodec(stream, kSingleThread, 0, kErrAudioCodec);
    audioGraph = NewGraph(kSingleThread, kErrAudioGraph);
    const QString in = Graphs::AudioIn(
        audioCodec->sample_rate,
        QString::fromLatin1(av_get_sample_fmt_name(audioCodec->sample_fmt)),
        ChannelMask(audioCodec->ch_layout), audioTimeBase[0], audioTimeBase[1]);
    audioIn = Graphs::Add(audioGraph, "abuffer", "ain", in, kErrAudioInCreate, kErrAudioInInit);
    // The graph starts at the current tempo and volume, so requests made before now are in it;
    // the flags drop before the values are read, so a request racing with the build still lands.
    tempoPending = false;
    volumePending = false;
    AVFilterContext *tempo = Graphs::Add(audioGraph, "atempo", "atempo",
                                         QStringLiteral("tempo=") + Graphs::Argument(rate), kErrTempoCreate,
                                         kErrTempoInit);
    // HandleTempoVolume sends the same factor later, so the two expressions have to agree: amplify
    // 1 with gain 0.5 gives 1. It addresses the filters by the names atempo and avolume.
    AVFilterContext *volume =
        Graphs::Add(audioGraph, "volume", "avolume",
                    QStringLiteral("volume=") + Graphs::Argument((settings.amplify + 1) * gain),
                    kErrVolumeCreate, kErrVolumeInit);
    const QAudioDeviceInfo device = AudioOutput::ChooseDevice(settings.device);
    QAudioFormat output = AudioOutput::ChooseFormat(device, audioCodec->ch_layout.nb_channels,
                                               settings.sampleRate, settings.mono, settings.sample);
    // Without a usable output (no sound server, no device) the graph could not be built either:
    // say that the audio cannot play, not that a filter failed.
    if (device.isNull() || output.sampleRate() <= 0 || output.channelCount() <= 0)
        throw EX(kErrAudioOutput, QAudio::OpenError);
    trace->Mark(StartTrace::kDeviceFound);
    const QString sample = AudioOutput::SampleName(output);
    AVFilterContext *convert = Graphs::Add(
        audioGraph, "aformat", "aformat",
        Graphs::AudioFormat(output.sampleRate(), sample, output.channelCount()), kErrConvertCreate,
        kErrConvertInit);
    audioOut = Graphs::Add(audioGraph, "abuffersink", "aout", QString(), kErrAudioOutCreate, kErrAudioOutInit);
    Graphs::Link(audioIn, tempo, kErrLinkTempo);
    Graphs::Link(tempo, volume, kErrLinkVolume);
    Graphs::Link(volume, convert, kErrLinkConvert);
    Graphs::Link(convert, audioOut, kErrLinkAudioOut);
    Graphs::Configure(audioGraph, kErrAudioConfigure);
    // Started only once the graph is configured, with the format the graph converts to, so a
    // failed build throws before the output starts.
    audio->Start(device, output);
    trace->Mark(StartTrace::kAudioBuilt);
}
