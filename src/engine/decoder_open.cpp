#include "engine/decoder.h"

#include "app/configs.h"
#include "demuxer/qiro.h"
#include "engine/player.h"
#include "library/wmedia.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {
const int kIoBufferSize = 131072;   // bytes of FFmpeg's I/O buffer
const int kProbeBytes = 16;         // leading bytes handed to the reader's probe
const int kMinTailSeconds = 31;     // a resume this close to the end starts from 0
// Media files come from outside: FFmpeg may open them only with our reader, so a file posing
// as a playlist or another container cannot make FFmpeg open other files or addresses.
const char *const kOnlyReader = "qiro";
}

void Decoder::OpenFile(WMedia *item)
{
    const bool low = item->Low(CONFS->vlow);
    file.setFileName(dir.filePath(item->FileName(low)));
    if (!file.open(QIODevice::ReadWrite))
        throw EX(11, file.error());
    PrepareFetch(item, low);
    WaitFirstChunk();
}

void Decoder::OpenFormat()
{
    format = avformat_alloc_context();
    if (!format)
        throw EX(600);
    ioBuffer = static_cast<unsigned char *>(av_malloc(kIoBufferSize));
    io = ioBuffer ? avio_alloc_context(ioBuffer, kIoBufferSize, 0, this, Read, nullptr, Seek)
                  : nullptr;
    if (!io)
        throw EX(601);
    ioBuffer = nullptr; // the I/O context owns it now
    format->pb = io;
    format->format_whitelist = av_strdup(kOnlyReader);
    const AVInputFormat *input = Probe();
    int result = avformat_open_input(&format, nullptr, input, nullptr);
    RaiseIo();
    if (result < 0)
        throw EX(602, result);
    result = avformat_find_stream_info(format, nullptr);
    RaiseIo();
    if (result < 0)
        throw EX(603, result);
}

const AVInputFormat *Decoder::Probe()
{
    unsigned char head[kProbeBytes + AVPROBE_PADDING_SIZE] = {};
    const int got = avio_read(io, head, kProbeBytes);
    avio_seek(io, 0, SEEK_SET);
    RaiseIo();
    AVProbeData probe = {};
    probe.buf = head;
    probe.buf_size = qMax(got, 0);
    return qiro_probe(&probe) > 0 ? &ff_qiro_demuxer : nullptr;
}

bool Decoder::PrepareStreams(WMedia *item)
{
    duration = int(format->duration / AV_TIME_BASE);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (stopping)
            return false;
        AVStream *stream = format->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            PreAud(stream);
        else if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            PreVid(stream);
    }
    if (stopping)
        return false;
    opened = true;
    emit Started(item, videoCodec ? videoCodec->width : 0, videoCodec ? videoCodec->height : 0);
    return true;
}

void Decoder::Resume(int startSeconds)
{
    maxTime = DlTimeEmit();
    if (startSeconds < maxTime && duration - startSeconds >= kMinTailSeconds) {
        seekTarget = startSeconds;
        if (startSeconds != 0) {
            seekFlags = 0;
            seekPending = true;
        }
    }
}
