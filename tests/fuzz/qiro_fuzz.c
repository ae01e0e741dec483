// libFuzzer target for the ".qiro" reader: every input is opened the way the player opens a
// file (our read and seek callbacks, our probe, our input format), read to the end, seeked in
// the three directions and read again. Like the player's read callback while a download
// catches up, the source answers try-again once, half-way through the input; like the player's
// packet loop, the reading follows try-again by reading again. Built and run by scripts/fuzz.

#include "qiro/qiro.h"

#include <libavutil/intreadwrite.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Size of the I/O context's buffer; small, so that reads cross buffer boundaries often.
#define FUZZ_BUFFER 4096
// Packets read per pass at most, so that one input cannot run for long.
#define FUZZ_MAX_PACKETS 4096
// Try-agains in a row that prove a loop: the source answers it once, so one read later the
// reader must move on; the player's packet loop would read again for ever.
#define FUZZ_MAX_RETRIES 16

typedef struct Source {
    const uint8_t *data;
    int64_t size;
    int64_t pos;
    // The first read after the header that reaches past this offset answers try-again instead.
    int64_t stall;
} Source;

static int read_source(void *opaque, uint8_t *buffer, int size)
{
    Source *s = opaque;
    int64_t left = s->size - s->pos;
    if (left <= 0)
        return AVERROR_EOF;
    if (s->pos + size > s->stall) {
        s->stall = INT64_MAX;
        return AVERROR(EAGAIN);
    }
    if (size > left)
        size = (int)left;
    memcpy(buffer, s->data + s->pos, size);
    s->pos += size;
    return size;
}

static int64_t seek_source(void *opaque, int64_t offset, int whence)
{
    Source *s = opaque;
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return s->size;
    case SEEK_CUR:
        offset += s->pos;
        break;
    case SEEK_END:
        offset += s->size;
        break;
    case SEEK_SET:
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (offset < 0 || offset > s->size)
        return AVERROR(EIO);
    s->pos = offset;
    return offset;
}

static int accepted(const uint8_t *data, size_t size)
{
    uint8_t buffer[64 + AVPROBE_PADDING_SIZE] = { 0 };
    size_t n = size < 64 ? size : 64;
    memcpy(buffer, data, n);
    AVProbeData probe = { .buf = buffer, .buf_size = (int)n };
    return qiro_probe(&probe) > 0;
}

static void read_packets(AVFormatContext *format, AVPacket *packet)
{
    int retries = 0;
    for (int n = 0; n < FUZZ_MAX_PACKETS; n++) {
        int ret = av_read_frame(format, packet);
        av_packet_unref(packet);
        if (ret == AVERROR(EAGAIN)) {
            if (++retries > FUZZ_MAX_RETRIES) {
                fprintf(stderr, "qiro_fuzz: the reader answers try-again for ever\n");
                abort();
            }
            continue;
        }
        if (ret < 0)
            return;
        retries = 0;
    }
}

static void exercise(AVFormatContext *format, const uint8_t *data, size_t size)
{
    static const int directions[] = { 0, AVSEEK_FLAG_BACKWARD, QIRO_SEEK_FORWARD };
    int64_t target = size >= 8 ? (int64_t)AV_RB32(data + size - 4) * 1000 : 0;
    AVPacket *packet = av_packet_alloc();
    if (!packet)
        return;
    read_packets(format, packet);
    for (int i = 0; i < 3; i++) {
        av_seek_frame(format, 0, target >> i, directions[i]);
        read_packets(format, packet);
    }
    av_packet_free(&packet);
}

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    av_log_set_level(AV_LOG_QUIET);
    if (!accepted(data, size))
        return 0;
    Source source = { data, (int64_t)size, 0, INT64_MAX };
    uint8_t *buffer = av_malloc(FUZZ_BUFFER);
    AVIOContext *io = buffer ? avio_alloc_context(buffer, FUZZ_BUFFER, 0, &source, read_source, NULL, seek_source) : NULL;
    AVFormatContext *format = io ? avformat_alloc_context() : NULL;
    if (format) {
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        if (avformat_open_input(&format, NULL, &ff_qiro_demuxer, NULL) == 0) {
            source.stall = (source.pos + source.size) / 2;
            exercise(format, data, size);
            avformat_close_input(&format);
        }
    }
    if (io)
        av_freep(&io->buffer);
    else
        av_free(buffer);
    avio_context_free(&io);
    return 0;
}
