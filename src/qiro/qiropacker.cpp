/*
 * Runs a whole conversion, stopping at the first step that fails. It opens the input and picks its
 * streams, makes a track for each, feeds them the packets read from the input, and finally writes
 * the output in an order computed from the spooled timings. The tracks fill the packet lists of
 * the shared spool, which write reads only after demux has finished them. An audio track is made
 * for any accepted input, while the video pointer stays null when there is no video stream.
 */
#include "qiro/qiropacker.h"

#include "qiro/qiroaudiotranscoder.h"
#include "qiro/qirocopytrack.h"
#include "qiro/qirointerleave.h"
#include "qiro/qirovideotranscoder.h"
#include "qiro/qirowriter.h"

#include <QFile>

extern "C" {
#include <libavformat/avformat.h>
}

// Microseconds per second.
static constexpr int64_t kSecond = 1000000;

static QString ffmpegError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return QString::fromUtf8(text);
}

QiroPacker::QiroPacker(const QString &input, const QString &output, bool low)
    : inputPath(input), outputPath(output), low(low), spool(output)
{
}

QiroPacker::~QiroPacker()
{
    // The tracks keep pointers to streams owned by the input context, so they go before it is
    // closed.
    audio.reset();
    video.reset();
    avformat_close_input(&input);
}

bool QiroPacker::run(QString *error)
{
    // The spool has to be open before demux, whose pushes append to it.
    return openInput(error) && openTracks(error) && spool.open(error) && demux(error) && write(error);
}

