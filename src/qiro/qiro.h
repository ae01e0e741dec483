#pragma once

// The reader of ".qiro" media files for libavformat.
//
// A ".qiro" file holds one AAC audio stream and optionally one H.264 video stream. Its
// header describes the streams and is followed by a packet index, then by the packets back
// to back. The reader is not part of libavformat's own list: the caller reads the first
// bytes, asks qiro_probe, and hands &ff_qiro_demuxer to avformat_open_input when it
// accepts them.
//
// Both streams use a time base of 1/1000000. Each returned packet carries in its position
// field the index entry's minimum distance (see QiroDemuxContext), not a byte position.

#ifdef __cplusplus
extern "C" {
#endif

#include <libavformat/avformat.h>
#include <stdint.h>

// Seek flag of our own: move on to the key frame after the target unless the one before it
// still lies more than the seek window ahead of the current position.
#define QIRO_SEEK_FORWARD 16

// Private data of the reader, allocated by libavformat.
typedef struct QiroDemuxContext {
    const AVClass *av_class;
    // Every stored packet in file order; audio ones point into the audio stream's index,
    // video ones into video_entries.
    AVIndexEntry **packets;
    // The audio stream's index entries (owned by the stream).
    AVIndexEntry *audio_entries;
    // The header byte at offset 4; it carries no meaning for the reader.
    int32_t header_byte;
    // The video flag at offset 5.
    int32_t has_video;
    // Number of entries in packets.
    uint32_t nb_packets;
    // Position in packets of the next packet to return; -1 lies past the end.
    int32_t cursor;
    // Duration of one audio packet in microseconds: duration * 1000000 / audio count.
    int64_t packet_duration;
    // Five seconds' worth of audio packets.
    int64_t seek_window;
    // The video stream's index entries (owned by the reader; NULL without video).
    AVIndexEntry *video_entries;
    // Number of audio and of video entries.
    uint32_t nb_audio;
    uint32_t nb_video;
} QiroDemuxContext;

// Index flags of an entry: 0 audio, 1 video delta frame, 2 video key frame. The entry's
// two-bit field is signed, so it is read through this mask.
static inline int qiro_entry_flags(const AVIndexEntry *e)
{
    return e->flags & 3;
}

// The input format descriptor, named "qiro".
extern const AVInputFormat ff_qiro_demuxer;

// AVPROBE_SCORE_MAX when the buffer starts with the magic "mp4s", else 0.
int qiro_probe(const AVProbeData *p);

// The descriptor's header callbacks (qiro_header.c); the caller goes through
// avformat_open_input and avformat_close_input.
int qiro_read_header(AVFormatContext *s);
int qiro_read_close(AVFormatContext *s);

#ifdef __cplusplus
}
#endif
