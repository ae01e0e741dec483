// The ".qiro" input format: probing, packet reading and seeking. The header and the index
// are read in qiro_header.c.

#include "qiro/qiro.h"

#include <libavutil/opt.h>
#include <string.h>

// Files with at least this many packets never land after a seek target near their end.
#define QIRO_TAIL_PACKETS 100
// Index flags of a video packet that is not a key frame, and of one that is.
#define QIRO_FLAG_DELTA 1
#define QIRO_FLAG_KEY 2

int qiro_probe(const AVProbeData *p)
{
    if (p->buf_size >= 4 && !memcmp(p->buf, "mp4s", 4))
        return AVPROBE_SCORE_MAX;
    return 0;
}

// The answer to a packet read that came back short. When the source answered try-again (its
// bytes are still coming) or failed, that answer is passed on and the same packet is read on
// the next call; a packet that runs past the real end of the file can never be read whole.
static int short_read(const AVIOContext *pb, int ret)
{
    if (pb->error)
        return pb->error;
    return ret < 0 && ret != AVERROR_EOF ? ret : AVERROR_INVALIDDATA;
}

static int qiro_read_packet(AVFormatContext *s, AVPacket *pkt)
{
    QiroDemuxContext *q = s->priv_data;
    if ((uint32_t)q->cursor >= q->nb_packets)
        return AVERROR_EOF;
    const AVIndexEntry *e = q->packets[q->cursor];
    if (avio_tell(s->pb) != e->pos) {
        int64_t landed = avio_seek(s->pb, e->pos, SEEK_SET);
        if (landed != e->pos)
            return landed < 0 ? (int)landed : AVERROR(EPERM);
    }
    // The error field tells a source that asked to try again from the real end of the file.
    s->pb->error = 0;
    int ret = av_get_packet(s->pb, pkt, e->size);
    if (ret != e->size) {
        av_packet_unref(pkt);
        return short_read(s->pb, ret);
    }
    q->cursor++;
    int flags = qiro_entry_flags(e);
    pkt->stream_index = flags ? 1 : 0;
    // The flags byte is the file's own; only libavformat itself may vouch for a packet.
    pkt->flags = (pkt->data[0] & ~AV_PKT_FLAG_TRUSTED) | (flags != QIRO_FLAG_DELTA ? AV_PKT_FLAG_KEY : 0);
    pkt->pts = e->timestamp;
    pkt->dts = e->timestamp;
    pkt->pos = e->min_distance;
    pkt->data++;
    pkt->size--;
    return 0;
}

// Packet number of the nearest key frame at or before from (-1 when there is none), or at
// or after it (the packet count when there is none).
static int64_t find_key(const QiroDemuxContext *q, int64_t from, int step)
{
    int64_t j = from;
    while (j >= 0 && j < q->nb_packets && qiro_entry_flags(q->packets[j]) != QIRO_FLAG_KEY)
        j += step;
    return j;
}

static int64_t choose_target(const QiroDemuxContext *q, int64_t idx, int64_t c, int64_t i,
                             int flags)
{
    int64_t cursor = q->cursor;
    if (flags == QIRO_SEEK_FORWARD)
        return cursor + q->seek_window < c ? c : i;
    if (flags == AVSEEK_FLAG_BACKWARD)
        return cursor - i > q->seek_window ? i : c;
    return i - idx > idx - c ? c : i;
}

static int qiro_read_seek(AVFormatContext *s, int stream_index, int64_t timestamp, int flags)
{
    (void)stream_index;
    QiroDemuxContext *q = s->priv_data;
    uint64_t target = (uint64_t)timestamp / (uint64_t)q->packet_duration;
    if (!q->nb_video) {
        q->cursor = target < q->nb_packets ? (int32_t)target : (int32_t)q->nb_packets;
        return 0;
    }
    if (target > q->nb_audio - 1)
        target = q->nb_audio - 1;
    int64_t idx = q->audio_entries[target].min_distance;
    int64_t c = find_key(q, idx, -1);
    int64_t i = find_key(q, idx, 1);
    int64_t chosen = choose_target(q, idx, c, i, flags);
    int64_t count = q->nb_packets;
    if (chosen == -1)
        q->cursor = i;
    else if (count >= QIRO_TAIL_PACKETS && chosen > count - QIRO_TAIL_PACKETS)
        q->cursor = c;
    else
        q->cursor = chosen;
    return 0;
}

static const AVOption qiro_options[] = {
    { NULL },
};

static const AVClass qiro_class = {
    .class_name = "qiro",
    .item_name = av_default_item_name,
    .option = qiro_options,
    .version = LIBAVUTIL_VERSION_INT,
};

const AVInputFormat ff_qiro_demuxer = {
    .name = "qiro",
    .long_name = "Qiro course media",
    .flags = AVFMT_NO_BYTE_SEEK | AVFMT_SEEK_TO_PTS,
    .extensions = "qiro",
    .priv_class = &qiro_class,
    .priv_data_size = sizeof(QiroDemuxContext),
    .read_probe = qiro_probe,
    .read_header = qiro_read_header,
    .read_packet = qiro_read_packet,
    .read_close = qiro_read_close,
    .read_seek = qiro_read_seek,
};
