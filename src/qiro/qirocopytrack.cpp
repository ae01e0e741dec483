/*
 * Passes the compressed packets of one input stream to the spool without decoding them. open must
 * run first: it copies the codec parameters and builds an ADTS-stripping filter, just for AAC that
 * has no extradata. Whether that filter exists then decides the path: without it push stores each
 * packet directly, with it packets pass through drain, which stores what the filter gives out. On
 * both paths configuration found in a packet's side data can still complete the output parameters.
 */
#include "qiro/qirocopytrack.h"

#include <cstring>

extern "C" {
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

// AAC frames, when the stream does not say otherwise.
static constexpr int kAacFrameSamples = 1024;

QiroCopyTrack::QiroCopyTrack(QiroSpool &spool, std::vector<QiroSpoolPacket> &packets, AVStream *stream)
    : QiroTrack(spool, packets), stream(stream)
{
}

QiroCopyTrack::~QiroCopyTrack()
{
    av_bsf_free(&filter);
    avcodec_parameters_free(&output);
}

bool QiroCopyTrack::open(QString *error)
{
    const AVCodecParameters *par = stream->codecpar;
    output = avcodec_parameters_alloc();
    if (!output || avcodec_parameters_copy(output, par) < 0) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
        const int samples = par->frame_size > 0 ? par->frame_size : kAacFrameSamples;
        // 1024 samples at 48000 Hz give 21333 microseconds; an unknown sample rate gives 0 instead
        // of a division by zero.
        fallbackDuration = par->sample_rate > 0 ? int64_t(samples) * 1000000 / par->sample_rate : 0;
    } else {
        const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : kDefaultFrameRate;
        fallbackDuration = av_rescale(1000000, rate.den, rate.num);
    }
    if (par->codec_id != AV_CODEC_ID_AAC || par->extradata_size > 0)
        return true;
    const AVBitStreamFilter *adts = av_bsf_get_by_name("aac_adtstoasc");
    if (!adts || av_bsf_alloc(adts, &filter) < 0 || avcodec_parameters_copy(filter->par_in, par) < 0) {
        *error = QStringLiteral("cannot set up the ADTS filter");
        return false;
    }
    // Must be set before av_bsf_init, which works out the time_base_out that drain uses.
    filter->time_base_in = stream->time_base;
    const int ret = av_bsf_init(filter);
    if (ret < 0) {
        *error = QStringLiteral("cannot set up the ADTS filter (error %1)").arg(ret);
        return false;
    }
    return true;
}

bool QiroCopyTrack::push(AVPacket *packet, QString *error)
{
    if (!filter) {
        takeExtradata(packet);
        return store(packet, stream->time_base, error);
    }
    // On success the filter takes over the packet's data and leaves the packet blank, so the
    // caller may still unref it.
    const int ret = av_bsf_send_packet(filter, packet);
    if (ret < 0) {
        *error = QStringLiteral("bad AAC packet (error %1)").arg(ret);
        return false;
    }
    return drain(error);
}

bool QiroCopyTrack::finish(QString *error)
{
    if (!filter)
        return true;
    // A null packet marks the end of the stream, after which drain runs until AVERROR_EOF.
    av_bsf_send_packet(filter, nullptr);
    return drain(error);
}

bool QiroCopyTrack::drain(QString *error)
{
    AVPacket *out = av_packet_alloc();
    int ret = 0;
    bool stored = true;
    while (stored && (ret = av_bsf_receive_packet(filter, out)) >= 0) {
        takeExtradata(out);
        stored = store(out, filter->time_base_out, error);
        av_packet_unref(out);
    }
    av_packet_free(&out);
    // EAGAIN only means that the filter wants more input. If store failed, it has already set the
    // error, which must not be replaced here.
    if (stored && ret != AVERROR(EAGAIN) && ret != AVERROR_EOF) {
        *error = QStringLiteral("bad AAC packet (error %1)").arg(ret);
        return false;
    }
    return stored;
}

void QiroCopyTrack::takeExtradata(const AVPacket *packet)
{
    size_t size = 0;
    const uint8_t *data = av_packet_get_side_data(packet, AV_PKT_DATA_NEW_EXTRADATA, &size);
    // The first configuration wins; later ones are ignored.
    if (!data || !size || output->extradata_size > 0)
        return;
    // FFmpeg's parsers may read past the end of extradata, hence the zeroed padding, which
    // extradata_size leaves out.
    output->extradata = static_cast<uint8_t *>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!output->extradata)
        return; // the decoder can still read its configuration from the packets
    memcpy(output->extradata, data, size);
    output->extradata_size = int(size);
}

const AVCodecParameters *QiroCopyTrack::parameters() const
{
    return output;
}

int QiroCopyTrack::reorderDelay() const
{
    return stream->codecpar->video_delay;
}
