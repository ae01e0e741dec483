/*
 * Re-encodes a video stream as H.264. open sets up the decoder and then the encoder, whose size
 * and shape depend on the decoder's. Each pushed packet goes to the decoder, and decodeAll scales
 * the frames that come out, gives them times in the encoder's time base and hands them to encode,
 * which spools the result. finish drains the decoder before the encoder, since the last decoded
 * frames still have to be encoded.
 */
#include "qiro/qirovideotranscoder.h"

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

// Seconds between key frames, which bounds how far a seek lands from its target.
static constexpr int kKeySeconds = 2;
// Constant-quality factors of the two variants (lower is better).
static constexpr const char *kQuality = "23";
static constexpr const char *kLowQuality = "28";

QiroVideoTranscoder::QiroVideoTranscoder(QiroSpool &spool, std::vector<QiroSpoolPacket> &packets)
    : QiroTrack(spool, packets)
{
}

QiroVideoTranscoder::~QiroVideoTranscoder()
{
    // These calls accept null, so an object whose open stopped halfway can be destroyed too.
    avcodec_free_context(&decoder);
    avcodec_free_context(&encoder);
    sws_freeContext(scaler);
    av_frame_free(&decoded);
    avcodec_parameters_free(&output);
}

// Keeps the aspect ratio and, with 1.0 among the candidates, never enlarges. Clearing the lowest
// bit makes both sides even, as 4:2:0 chroma needs: 853x481 at full scale becomes 852x480. The
// minimum of 2 keeps very thin pictures from ending up with a side of 0.
void QiroVideoTranscoder::targetSize(int width, int height, bool low, int *outWidth, int *outHeight)
{
    double scale = 1.0;
    if (low)
        scale = std::min({ 1.0, double(kLowWidth) / width, double(kLowHeight) / height });
    *outWidth = std::max(2, int(width * scale) & ~1);
    *outHeight = std::max(2, int(height * scale) & ~1);
}

bool QiroVideoTranscoder::open(AVStream *input, bool low, QString *error)
{
    stream = input;
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!decoder || avcodec_parameters_to_context(decoder, stream->codecpar) < 0) {
        *error = QStringLiteral("no decoder for the video codec %1").arg(avcodec_get_name(stream->codecpar->codec_id));
        return false;
    }
    // Tells the decoder the unit of the packet timestamps.
    decoder->pkt_timebase = stream->time_base;
    // Zero lets FFmpeg choose the number of threads.
    decoder->thread_count = 0;
    // targetSize divides by both dimensions, so they must be positive.
    if (avcodec_open2(decoder, codec, nullptr) < 0 || decoder->width <= 0 || decoder->height <= 0) {
        *error = QStringLiteral("cannot decode the video stream");
        return false;
    }
    // Both allocations are checked at the start of openEncoder.
    decoded = av_frame_alloc();
    output = avcodec_parameters_alloc();
    return openEncoder(low, error);
}

bool QiroVideoTranscoder::openEncoder(bool low, QString *error)
{
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    encoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!encoder || !decoded || !output) {
        *error = QStringLiteral("no H.264 encoder");
        return false;
    }
    // The average rate is preferred, then the stream's r_frame_rate, then the default of 25.
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = kDefaultFrameRate;
    targetSize(decoder->width, decoder->height, low, &encoder->width, &encoder->height);
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, 40 ms at 25 frames per second. Input frames closer together than that
    // can round to the same tick, which decodeAll sorts out.
    encoder->time_base = av_inv_q(rate);
    encoder->framerate = rate;
    encoder->sample_aspect_ratio = decoder->sample_aspect_ratio;
    // 30000/1001 frames per second give int(59.94) = 59 frames. Below half a frame per second the
    // product truncates to 0, hence the minimum of 1.
    encoder->gop_size = std::max(1, int(av_q2d(rate) * kKeySeconds));
    // Puts the parameter sets into the encoder's extradata, from where they are copied to the
    // output parameters. Like the options below, it only works when set before avcodec_open2.
    encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(encoder->priv_data, "preset", "veryfast", 0);
    av_opt_set(encoder->priv_data, "crf", low ? kLowQuality : kQuality, 0);
    av_opt_set(encoder->priv_data, "profile", low ? "baseline" : "high", 0);
    if (low)
        av_opt_set(encoder->priv_data, "tune", "fastdecode", 0);
    if (avcodec_open2(encoder, codec, nullptr) < 0 || avcodec_parameters_from_context(output, encoder) < 0) {
        *error = QStringLiteral("cannot open the H.264 encoder");
        return false;
    }
    fallbackDuration = av_rescale(1000000, rate.den, rate.num);
    return true;
}

bool QiroVideoTranscoder::push(AVPacket *packet, QString *error)
{
    // decodeAll empties the decoder after each packet, so it has room for the next one.
    if (avcodec_send_packet(decoder, packet) < 0)
        return true; // a damaged packet is left out, as a player would
    return decodeAll(error);
}

bool QiroVideoTranscoder::decodeAll(QString *error)
{
    while (avcodec_receive_frame(decoder, decoded) >= 0) {
        // The scaler is reused while the decoded size and format stay the same and replaced when
        // they change in mid-stream; the encoder's side stays fixed.
        scaler = sws_getCachedContext(scaler, decoded->width, decoded->height, AVPixelFormat(decoded->format),
                                      encoder->width, encoder->height, encoder->pix_fmt, SWS_BICUBIC,
                                      nullptr, nullptr, nullptr);
        AVFrame *frame = av_frame_alloc();
        frame->format = encoder->pix_fmt;
        frame->width = encoder->width;
        frame->height = encoder->height;
        bool ok = scaler && av_frame_get_buffer(frame, 0) >= 0
            && sws_scale_frame(scaler, frame, decoded) >= 0;
        int64_t pts = decoded->best_effort_timestamp;
        if (pts != AV_NOPTS_VALUE)
            pts = av_rescale_q(pts, stream->time_base, encoder->time_base);
        else
            pts = lastPts == AV_NOPTS_VALUE ? 0 : lastPts + 1;
        // The encoder needs strictly increasing times: after tick 7, another frame that rounds to
        // 7 is moved to 8.
        frame->pts = lastPts != AV_NOPTS_VALUE && pts <= lastPts ? lastPts + 1 : pts;
        lastPts = frame->pts;
        av_frame_unref(decoded);
        if (!ok)
            *error = QStringLiteral("cannot scale the video");
        ok = ok && encode(frame, error);
        av_frame_free(&frame);
        if (!ok)
            return false;
    }
    return true;
}

bool QiroVideoTranscoder::encode(AVFrame *frame, QString *error)
{
    return encodeAndStore(encoder, frame, "the H.264 encoder failed", error);
}

bool QiroVideoTranscoder::finish(QString *error)
{
    // A null packet makes the decoder give out the frames it still holds.
    avcodec_send_packet(decoder, nullptr);
    return decodeAll(error) && encode(nullptr, error);
}

const AVCodecParameters *QiroVideoTranscoder::parameters() const
{
    return output;
}

int QiroVideoTranscoder::reorderDelay() const
{
    // Valid only after open has succeeded. The low variant's baseline profile has no B-frames, so
    // nothing is reordered there.
    return encoder->has_b_frames;
}
