/*
 * Lets FFmpeg read a qiro file from a QIODevice through a custom I/O context. open() rewinds and
 * probes the device, then builds the I/O context around the read and seek callbacks and opens the
 * format on it. The device is borrowed and must outlive this object; both contexts are freed in
 * the destructor.
 */
#include "demuxer/qiroinput.h"

#include <QIODevice>
#include <cstring>

QiroInput::QiroInput(QIODevice *device)
    : device(device)
{
}

QiroInput::~QiroInput()
{
    // The input closes first, while its I/O context still exists. With custom I/O FFmpeg leaves
    // that context to the caller, and freeing it does not free its buffer. The buffer is taken
    // from io because FFmpeg may have replaced the one allocated in open().
    avformat_close_input(&context);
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
    // AVSEEK_FORCE is a flag added to whence, so it is masked off before the comparison.
    // AVSEEK_SIZE asks for the size and moves nothing.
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

bool QiroInput::probe()
{
    uint8_t buffer[kProbeSize + AVPROBE_PADDING_SIZE] = {};
    // Peeking leaves the position at 0 for the demuxer; the zeroed bytes behind the data are the
    // padding FFmpeg requires of probe buffers.
    const qint64 got = device->peek(reinterpret_cast<char *>(buffer), kProbeSize);
    AVProbeData data = {};
    data.buf = buffer;
    data.buf_size = int(std::max<qint64>(got, 0));
    return qiro_probe(&data) > 0;
}

int QiroInput::open()
{
    if (!device->isOpen() || !device->seek(0) || !probe())
        return AVERROR_INVALIDDATA;
    uint8_t *buffer = static_cast<uint8_t *>(av_malloc(kBufferSize));
    if (buffer)
        io = avio_alloc_context(buffer, kBufferSize, 0, device, read, nullptr, seek);
    if (!io) {
        // Without an I/O context the buffer still belongs here; av_free takes null, so both failed
        // allocations end here.
        av_free(buffer);
        return AVERROR(ENOMEM);
    }
    context = avformat_alloc_context();
    if (!context)
        return AVERROR(ENOMEM);
    context->pb = io;
    context->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_NOFILLIN;
    // On failure FFmpeg frees the context and sets it to null, so reader() then returns null; io
    // stays for the destructor.
    return avformat_open_input(&context, nullptr, &ff_qiro_demuxer, nullptr);
}