bool QiroPacker::openInput(QString *error)
{
    const QByteArray path = QFile::encodeName(inputPath);
    int ret = avformat_open_input(&input, path.constData(), nullptr, nullptr);
    if (ret >= 0)
        ret = avformat_find_stream_info(input, nullptr);
    if (ret < 0) {
        *error = QStringLiteral("cannot read %1: %2").arg(inputPath, ffmpegError(ret));
        return false;
    }
    // Gives a negative error code when there is no audio stream; openAudio and demux take a
    // negative index as "none".
    audioIndex = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    for (unsigned i = 0; i < input->nb_streams; i++) {
        const AVStream *st = input->streams[i];
        // The first real video stream is taken; an attached picture is cover art, a single still
        // image.
        if (videoIndex < 0 && st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO
            && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
            videoIndex = int(i);
    }
    if (audioIndex < 0 && videoIndex < 0) {
        *error = QStringLiteral("%1 has neither sound nor video").arg(inputPath);
        return false;
    }
    return true;
}

bool QiroPacker::openTracks(QString *error)
{
    return openVideo(error) && openAudio(error);
}

bool QiroPacker::openAudio(QString *error)
{
    // videoLength needs a valid videoIndex, which holds here because openInput refuses an input
    // with neither stream.
    if (audioIndex < 0) {
        auto silence = std::make_unique<QiroAudioTranscoder>(spool, spool.audio);
        const bool ok = silence->openSilence(videoLength(), error);
        audio = std::move(silence);
        return ok;
    }
    AVStream *st = input->streams[audioIndex];
    // AAC above 65535 Hz, such as 96000 Hz, takes the transcoder path; 48000 Hz is copied.
    if (st->codecpar->codec_id == AV_CODEC_ID_AAC && st->codecpar->sample_rate <= 0xFFFF) {
        auto copy = std::make_unique<QiroCopyTrack>(spool, spool.audio, st);
        const bool ok = copy->open(error);
        // The track is kept even when open failed; run then stops and the destructor releases it.
        audio = std::move(copy);
        return ok;
    }
    auto transcoder = std::make_unique<QiroAudioTranscoder>(spool, spool.audio);
    const bool ok = transcoder->open(st, error);
    audio = std::move(transcoder);
    return ok;
}

bool QiroPacker::openVideo(QString *error)
{
    if (videoIndex < 0)
        return true;
    AVStream *st = input->streams[videoIndex];
    if (st->codecpar->codec_id == AV_CODEC_ID_H264 && !low) {
        auto copy = std::make_unique<QiroCopyTrack>(spool, spool.video, st);
        const bool ok = copy->open(error);
        video = std::move(copy);
        return ok;
    }
    auto transcoder = std::make_unique<QiroVideoTranscoder>(spool, spool.video);
    const bool ok = transcoder->open(st, low, error);
    video = std::move(transcoder);
    return ok;
}

// The length of the video stream in microseconds, for the silence under a video without sound.
int64_t QiroPacker::videoLength() const
{
    const AVStream *st = input->streams[videoIndex];
    // 180000 ticks of 1/90000 s become 2000000 microseconds. The container's duration, used below
    // when the stream has none, is already in microseconds, and one second stands in when both are
    // unknown.
    if (st->duration > 0)
        return av_rescale_q(st->duration, st->time_base, { 1, int(kSecond) });
    return input->duration > 0 ? input->duration : kSecond;
}

bool QiroPacker::demux(QString *error)
{
    AVPacket *packet = av_packet_alloc();
    int ret = 0;
    bool ok = true;
    while (ok && (ret = av_read_frame(input, packet)) >= 0) {
        // A negative index matches no packet, so a missing stream is never pushed to; packets of
        // other streams are dropped.
        if (packet->stream_index == audioIndex)
            ok = audio->push(packet, error);
        else if (packet->stream_index == videoIndex)
            ok = video->push(packet, error);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    // When ok is false the track has already set the error. Otherwise the loop ended on a read
    // error, and only the end of the file counts as success.
    if (ok && ret != AVERROR_EOF) {
        *error = QStringLiteral("cannot read %1: %2").arg(inputPath, ffmpegError(ret));
        return false;
    }
    // Both tracks may still hold packets, so write must not run before they have been flushed.
    return ok && audio->finish(error) && (!video || video->finish(error));
}

static QByteArray extradata(const AVCodecParameters *par)
{
    return QByteArray(reinterpret_cast<const char *>(par->extradata), par->extradata_size);
}

bool QiroPacker::write(QString *error)
{
    // front and back below need at least one packet.
    if (spool.audio.empty()) {
        *error = QStringLiteral("%1 has no audio packets").arg(inputPath);
        return false;
    }
    QiroHeader header;
    const QiroSpoolPacket &first = spool.audio.front();
    const QiroSpoolPacket &last = spool.audio.back();
    // Rounds to the nearest second, with a minimum of 1: a span of 2499999 microseconds gives 2,
    // and 2500000 gives 3.
    header.seconds = uint32_t(std::max<int64_t>(1, (last.pts + last.duration - first.pts + kSecond / 2) / kSecond));
    // Read only now because a copied stream may get its extradata from its packets.
    const AVCodecParameters *sound = audio->parameters();
    // A negative format means that FFmpeg does not know it, so planar float is written, and 4:2:0
    // for the picture below.
    header.sampleFormat = sound->format >= 0 ? sound->format : AV_SAMPLE_FMT_FLTP;
    header.audioExtradata = extradata(sound);
    header.channels = sound->ch_layout.nb_channels;
    header.sampleRate = sound->sample_rate;
    std::vector<uint32_t> places;
    if (video) {
        const AVCodecParameters *picture = video->parameters();
        header.hasVideo = true;
        header.pixelFormat = picture->format >= 0 ? picture->format : AV_PIX_FMT_YUV420P;
        header.videoExtradata = extradata(picture);
        header.width = picture->width;
        header.height = picture->height;
        places = QiroInterleave::place(spool.audio, spool.video,
                                       QiroInterleave::decoderDelay(video->reorderDelay()));
    }
    // Without video, places is empty and the order is simply the audio packets in sequence.
    const std::vector<QiroSlot> order = QiroInterleave::order(uint32_t(spool.audio.size()), places);
    return QiroWriter::write(outputPath, header, spool, order, error);
}
