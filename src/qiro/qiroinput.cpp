/*
 * Opens a file with the qiro demuxer alone, reading through a QIODevice or an I/O context that the
 * caller supplies. open rewinds the device, wraps it in an AVIOContext whose callbacks are read
 * and seek, and passes that to Open, which probes the first bytes before libavformat parses
 * anything. The format context does not own custom I/O, so the destructor closes it first and then
 * frees the I/O context.
 */
#include "qiro/qiroinput.h"

#include <QIODevice>
#include <algorithm>

QiroInput::QiroInput(QIODevice *device)
    : device(device)
{
}

QiroInput::~QiroInput()
{
    avformat_close_input(&context);
    // libavformat may have replaced the buffer allocated in open, so the current one is freed
    // through io; avio_context_free leaves it alone.
    if (io)
        av_freep(&io->buffer);
    avio_context_free(&io);
}

QiroDemuxContext *QiroInput::reader() const
{
    return context ? static_cast<QiroDemuxContext *>(context->priv_data) : nullptr;
}

int QiroInput::read(void *opaque, uint8_t *buffer, int size)
{
    const qint64 got = static_cast<QIODevice *>(opaque)->read(reinterpret_cast<char *>(buffer), size);
    if (got < 0)
        return AVERROR(EIO);
    // FFmpeg expects the end of the data as AVERROR_EOF, not as a count of 0.
    return got == 0 ? AVERROR_EOF : int(got);
}

int64_t QiroInput::seek(void *opaque, int64_t offset, int whence)
{
    QIODevice *device = static_cast<QIODevice *>(opaque);
    // AVSEEK_FORCE is a flag that can be combined with whence, so it is masked off before the
    // comparison.
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return device->size();
    case SEEK_SET:
        break;
    case SEEK_CUR:
        offset += device->pos();
        break;
    case SEEK_END:
        offset += device->size();
        break;
    default:
        return AVERROR(EINVAL);
    }
    return offset >= 0 && device->seek(offset) ? offset : AVERROR(EIO);
}

bool QiroInput::Probe(AVIOContext *io)
{
    uint8_t buffer[kProbeSize + AVPROBE_PADDING_SIZE] = {};
    const int got = avio_read(io, buffer, kProbeSize);
    // The demuxer has to see the file from its first byte again.
    if (avio_seek(io, 0, SEEK_SET) < 0)
        return false;
    AVProbeData data = {};
    data.buf = buffer;
    data.buf_size = std::max(got, 0);
    return qiro_probe(&data) > 0;
}

int QiroInput::Open(AVFormatContext **format, AVIOContext *io, int flags)
{
    if (!*format)
        *format = avformat_alloc_context();
    if (!*format)
        return AVERROR(ENOMEM);
    if (!Probe(io)) {
        // Frees a context that the caller passed in too, just as avformat_open_input does when it
        // fails.
        avformat_free_context(*format);
        *format = nullptr;
        return AVERROR_INVALIDDATA;
    }
    AVFormatContext *context = *format;
    context->pb = io;
    context->flags |= AVFMT_FLAG_CUSTOM_IO | flags;
    // Media files come from outside: a file posing as a playlist or another container cannot
    // make FFmpeg open other files or addresses.
    context->format_whitelist = av_strdup(ff_qiro_demuxer.name);
    return avformat_open_input(format, nullptr, &ff_qiro_demuxer, nullptr);
}

int QiroInput::open()
{
    if (!device->isOpen() || !device->seek(0))
        return AVERROR_INVALIDDATA;
    uint8_t *buffer = static_cast<uint8_t *>(av_malloc(kBufferSize));
    if (buffer)
        io = avio_alloc_context(buffer, kBufferSize, 0, device, read, nullptr, seek);
    if (!io) {
        // The buffer belongs to the I/O context only once that exists.
        av_free(buffer);
        return AVERROR(ENOMEM);
    }
    return Open(&context, io, AVFMT_FLAG_NOFILLIN);
}
