#include "engine/decoder.h"

#include "app/configs.h"
#include "engine/graphs.h"
#include "engine/player.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace {
const int kVideoThreads = 4;        // frame threads of the video decoder
const int kScaleThreads = 4;        // slice threads of the painter graph
const int kSingleThread = 1;        // the GPU graph, the audio decoder and the audio graph
const char *const kRgbFormat = "pix_fmts=rgb32"; // painter surfaces draw 32-bit RGB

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
    graph->thread_type = AVFILTER_THREAD_SLICE;
    graph->nb_threads = threads;
    return graph;
}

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
    videoCodec = OpenCodec(stream, kVideoThreads, FF_THREAD_FRAME, 610);
    const bool gpu = CONFS->vgpu;
    videoGraph = NewGraph(gpu ? kSingleThread : kScaleThreads, 614);
    const QString in = Graphs::VideoIn(videoCodec->width, videoCodec->height, videoCodec->pix_fmt,
                                       videoCodec->sample_aspect_ratio.num,
                                       videoCodec->sample_aspect_ratio.den, videoTimeBase[0],
                                       videoTimeBase[1]);
    videoIn = Graphs::Add(videoGraph, "buffer", "vin", in, 615, 616);
    videoOut = Graphs::Add(videoGraph, "buffersink", "vout", QString(), 623, 624);
    if (gpu) {
        Graphs::Link(videoIn, videoOut, 631);
    } else {
        const QString box = Graphs::VideoScale(scaleWidth, scaleHeight, CONFS->vquality);
        AVFilterContext *scale = Graphs::Add(videoGraph, "scale", "vscale", box, 625, 626);
        AVFilterContext *rgb = Graphs::Add(videoGraph, "format", "vformat",
                                           QLatin1String(kRgbFormat), 716, 627);
        Graphs::Link(videoIn, scale, 628);
        Graphs::Link(scale, rgb, 629);
        Graphs::Link(rgb, videoOut, 630);
    }
    Graphs::Configure(videoGraph, 632);
}

void Decoder::PreAud(AVStream *stream)
{
    audioStream = stream;
    audioTimeBase[0] = stream->time_base.num;
    audioTimeBase[1] = stream->time_base.den;
    audioEntries = avformat_index_get_entries_count(stream);
    audioCodec = OpenCodec(stream, kSingleThread, 0, 640);
    audioGraph = NewGraph(kSingleThread, 644);
    const QString in = Graphs::AudioIn(
        audioCodec->sample_rate,
        QString::fromLatin1(av_get_sample_fmt_name(audioCodec->sample_fmt)),
        ChannelMask(audioCodec->ch_layout), audioTimeBase[0], audioTimeBase[1]);
    audioIn = Graphs::Add(audioGraph, "abuffer", "ain", in, 645, 646);
    AVFilterContext *tempo = Graphs::Add(audioGraph, "atempo", "atempo",
                                         QStringLiteral("tempo=") + Graphs::Argument(rate), 647, 648);
    AVFilterContext *volume =
        Graphs::Add(audioGraph, "volume", "avolume",
                    QStringLiteral("volume=") + Graphs::Argument((CONFS->aamp + 1) * gain), 649, 650);
    const QAudioDeviceInfo device = Player::ChooseDevice(CONFS->adevice.Get());
    QAudioFormat output = Player::ChooseFormat(device, audioCodec->ch_layout.nb_channels,
                                               CONFS->arate, CONFS->amono, CONFS->asample.Get());
    const QString sample = Player::SampleName(output);
    AVFilterContext *convert = Graphs::Add(
        audioGraph, "aformat", "aformat",
        Graphs::AudioFormat(output.sampleRate(), sample, output.channelCount()), 651, 652);
    audioOut = Graphs::Add(audioGraph, "abuffersink", "aout", QString(), 653, 654);
    Graphs::Link(audioIn, tempo, 655);
    Graphs::Link(tempo, volume, 656);
    Graphs::Link(volume, convert, 657);
    Graphs::Link(convert, audioOut, 658);
    Graphs::Configure(audioGraph, 659);
    player->Start(device, output);
}
