#include "qirotool.h"

#include "qiro/qiroinput.h"
#include "qiro/qiropacker.h"

#include <QFile>

extern "C" {
#include <libavutil/error.h>
}

QiroTool::QiroTool(QTextStream &out, QTextStream &err)
    : out(out), err(err)
{
}

int QiroTool::fail(const QString &path, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    err << path << ": " << (code == AVERROR_INVALIDDATA ? QStringLiteral("not a valid .qiro file") : QString::fromUtf8(text))
        << " (error " << code << ")\n";
    return 1;
}

int QiroTool::failOpen(const QFile &file)
{
    err << file.fileName() << ": " << file.errorString() << "\n";
    return 1;
}

int QiroTool::pack(const QString &input, const QString &output, bool low)
{
    QString error;
    QiroPacker packer(input, output, low);
    if (packer.run(&error))
        return 0;
    err << error << "\n";
    return 1;
}

int QiroTool::info(const QString &path)
{
    return withInput(path, [this](QiroInput &input) {
        const QiroDemuxContext *q = input.reader();
        const AVFormatContext *format = input.format();
        const AVCodecParameters *sound = format->streams[0]->codecpar;
        out << "header_byte\t" << q->header_byte << "\n"
            << "has_video\t" << q->has_video << "\n"
            << "duration_s\t" << format->duration / 1000000 << "\n"
            << "audio_packets\t" << q->nb_audio << "\n"
            << "sample_format\t" << sound->format << "\n"
            << "audio_extradata_size\t" << sound->extradata_size << "\n"
            << "channels\t" << sound->ch_layout.nb_channels << "\n"
            << "sample_rate\t" << sound->sample_rate << "\n";
        if (q->has_video) {
            const AVCodecParameters *picture = format->streams[1]->codecpar;
            out << "video_packets\t" << q->nb_video << "\n"
                << "pixel_format\t" << picture->format << "\n"
                << "video_extradata_size\t" << picture->extradata_size << "\n"
                << "width\t" << picture->width << "\n"
                << "height\t" << picture->height << "\n";
        }
        out << "payload_start\t" << q->packets[0]->pos << "\n"
            << "nb_packets\t" << q->nb_packets << "\n"
            << "packet_duration_us\t" << q->packet_duration << "\n"
            << "seek_window\t" << q->seek_window << "\n";
        return 0;
    });
}

int QiroTool::printNext(QiroInput &input)
{
    AVPacket *packet = av_packet_alloc();
    const int ret = av_read_frame(input.format(), packet);
    if (ret >= 0) {
        const QiroDemuxContext *q = input.reader();
        const AVIndexEntry *entry = q->packets[q->cursor - 1];
        out << packet->stream_index << "\t" << packet->pts << "\t" << entry->pos << "\t" << packet->size
            << "\t" << packet->flags << "\t" << packet->pos << "\n";
    }
    av_packet_free(&packet);
    if (ret >= 0)
        return 1;
    if (ret == AVERROR_EOF)
        return 0;
    err << "packet " << input.reader()->cursor << ": "
        << (ret == AVERROR(EAGAIN) ? QStringLiteral("incomplete") : QStringLiteral("unreadable")) << "\n";
    return -1;
}

int QiroTool::packets(const QString &path)
{
    return withInput(path, [this](QiroInput &input) {
        int printed;
        while ((printed = printNext(input)) > 0) {
        }
        return printed < 0 ? 1 : 0;
    });
}

int QiroTool::seek(const QString &path, qint64 timestamp, int flags, qint64 from)
{
    return withInput(path, [&](QiroInput &input) {
        AVPacket *packet = av_packet_alloc();
        int ret = 0;
        for (qint64 n = 0; n < from && ret >= 0; n++) {
            ret = av_read_frame(input.format(), packet);
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        ret = av_seek_frame(input.format(), 0, timestamp, flags);
        if (ret < 0)
            return fail(path, ret);
        out << "cursor\t" << input.reader()->cursor << "\n";
        const int printed = printNext(input);
        if (printed == 0)
            out << "eof\n";
        return printed < 0 ? 1 : 0;
    });
}

int QiroTool::withInput(const QString &path, const std::function<int(QiroInput &)> &use)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failOpen(file);
    QiroInput input(&file);
    const int ret = input.open();
    if (ret < 0)
        return fail(path, ret);
    return use(input);
}
