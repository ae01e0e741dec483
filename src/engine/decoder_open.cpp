#include "engine/decoder.h"

#include "qiro/qiroinput.h"
#include "engine/errorcode.h"
#include "engine/audiooutput.h"
#include "engine/starttrace.h"

#include <QDir>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {
const int kMinTailSeconds = 31;     // a resume this close to the end starts from 0
const double kMicrosPerSecond = 1e6;
}

void Decoder::OpenFile()
{
    const bool low = item.Low(settings.low);
    file.setFileName(QDir(item.folder).filePath(item.fileNames[low ? 1 : 0]));
    if (!file.open(QIODevice::ReadWrite))
        throw EX(kErrFileOpen, file.error());
    PrepareFetch(low);
    WaitFirstChunk();
    trace->Mark(StartTrace::kFileOpen);
}

void Decoder::OpenFormat()
{
    format = avformat_alloc_context();
    if (!format)
        throw EX(kErrFormatAlloc);
    ioBuffer = static_cast<unsigned char *>(av_malloc(QiroInput::kBufferSize));
    io = ioBuffer ? avio_alloc_context(ioBuffer, QiroInput::kBufferSize, 0, this, Read, nullptr, Seek)
                  : nullptr;
    if (!io)
        throw EX(kErrIoAlloc);
    ioBuffer = nullptr; // the I/O context owns it now
    int result = QiroInput::Open(&format, io, 0);
    RaiseIo();
    if (result < 0)
        throw EX(kErrOpenInput, result);
    // The reader's header holds every parameter of both streams: no stream information is read
    // (that would decode the first pictures once more, alone).
    trace->Mark(StartTrace::kFormatOpen);
}

bool Decoder::PrepareStreams()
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
    StartClock();
    opened = true;
    emit Started(item, videoCodec ? videoCodec->width : 0, videoCodec ? videoCodec->height : 0);
    return true;
}

void Decoder::StartClock()
{
    // The container steps the audio packets' timestamps evenly from 0.
    const AVIndexEntry *second = audioEntries > 1 ? avformat_index_get_entry(audioStream, 1) : nullptr;
    const int64_t step = second ? second->timestamp : INT64_MAX;
    // Without a frame size from the decoder, the clock takes the first audio frame's.
    const int samples = audioCodec ? audioCodec->frame_size : 0;
    const int sampleRate = audioCodec ? audioCodec->sample_rate : 0;
    const double rate = frameRate;
    clock.Begin(step, samples, sampleRate, rate > 0 ? int64_t(kMicrosPerSecond / rate) : 0);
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
