#pragma once

#include "qiro/qiro.h"

class QIODevice;

// The one way a ".qiro" is opened, by the player and the tools alike: FFmpeg reads it through
// the opener's own read and seek callbacks, and the qiro reader, the only one FFmpeg may use,
// is handed to it once it accepts the first bytes.
//
// An object opens a QIODevice for the tools and the reader tests: stream information is not
// read, so the reader's cursor counts the packets returned, and packets come out as the reader
// makes them (libavformat fills in nothing).
class QiroInput
{
public:
    // Bytes given to the probe.
    static constexpr int kProbeSize = 64;
    // Size of an I/O context's buffer.
    static constexpr int kBufferSize = 131072;

    // Opens the file behind `io` (positioned at its start): probes the first kProbeSize bytes
    // read through it, then opens it with the qiro reader and `flags` (AVFMT_FLAG_*) added to
    // custom I/O. `*format` is a context from avformat_alloc_context or null (allocated here).
    // Returns 0 or an FFmpeg error (AVERROR_INVALIDDATA when the probe refuses the file); on an
    // error `*format` is freed and null. `io` stays the caller's.
    static int Open(AVFormatContext **format, AVIOContext *io, int flags);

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
    static bool Probe(AVIOContext *io);

    QIODevice *device;
    AVFormatContext *context = nullptr;
    AVIOContext *io = nullptr;
};
