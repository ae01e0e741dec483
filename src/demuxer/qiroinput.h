#pragma once

#include "demuxer/qiro.h"

class QIODevice;

// A ".qiro" file opened the way the player opens one: FFmpeg reads it through our own read
// and seek callbacks, and the qiro reader is handed to FFmpeg once it accepts the first bytes.
// Stream information is not read, so the reader's cursor counts the packets returned.
// Packets come out as the reader makes them (libavformat fills in nothing).
class QiroInput
{
public:
    // Bytes given to the probe.
    static constexpr int kProbeSize = 64;
    // Size of the I/O context's buffer.
    static constexpr int kBufferSize = 131072;

    explicit QiroInput(QIODevice *device);
    ~QiroInput();
    QiroInput(const QiroInput &) = delete;
    QiroInput &operator=(const QiroInput &) = delete;

    // 0, or an FFmpeg error (AVERROR_INVALIDDATA when the probe refuses the file).
    int open();
    AVFormatContext *format() const { return context; }
    QiroDemuxContext *reader() const;

private:
    static int read(void *opaque, uint8_t *buffer, int size);
    static int64_t seek(void *opaque, int64_t offset, int whence);
    bool probe();

    QIODevice *device;
    AVFormatContext *context = nullptr;
    AVIOContext *io = nullptr;
};
